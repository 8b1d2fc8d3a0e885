// What the main window works on, all owned by the application for the whole
// run: the settings model with its language table, macro shelf and DPI
// step table, the shared window state, and the mouse's side (backend, link
// and protocol, whose frame writer thread does the talking). The window only
// formats files; `save` hands them to whatever writes them (the saver thread).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/language_table.h"
#include "device/device_protocol.h"
#include "device/dpi_step_table.h"
#include "device/hid_backend.h"
#include "device/link/device_link.h"
#include "device/macro_download.h"
#include "macro/macro_shelf.h"
#include "model/settings_model.h"
#include "ui/open_window_list.h"
#include "ui/ui_state.h"

namespace vantor {

struct MainWindowContext {
    SettingsModel& model;
    const LanguageTable& language;
    // The macro library with its file (read again after the manager) and the
    // device macro list, which the shelf keeps in step with the library.
    MacroShelf& macros;
    DpiStepTable& steps;
    UiState& ui;
    OpenWindowList& openWindows;

    HidBackend& backend;
    DeviceLink& link;
    DeviceProtocol& protocol;

    // Writes the formatted files in order without the caller waiting for the
    // disk (SettingsSaver::save).
    std::function<void(std::vector<FileText>)> save;
    // The first step of the end: stops the device readers and hands the window,
    // at once, every report they took, so a change the mouse made just before
    // the end is in the save at exit; empty in tests.
    std::function<void()> stopInput;
    // Ends the program once the window has done its part of the shutdown
    // (the pending save); empty in tests.
    std::function<void()> quit;
    // Whether the frame writer has frames still to send: the progress bar
    // stays up until it has none. Empty: the bar ends with its animation.
    std::function<bool()> writing;
    // Told after each battery update of the gauge: whether the mouse answers,
    // its level and charging state (0 on battery, 1 charging, 2 charged).
    std::function<void(bool online, int level, int chargeState)> batteryShown;
    // Start hidden, as "NeedPassword" 1 does, for this run only (--minimized):
    // the window comes up when the mouse answers or the user asks for it.
    bool startHidden = false;
    // Whether the desktop shows the tray icon: without one, the close button
    // minimises instead of hiding, so the user is never left without a way back.
    // Asked when needed (a close, the hide timer), not at the start: asking
    // the desktop takes a round trip or two to the display and the bus.
    std::function<bool()> notificationArea = [] { return true; };
    // Prints a note line ("# " and the text) among the frames of --trace;
    // empty without --trace.
    std::function<void(const std::string&)> traceNote;
    // The program seeded the device image, began watching for arrivals and
    // removals, and began the start-up scan and status query before the
    // window was built (StartScan); the window does not scan at its start but
    // takes the scan's result and the hotplug events through OnStartScan and
    // OnHotplug.
    bool scannedAtStart = false;
};

}  // namespace vantor
