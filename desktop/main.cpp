// vantor: the desktop program for the gaming mouse.
#include <QApplication>
#include <string>
#include <vector>

#include "desktop/vantor_app.h"

int main(int argc, char** argv) {
    // --help, --version and a bad command line need no display.
    const vantor::DesktopOptions options =
        vantor::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto answered = vantor::AnswerWithoutWindow(options))
        return *answered;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantor"));
    // Wayland and the desktop shells match the program's windows to vantor.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantor"));
    // Hiding the window to the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    vantor::CVantorApp app;
    return app.Run(options);
}
