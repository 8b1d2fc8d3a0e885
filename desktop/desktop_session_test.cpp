// The desktop program's services, started step by step as Run starts them
// (without the event loop), and what each kind of end leaves behind.
#include "desktop/desktop_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/folder_lock.h"
#include "cli/command_channel.h"
#include "device/protocol_constants.h"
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

// Every step up to the event loop, the loading on its own thread as the
// program does it; the single-copy guard is left out, since other runs of
// the demo may hold it on this machine.
void StartAll(DesktopSession& session) {
    ASSERT_TRUE(session.FindFolders());
    session.BeginLoading();
    session.WarmUpFonts();
    ASSERT_TRUE(session.FinishLoading());
    session.StartSaver();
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
        session.StartScanning();
        session.StartSaver();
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

bool PumpUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int StatusQueries(sim::VirtualMouse& mouse) {
    return sim::writesOfCommand(mouse.log(), proto::kCmdStatusQuery);
}

// The start-up scan and status query run before the window exists; the
// mouse's answer, read before the window is there to take it, waits for the
// window and shows it (NeedPassword 1: minimised until then). The tray icon
// comes after the window's first frame, or a moment after the start.
TEST(DesktopSession, TheAnswerToTheStartQueryWaitsForTheWindowAndShowsIt) {
    DemoRun run;
    DesktopSession session(run.options());
    ASSERT_TRUE(session.FindFolders());
    session.LoadLanguage();
    ASSERT_TRUE(session.LoadSettings());
    session.OpenDevice();
    session.StartScanning();
    // The query is answered and the answer passed on while no window is up.
    ASSERT_TRUE(PumpUntil([&] { return StatusQueries(*session.Device().virtualMouse()) == 1; }));
    session.Device().writer().waitIdle();
    session.StartSaver();
    ASSERT_TRUE(session.StartDemo());
    CVantorDlg& window = session.CreateMainWindow();
    session.ListenForCommands();
    session.ConnectRequests();
    EXPECT_EQ(session.Tray(), nullptr);
    window.Create();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(PumpUntil([&] { return window.Monitor().mouseOnline() && !window.isMinimized(); }));
    EXPECT_TRUE(window.Monitor().autoShown());
    EXPECT_TRUE(PumpUntil([&] { return session.Tray() != nullptr; }));
    EXPECT_EQ(StatusQueries(*session.Device().virtualMouse()), 1);
    session.End();
}

// With NeedPassword 0 the window shows at its creation, before the mouse has
// answered, and the start-up query still goes out once.
TEST(DesktopSession, WithNeedPasswordZeroTheWindowShowsWithoutWaitingForTheMouse) {
    DemoRun run;
    {
        DesktopSession first(run.options());
        StartAll(first);
        first.End();
    }
    fs::path config;
    for (const auto& entry : fs::recursive_directory_iterator(run.settings))
        if (entry.path().filename() == "config.ini")
            config = entry.path();
    ASSERT_FALSE(config.empty());
    const auto utf16 = [](std::string_view text) {
        std::string bytes;
        for (char c : text)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    std::string bytes;
    {
        std::ifstream in(config, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find(utf16("NeedPassword=1"));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, utf16("NeedPassword=1").size(), utf16("NeedPassword=0"));
    std::ofstream(config, std::ios::binary | std::ios::trunc) << bytes;

    DesktopSession session(run.options());
    StartAll(session);
    CVantorDlg& window = *session.Window();
    window.Create();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(PumpUntil([&] { return window.Monitor().mouseOnline(); }));
    EXPECT_EQ(StatusQueries(*session.Device().virtualMouse()), 1);
    session.End();
}

}  // namespace
}  // namespace vantor
