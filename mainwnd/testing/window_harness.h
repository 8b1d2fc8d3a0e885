// WindowHarness: the main window on the virtual mouse, as the program builds
// it, for the window tests and the renders: a settings folder of its own, the
// shipped language files, the device session (the virtual mouse and its
// writer on a virtual clock, so no test waits out the frame gaps), the saver
// thread and the window. Device events reach the window through the same
// relay the program uses, so tests pump the event loop to see them.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/language_table.h"
#include "macro/macro_shelf.h"
#include "mainwnd/device_event_relay.h"
#include "mainwnd/vantor_dlg.h"
#include "model/settings_model.h"
#include "model/settings_saver.h"
#include "session/device_session.h"
#include "tests/support/temp_dir.h"
#include "ui/open_window_list.h"
#include "ui/ui_state.h"

namespace vantor::test {

struct HarnessOptions {
    int scale = 1;
    bool cable = true;
    bool receiver = false;
    // The mouse is there but may not be opened (no udev rule).
    bool accessDenied = false;
    // The configuration's "NeedPassword" 1: the window stays hidden until the
    // mouse reports itself online (0 otherwise).
    bool needPassword = false;
    // --minimized: hidden for this run until the mouse answers.
    bool startHidden = false;
    // The desktop has a notification area (tray) for the program's icon.
    bool notificationArea = true;
    sim::MouseStatus status;
    // Every sensor the program knows leaves out the lift-off setting; this
    // offers it, as an unknown sensor does.
    bool liftOffAvailable = false;
    // The macro library file the program starts with (none when empty).
    MacroLibrary macros;
    // The writer keeps the mouse's real frame gaps (a virtual clock otherwise,
    // where every write ends at once).
    bool realTime = false;
};

class WindowHarness {
public:
    // appFolder: the build's bin folder (skins/ and config/), with a slash.
    WindowHarness(const QString& appFolder, HarnessOptions options = {});
    ~WindowHarness();

    CVantorDlg& window() { return *window_; }
    sim::VirtualMouse& mouse() { return *session_->virtualMouse(); }
    sim::SimHidBackend& backend() { return *session_->virtualBackend(); }
    SettingsModel& model() { return model_; }
    ProfileSettings& profile() { return model_.store.current(); }
    const std::filesystem::path& dataFolder() const { return data_.path(); }
    const LanguageTable& language() const { return language_; }
    UiState& ui() { return ui_; }
    const MacroLibrary& macros() const { return macros_.library(); }

    // Creates and shows the window (its start-up scan and query included).
    void Open();
    // Runs the event loop until `done` holds or `ms` pass; returns `done()`.
    bool PumpUntil(const std::function<bool()>& done, int ms = 5000);
    // Runs the event loop for `ms` milliseconds.
    void Pump(int ms);
    // Waits until the writer has sent everything queued, then lets the window
    // handle what came back.
    void Settle();
    // Frames and waits the writer has still to do.
    std::size_t WriterPending() const;
    // Frames written to the mouse so far, all or of one command.
    int FramesWritten() const;
    int FramesWritten(std::uint8_t command) const;
    // Clicks the middle of control `id` with real mouse events.
    void Click(int id);
    // Waits for the saver to write what it was given.
    void DrainSaves() { saver_.drain(); }
    // The note lines the window gave the --trace output, in order.
    const std::vector<std::string>& TraceNotes() const { return traceNotes_; }

private:
    HarnessOptions options_;
    TempDir data_;
    LanguageTable language_;
    MacroShelf macros_;
    SettingsModel model_;
    DpiStepTable steps_;
    UiState ui_;
    OpenWindowList openWindows_;

    DeviceEventRelay relay_;
    std::unique_ptr<DeviceSession> session_;
    SettingsSaver saver_;
    std::unique_ptr<CVantorDlg> window_;
    std::vector<std::string> traceNotes_;
};

}  // namespace vantor::test
