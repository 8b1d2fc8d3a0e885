// The desktop program's services, started step by step as Run starts them
// (without the event loop), and what each kind of end leaves behind.
#include "desktop/desktop_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/folder_lock.h"
#include "cli/command_channel.h"
#include "mainwnd/vantor_dlg.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

struct DemoRun {
    test::TempDir dir;
    fs::path settings = dir.path() / "settings";
    fs::path control = dir.path() / "control";

    DesktopOptions options() const {
        DesktopOptions o;
        o.demo = true;
        o.configDir = settings;
        o.demoControl = control.string();
        return o;
    }
    // Whether another program could take the settings folder now.
    bool folderFree() const {
        return FolderLock::acquire(settings, "test", std::chrono::milliseconds(0)).held();
    }
};

// Every step up to the event loop; the single-copy guard is left out, since
// other runs of the demo may hold it on this machine.
void StartAll(DesktopSession& session) {
    ASSERT_TRUE(session.FindFolders());
    session.LoadLanguage();
    ASSERT_TRUE(session.LoadSettings());
    session.OpenDevice();
    session.StartSaverAndTray();
    ASSERT_TRUE(session.StartDemo());
    session.CreateMainWindow();
    session.ListenForCommands();
    session.ConnectRequests();
}

TEST(DesktopSession, TheEndClosesTheChannelsAndTheFolderIsFreeOnceTheSessionGoes) {
    DemoRun run;
    const fs::path commandSocket = ctl::commandSocketPath(run.settings);
    {
        DesktopSession session(run.options());
        StartAll(session);
        ASSERT_NE(session.Window(), nullptr);
        EXPECT_FALSE(run.folderFree());
        EXPECT_TRUE(fs::exists(commandSocket));
        EXPECT_TRUE(fs::exists(run.control));

        session.End();
        EXPECT_EQ(session.Window(), nullptr);
        // vantorctl and vantor-demo find nobody to talk to from here on.
        EXPECT_FALSE(fs::exists(commandSocket));
        EXPECT_FALSE(fs::exists(run.control));
        EXPECT_FALSE(run.folderFree());  // until the session goes
    }
    EXPECT_TRUE(run.folderFree());
}

TEST(DesktopSession, AStartThatStopsPartWayFreesWhatItTook) {
    DemoRun run;
    const fs::path commandSocket = ctl::commandSocketPath(run.settings);
    DesktopOptions options = run.options();
    options.demoControl = (run.dir.path() / "no-such-folder" / "control").string();
    {
        DesktopSession session(options);
        ASSERT_TRUE(session.FindFolders());
        session.LoadLanguage();
        ASSERT_TRUE(session.LoadSettings());
        session.OpenDevice();
        session.StartSaverAndTray();
        EXPECT_FALSE(session.StartDemo());
        EXPECT_EQ(session.Window(), nullptr);
        EXPECT_FALSE(fs::exists(commandSocket));
    }
    EXPECT_TRUE(run.folderFree());

    // The next start on the same folder goes the whole way.
    DesktopSession again(run.options());
    StartAll(again);
    again.End();
}

}  // namespace
}  // namespace vantor
