/*
 * Answers command lines that need no window, and runs DesktopSession's start steps in two stages.
 * StartBeforeQt runs before the QApplication exists; RunSession runs after it, up to the event
 * loop. Once the loop returns, the session ends and is destroyed.
 */
#include "desktop/vantor_app.h"

#include <QApplication>
#include <cstdio>

#include "desktop/desktop_session.h"
#include "mainwnd/vantor_dlg.h"
#include "platform/bench_report.h"

namespace vantor {

// Checked in this order, so a bad option outranks --help and --version. Errors exit with 2; help
// and version exit with 0.
std::optional<int> AnswerWithoutWindow(const DesktopOptions& options) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "vantor: %s\n%s", options.error.c_str(), desktopUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vantor %s\n", VANTOR_VERSION);
        return 0;
    }
    return std::nullopt;
}

CVantorApp::CVantorApp(const DesktopOptions& options)
    : session_(std::make_unique<DesktopSession>(options)) {}

CVantorApp::~CVantorApp() = default;

std::optional<int> CVantorApp::StartBeforeQt() {
    // Another copy holds the instance, so this start ends as a success with code 0.
    if (!session_->ClaimInstance())
        return 0;
    if (!session_->FindFolders())
        return 1;
    // Loading now runs on its own thread beside the making of QApplication. FinishLoading in
    // RunSession reports its outcome after fonts are warmed.
    session_->BeginLoading();
    return std::nullopt;
}

int CVantorApp::Run() {
    const int result = RunSession();
    // The session's windows and timers go while Qt's application object
    // still exists.
    session_.reset();
    return result;
}

int CVantorApp::RunSession() {
    ReportBenchEvent("start-run");  // Qt's application object exists
    DesktopSession& session = *session_;
    session.ServeInstance();
    session.WarmUpFonts();
    // The window benchmark's start-up phases (nothing without its variable);
    // start-language, start-settings and start-session come from the loading
    // thread.
    if (!session.FinishLoading())
        return 1;
    ReportBenchEvent("start-loaded");
    session.StartSaver();
    if (!session.StartDemo())
        return 1;
    ReportBenchEvent("start-saver");
    CVantorDlg& window = session.CreateMainWindow();
    mainWindow_ = &window;
    session.ListenForCommands();
    session.ConnectRequests();
    session.ReportBenchmarks();
    ReportBenchEvent("start-window");
    window.Create();
    ReportBenchEvent("start-created");
    session.TellStartNotices();
    const int result = QApplication::exec();

    // Cleared before End, so MainWindow never hands out the window that End removes.
    mainWindow_ = nullptr;
    session.End();
    return result;
}

}  // namespace vantor
