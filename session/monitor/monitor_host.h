// MonitorHost: what the connection monitor asks of the window that owns it.
// The desktop program's main window implements it; tests and the command-line
// tool implement it without a screen.
#pragma once

#include <functional>
#include <string>

#include "device/device_protocol.h"

namespace vantor {

// The battery gauge and its percentage text.
struct BatteryView {
    int mode = 0;         // 0 on battery, 1 charging, 2 charged
    int level = 0;        // percent
    int chargeLevel = 0;  // animation step: 25, 50, 75, 100, 25 ...
    std::u16string percentText;
    bool percentVisible = false;
};

// The three lines of the on-screen display.
struct DisplayTexts {
    std::u16string level;  // "DPI-%d"
    std::u16string dpi;    // "%d"
    std::u16string rate;   // "125Hz" ... "1000Hz"
    friend bool operator==(const DisplayTexts&, const DisplayTexts&) = default;
};

class MonitorHost {
public:
    virtual ~MonitorHost() = default;

    // Runs `task` later on the user-interface thread. Safe from any thread.
    virtual void postToUi(std::function<void()> task) = 0;
    // Numbered timers of the main window: (re)start, stop.
    virtual void startTimer(int id, int ms) = 0;
    virtual void stopTimer(int id) = 0;

    virtual void showWindow() = 0;  // bring to the front, shown normally
    virtual void minimiseWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void closeAuxiliaryWindows() = 0;
    virtual void quit() = 0;
    virtual void refreshControls() = 0;

    // A notice with the texts of two language entries (title, message).
    virtual void showNotice(int titleEntry, int textEntry) = 0;
    // The mouse is there but its node may not be opened: say how to fix it.
    virtual void showAccessProblem(const std::string& path, const std::string& ruleName) = 0;

    virtual void showBattery(const BatteryView& view) = 0;
    // The sensor changed: the DPI controls get the new step count, the lift-off
    // panel header its availability, and the whole window is redrawn.
    virtual void sensorChanged(int stepCount, bool liftOffPanelAvailable) = 0;

    // The on-screen display: created when absent, else its texts replaced.
    virtual void showDisplay(const DisplayTexts& texts) = 0;
    virtual void destroyDisplay() = 0;

    // Flag these command groups for the host's next write and (re)start its
    // write timer, as a setting change does; `quiet`: that write shows no
    // progress dialog. The flags are the host's: the monitor never holds them.
    virtual void scheduleWrite(const PendingWrites& groups, bool quiet) = 0;
    // The host may now talk to the mouse: a write that waited for that (its
    // flags still set) goes out now, not with the user's next change.
    virtual void resumeWrites() = 0;

    // Restart the ten-second save timer (a change the mouse made).
    virtual void scheduleSave() = 0;
    virtual void saveConfiguration() = 0;
    virtual void saveAllProfiles() = 0;
};

}  // namespace vantor
