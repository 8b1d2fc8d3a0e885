// CVantorApp: the desktop program. It starts in this order: one copy per
// user and display (a second start asks the first to show itself and ends),
// the folders, then, beside the making of Qt's application object, the
// language table, the macro library, the configuration with the five
// profiles and the sensor's DPI steps, the device session (the real mouse or,
// with --demo, the virtual one) and its start-up scan and query; then the
// layout scale, the saver thread, the main window and the tray icon; then it
// runs until the window ends the program, and stops the writer (which sends
// what is queued), the readers and the saver (which writes what is queued) in
// that order. The services themselves are the members of a DesktopSession;
// StartBeforeQt and Run call its start steps in this order.
#pragma once

#include <memory>
#include <optional>

#include "desktop/desktop_options.h"

namespace vantor {

class CVantorDlg;
class DesktopSession;

// The answer to a command line that needs no window (--help, --version, a
// bad option), printed, as the exit code; nothing when the program runs.
std::optional<int> AnswerWithoutWindow(const DesktopOptions& options);

class CVantorApp {
public:
    explicit CVantorApp(const DesktopOptions& options);
    ~CVantorApp();

    // Before Qt's application object is made: the single-copy decision and
    // the folders on this thread, then the settings, the device and its
    // start-up query begun on a thread of their own. An exit code when the
    // program ends here (another copy runs, the folders cannot be used).
    std::optional<int> StartBeforeQt();
    // Runs the program; a QApplication must exist. Returns the exit code.
    int Run();

    // The main window while the program runs.
    CVantorDlg* MainWindow() const { return mainWindow_; }

private:
    int RunSession();

    std::unique_ptr<DesktopSession> session_;
    CVantorDlg* mainWindow_ = nullptr;
};

}  // namespace vantor
