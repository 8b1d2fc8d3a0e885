/*
 * Checks that parseDesktopOptions sets each flag, reads the config folder and the demo socket in
 * both their spaced and '=' forms, and reports each kind of bad command line with its message.
 */
#include "desktop/desktop_options.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(DesktopOptions, EachOptionAndTheConfigFolderInBothSpellings) {
    const DesktopOptions o =
        parseDesktopOptions({"--demo", "--config-dir", "/tmp/x", "--trace", "--demo-control=/s"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.configDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.demoControl, "/s");
    EXPECT_EQ(parseDesktopOptions({"--config-dir=/a"}).configDir, std::filesystem::path("/a"));
    EXPECT_TRUE(parseDesktopOptions({"--minimized"}).minimized);
    EXPECT_TRUE(parseDesktopOptions({"--help"}).help);
    EXPECT_TRUE(parseDesktopOptions({"--version"}).version);
    EXPECT_FALSE(parseDesktopOptions({}).demo);
}

TEST(DesktopOptions, BadCommandLinesSayWhatIsWrong) {
    EXPECT_EQ(parseDesktopOptions({"--demo", "--frobnicate"}).error,
              "unknown option \"--frobnicate\"");
    // A --config-dir with no folder is only checked for some error, because its text comes from
    // takeConfigDirOption.
    EXPECT_FALSE(parseDesktopOptions({"--config-dir"}).error.empty());
    EXPECT_EQ(parseDesktopOptions({"--demo", "--demo-control"}).error,
              "--demo-control needs a socket path");
    // The socket path is present here, so the failure comes from the missing --demo, which is
    // checked after the loop.
    EXPECT_EQ(parseDesktopOptions({"--demo-control", "/s"}).error,
              "--demo-control works with --demo only");
}

}  // namespace
}  // namespace vantor
