// CVantorApp: the desktop program. It starts in this order: one copy per
// user and display (a second start asks the first to show itself and ends),
// the folders, the layout scale, the language table, the macro library, the
// configuration with the five profiles and the sensor's DPI steps, the
// device session (the real mouse or, with --demo, the virtual one), the saver
// thread, the tray icon and the main window; then it runs until the window
// ends the program, and stops the writer (which sends what is queued), the
// readers and the saver (which writes what is queued) in that order. The
// services themselves are the members of a DesktopSession; Run calls its
// start steps in this order.
#pragma once

#include <optional>

#include "desktop/desktop_options.h"

namespace vantor {

class CVantorDlg;

// The answer to a command line that needs no window (--help, --version, a
// bad option), printed, as the exit code; nothing when the program runs.
std::optional<int> AnswerWithoutWindow(const DesktopOptions& options);

class CVantorApp {
public:
    // Runs the program; a QApplication must exist. Returns the exit code.
    int Run(const DesktopOptions& options);

    // The main window while the program runs.
    CVantorDlg* MainWindow() const { return mainWindow_; }

private:
    CVantorDlg* mainWindow_ = nullptr;
};

}  // namespace vantor
