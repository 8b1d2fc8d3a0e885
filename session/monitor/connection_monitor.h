// ConnectionMonitor: keeps the program's picture of the mouse current. It
// reacts to arrivals and removals, restarts dead readers, polls the status
// (online state, sensor, battery, charging), drives the battery gauge, applies
// the level and polling changes made with the mouse's own buttons, shows the
// on-screen display, and decides when the main window may be shown.
//
// Every call runs on the user-interface thread. Reader threads and the frame
// writer reach it through MonitorHost::postToUi.
#pragma once

#include <string>
#include <vector>

#include "app/language_table.h"
#include "device/device_protocol.h"
#include "device/dpi_step_table.h"
#include "device/link/device_link.h"
#include "model/profile_settings.h"
#include "model/settings_model.h"
#include "session/monitor/monitor_host.h"

namespace vantor {

namespace timer {
inline constexpr int kApply = 30;
inline constexpr int kDisplay = 50;
inline constexpr int kSave = 70;
inline constexpr int kPresence = 80;
inline constexpr int kWatchdog = 110;
}  // namespace timer

// The parts of the program the monitor reads and changes; all owned elsewhere.
struct MonitorContext {
    HidBackend& backend;
    DeviceLink& link;
    DeviceProtocol& protocol;
    SettingsModel& model;  // profiles, sensor and configuration
    DpiStepTable& steps;
    const LanguageTable& language;
    const DeviceMacroList& macros;
};

class ConnectionMonitor {
public:
    static constexpr int kDisplayTicks = 5;

    ConnectionMonitor(MonitorHost& host, MonitorContext context);

    // Start-up: registers for arrivals and removals, scans, queries the status
    // when a device was found, and starts the presence check (timer 80).
    void start();
    // The same start when the scan and the query were begun before the window
    // existed (StartScan): the presence check starts now and the scan's result
    // comes to startScanned. Arrivals and removals reported before it are
    // handled after it, in order, as they would be after a scan of its own.
    void startAwaitingScan();
    void startScanned(const ScanResult& found);
    // A scan with what follows it: readers and handles, the watchdog, and a
    // full write of what differs from the device image.
    ScanResult runScan();

    void onDeviceArrival();
    void onDeviceRemoval();
    // An arrival or removal from whoever watches for them.
    void onHotplug(HotplugKind kind);
    void onTimer(int id);  // 50, 80 and 110
    // A status reply with data (from the writer, posted to this thread).
    void handleStatusReply(const FeatureReport& reply);
    // Input report 5/6 from a reader (posted to this thread).
    void handleMouseChange(LinkKind from, const FeatureReport& report);
    // Shows or refreshes the on-screen display from the current profile.
    void showDisplay();

    bool showPermitted() const { return showPermitted_; }
    void setShowPermitted(bool permitted) { showPermitted_ = permitted; }
    bool mouseOnline() const { return mouseOnline_; }
    bool autoShown() const { return autoShown_; }
    bool queryOnConnect() const { return queryOnConnect_; }
    int batteryLevel() const { return batteryLevel_; }
    int chargeState() const { return chargeState_; }
    int pollCounter() const { return pollCounter_; }
    // The apply operation's progress dialog restarts the poll count.
    void resetPollCounter() { pollCounter_ = 0; }
    bool displayShown() const { return displayShown_; }

private:
    // What follows a scan: the access problem, the watchdog, the full write.
    ScanResult afterScan(const ScanResult& result);
    void watchdog();
    void updateBattery();
    void presenceCheck();
    void sensorReported(SensorId reported);

    MonitorHost& host_;
    MonitorContext ctx_;
    bool showPermitted_ = false;
    bool mouseOnline_ = false;
    bool autoShown_ = false;
    bool queryOnConnect_ = false;
    int batteryLevel_ = 10;
    int chargeState_ = 0;
    int chargeLevel_ = 0;
    int pollCounter_ = 0;
    bool displayShown_ = false;
    int displayTicks_ = 0;
    bool accessProblemShown_ = false;
    // startAwaitingScan ran and the scan's result has not come yet: arrivals
    // and removals wait in order until it has.
    bool awaitingScan_ = false;
    std::vector<HotplugKind> hotplugDuringScan_;
};

// The three display texts for a profile: the shown level is the (k + 1)-th
// enabled level for the mouse's level index k (the first level when there
// are fewer enabled levels).
DisplayTexts displayTextsFor(const ProfileSettings& profile, const DpiStepTable& steps);

}  // namespace vantor
