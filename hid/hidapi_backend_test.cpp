#include "hid/hidapi_backend.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

TEST(HidapiBackend, OpenTellsMissingFromUnusable) {
    TempDir dir;
    HidapiBackend backend(dir.path() / "sys", dir.path() / "dev");
    HidOpenError error = HidOpenError::None;
    EXPECT_EQ(backend.open((dir.path() / "dev" / "hidraw0").string(), &error), nullptr);
    EXPECT_EQ(error, HidOpenError::NotFound);

    // A node that exists but is no HID device: hidapi refuses it.
    const auto plain = dir.path() / "hidraw9";
    std::ofstream(plain) << "x";
    EXPECT_EQ(backend.open(plain.string(), &error), nullptr);
    EXPECT_EQ(error, HidOpenError::Other);

    // A character device that is not hidraw (hidapi alone would crash on it).
    EXPECT_EQ(backend.open("/dev/null", &error), nullptr);
    EXPECT_EQ(error, HidOpenError::Other);
}

TEST(HidapiBackend, EnumeratesItsSysfsRoot) {
    TempDir dir;
    const auto node = dir.path() / "sys" / "class" / "hidraw" / "hidraw3" / "device";
    std::filesystem::create_directories(node);
    std::ofstream(node / "uevent") << "HID_ID=0003:0000248A:00005B2F\n";
    const unsigned char descriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x85,
                                        0x0C, 0x75, 0x08, 0x95, 0x20, 0xB1, 0x02, 0xC0};
    std::ofstream(node / "report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(descriptor), sizeof descriptor);
    HidapiBackend backend(dir.path() / "sys", dir.path() / "dev");
    const auto list = backend.enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, (dir.path() / "dev" / "hidraw3").string());
    EXPECT_EQ(list[0].featureReportLength, 33);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(HidapiBackend, HotplugWatchStopsPromptly) {
    HidapiBackend backend;
    // Where udev's netlink socket is not reachable the watch says so; either
    // way stopping it must return, never hang on the monitor thread.
    const bool watching = backend.watchHotplug([](const HotplugEvent&) {});
    EXPECT_TRUE(backend.watchHotplug({}));
    if (!watching)
        GTEST_SKIP() << "udev is not reachable here";
}

}  // namespace
}  // namespace vantor
