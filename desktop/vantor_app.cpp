#include "desktop/vantor_app.h"

#include <QApplication>
#include <cstdio>

#include "desktop/desktop_session.h"
#include "mainwnd/vantor_dlg.h"
#include "platform/bench_report.h"

namespace vantor {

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

int CVantorApp::Run(const DesktopOptions& options) {
    ReportBenchEvent("start-run");  // Qt's application object exists
    DesktopSession session(options);
    if (!session.ClaimInstance())
        return 0;
    if (!session.FindFolders())
        return 1;
    session.LoadLanguage();
    // The window benchmark's start-up phases (nothing without its variable).
    ReportBenchEvent("start-language");
    if (!session.LoadSettings())
        return 1;
    ReportBenchEvent("start-settings");
    session.OpenDevice();
    session.StartScanning();
    ReportBenchEvent("start-session");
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

    mainWindow_ = nullptr;
    session.End();
    return result;
}

}  // namespace vantor
