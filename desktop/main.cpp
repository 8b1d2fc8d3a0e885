// vantor: the desktop program for the gaming mouse.
#include <QApplication>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/vantor_app.h"
#include "platform/bench_report.h"
#include "platform/start_platform.h"
#include "ui/accessible/install_accessibility.h"

int main(int argc, char** argv) {
    // The window benchmark's start-up phases: the program's libraries are
    // loaded and linked.
    vantor::ReportBenchEvent("start-main");
#if defined(__GLIBC__)
    // Window-size pictures (the frame, each paint's off-screen image) get
    // mappings of their own, returned to the system when freed. Left to
    // itself glibc raises the threshold after the first such free, and the
    // next window-size picture then stays in a heap it seldom gives back:
    // 3 MB kept by a program that sits in the tray all day.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // One heap for all threads: glibc otherwise gives each thread that
    // allocates while another holds the heap an arena of its own (the
    // readers, the saver, Qt's pooled and X threads), each keeping pages
    // the thread seldom uses again. Besides the user-interface thread they
    // allocate little, so they seldom wait for one another.
    mallopt(M_ARENA_MAX, 1);
#endif
    // --help, --version and a bad command line need no display.
    const vantor::DesktopOptions options =
        vantor::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto answered = vantor::AnswerWithoutWindow(options))
        return *answered;
    // Wayland, else X11; never Qt's abort when neither can start.
    vantor::QtPlatformStart platform("vantor");
    if (!platform.CanStart())
        return vantor::kNoDisplayExitCode;
    vantor::CVantorApp app(options);
    if (const auto ended = app.StartBeforeQt())
        return *ended;
    vantor::ReportBenchEvent("start-qt");  // Qt's application object next
    QApplication application(argc, argv);
    platform.Started();
    if (options.trace) {
        std::printf("%s\n", platform.TraceLine().c_str());
        std::fflush(stdout);
    }
    QApplication::setApplicationName(QStringLiteral("vantor"));
    // Wayland and the desktop shells match the program's windows to vantor.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantor"));
    // Hiding the window to the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Screen readers see the windowless controls and the menus' entries.
    vantor::InstallAccessibility();
    return app.Run();
}
