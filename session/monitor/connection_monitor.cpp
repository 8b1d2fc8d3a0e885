#include "session/monitor/connection_monitor.h"

#include <bit>
#include <cstdio>
#include <utility>

#include "app/text.h"
#include "device/mouse_ids.h"
#include "device/mouse_reports.h"
#include "edit/macro_users.h"
#include "edit/performance_rules.h"
#include "model/polling_rate.h"

namespace vantor {

namespace {

constexpr int kWatchdogMs = 1000;
constexpr int kDisplayTickMs = 300;
constexpr int kPresenceDelayMs = 2000;
// The watchdog polls every 21 ticks; 19 brings the next poll two ticks on.
constexpr int kPollEvery = 20;
constexpr int kPollSoon = 19;
constexpr int kChargeStep = 25;

// Language entries of the presence notice.
constexpr int kNoticeTitle = 150;
constexpr int kNoticeNoMouse = 155;
constexpr int kNoticeReceiverOnly = 156;

}  // namespace

DisplayTexts displayTextsFor(const ProfileSettings& profile, const DpiStepTable& steps) {
    const int k = profile.dpi.currentLevel;
    int index = 0;
    int seen = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((profile.dpi.onOffFlags >> bit) & 1) {
            if (seen == k) {
                index = bit;
                break;
            }
            ++seen;
        }
    }
    DisplayTexts t;
    t.level = u"DPI-" + formatDecimal(index + 1);
    t.dpi = formatDecimal(steps.dpiOf(profile.dpi.levelCodes[static_cast<std::size_t>(index)]));
    t.rate = std::u16string(
        pollingRateDisplayText(pollingRateIndexOrFastest(profile.pollingRateValue[0])));
    return t;
}

ConnectionMonitor::ConnectionMonitor(MonitorHost& host, MonitorContext context)
    : host_(host), ctx_(context) {}

void ConnectionMonitor::start() {
    queryOnConnect_ = true;
    ctx_.backend.watchHotplug([this](const HotplugEvent& event) {
        host_.postToUi([this, kind = event.kind] { onHotplug(kind); });
    });
    const ScanResult found = runScan();
    if (found.deviceFound && queryOnConnect_) {
        queryOnConnect_ = false;
        ctx_.protocol.QueryStatus();
    }
    host_.refreshControls();
    host_.startTimer(timer::kPresence, kPresenceDelayMs);
}

void ConnectionMonitor::startAwaitingScan() {
    queryOnConnect_ = true;
    awaitingScan_ = true;
    host_.refreshControls();
    host_.startTimer(timer::kPresence, kPresenceDelayMs);
}

void ConnectionMonitor::startScanned(const ScanResult& found) {
    if (!awaitingScan_)
        return;
    awaitingScan_ = false;
    afterScan(found);
    // The scan's thread queried the mouse when it found it.
    if (found.deviceFound)
        queryOnConnect_ = false;
    host_.refreshControls();
    for (const HotplugKind kind : std::exchange(hotplugDuringScan_, {}))
        onHotplug(kind);
}

void ConnectionMonitor::onHotplug(HotplugKind kind) {
    if (awaitingScan_) {
        hotplugDuringScan_.push_back(kind);
        return;
    }
    if (kind == HotplugKind::Arrival)
        onDeviceArrival();
    else
        onDeviceRemoval();
}

ScanResult ConnectionMonitor::runScan() {
    return afterScan(ctx_.link.ScanDevices());
}

ScanResult ConnectionMonitor::afterScan(const ScanResult& result) {
    if (!result.accessDeniedPath.empty() && !accessProblemShown_) {
        // Said once per run: a program that silently never finds the mouse is
        // worse than any message.
        accessProblemShown_ = true;
        std::fprintf(stderr,
                     "vantor: the mouse is connected but %s cannot be opened: install the udev "
                     "rule %s (then unplug and replug the mouse)\n",
                     result.accessDeniedPath.c_str(), kUdevRuleName);
        host_.showAccessProblem(result.accessDeniedPath, kUdevRuleName);
    }
    if (result.deviceFound)
        host_.startTimer(timer::kWatchdog, kWatchdogMs);
    // Everything that differs from the device image goes out, quietly: a
    // reconnect re-sends what changed while the mouse was away.
    host_.scheduleWrite(PendingWrites{.keys = true, .settings = true, .power = true},
                        /*quiet=*/true);
    return result;
}

void ConnectionMonitor::onDeviceArrival() {
    // A product counts as there once its feature handle is open: its input
    // collection may arrive (and be found) before the feature collection,
    // whose own arrival must then still be scanned.
    if (ctx_.link.featureHandleOpen(LinkKind::Cable) &&
        ctx_.link.featureHandleOpen(LinkKind::Receiver))
        return;
    const ScanResult found = runScan();
    pollCounter_ = kPollSoon;
    if (found.deviceFound && queryOnConnect_) {
        queryOnConnect_ = false;
        ctx_.protocol.QueryStatus();
        host_.refreshControls();
    }
    host_.refreshControls();
}

void ConnectionMonitor::onDeviceRemoval() {
    const ScanResult& last = ctx_.link.lastScan();
    if (!last.cableFound && !last.receiverFound)
        return;
    const ScanResult found = runScan();
    pollCounter_ = kPollSoon;
    if (!found.deviceFound) {
        queryOnConnect_ = true;
        showPermitted_ = false;
        host_.hideWindow();
        host_.closeAuxiliaryWindows();
        host_.quit();
    }
}

void ConnectionMonitor::onTimer(int id) {
    switch (id) {
        case timer::kWatchdog:
            watchdog();
            break;
        case timer::kDisplay:
            if (displayTicks_ > 0) {
                --displayTicks_;
            } else {
                host_.stopTimer(timer::kDisplay);
                host_.destroyDisplay();
                displayShown_ = false;
            }
            break;
        case timer::kPresence:
            host_.stopTimer(timer::kPresence);
            presenceCheck();
            break;
        default:
            break;
    }
}

void ConnectionMonitor::watchdog() {
    if (pollCounter_ < kPollEvery) {
        ++pollCounter_;
    } else {
        pollCounter_ = 0;
        // A reader that ended (its device went away and came back, or a read
        // failed) is restarted by a rescan.
        if (ctx_.link.lastScan().cableFound && !ctx_.link.readerBusy(LinkKind::Cable)) {
            runScan();
            pollCounter_ = kPollSoon;
        }
        if (ctx_.link.lastScan().receiverFound && !ctx_.link.readerBusy(LinkKind::Receiver)) {
            runScan();
            pollCounter_ = kPollSoon;
        }
        if (showPermitted_)
            ctx_.protocol.QueryStatus();
    }
    if (showPermitted_)
        updateBattery();
}

void ConnectionMonitor::updateBattery() {
    chargeLevel_ += kChargeStep;
    if (chargeLevel_ > 100)
        chargeLevel_ = kChargeStep;
    BatteryView view;
    view.chargeLevel = chargeLevel_;
    if (mouseOnline_) {
        view.mode = chargeState_;
        view.level = batteryLevel_;
        view.percentText = formatDecimal(batteryLevel_) + u"%";
        view.percentVisible = chargeState_ != 1;
    }
    host_.showBattery(view);
}

void ConnectionMonitor::presenceCheck() {
    if (ctx_.link.featureHandleOpen(LinkKind::Cable))
        return;
    if (ctx_.link.featureHandleOpen(LinkKind::Receiver)) {
        if (!mouseOnline_)
            host_.showNotice(kNoticeTitle, kNoticeReceiverOnly);
    } else {
        host_.showNotice(kNoticeTitle, kNoticeNoMouse);
    }
}

void ConnectionMonitor::handleStatusReply(const FeatureReport& raw) {
    const auto reply = decodeStatusReply(raw);
    if (!reply)
        return;
    if (reply->signature) {
        mouseOnline_ = reply->online;
        if (!showPermitted_ && mouseOnline_) {
            autoShown_ = true;
            showPermitted_ = true;
            host_.showWindow();
            // What waited for permission (the start-up comparison, changes
            // made meanwhile) goes out now, not with the user's next change.
            host_.resumeWrites();
        } else if (showPermitted_ && !mouseOnline_ && autoShown_) {
            autoShown_ = false;
            host_.minimiseWindow();
        }
    }
    if (const auto sensor = sensorFromStatusCode(reply->sensorCode))
        sensorReported(*sensor);
    batteryLevel_ = reply->batteryPercent;
    chargeState_ = reply->chargeState;
}

void ConnectionMonitor::sensorReported(SensorId reported) {
    if (reported == ctx_.model.sensor)
        return;
    rebaseOnSensor(ctx_.model, reported);
    host_.saveConfiguration();
    host_.saveAllProfiles();
    BuildDpiStepTable(reported, ctx_.steps);
    host_.sensorChanged(ctx_.steps.count, ctx_.steps.liftOffPanelAvailable);
}

void ConnectionMonitor::handleMouseChange(LinkKind from, const FeatureReport& report) {
    const auto change = decodeMouseChange(report);
    // A level past the eighth is garbage on the wire: taking it would put the
    // profile's level outside its eight levels.
    if (!change || change->levelIndex >= kDpiLevelCount)
        return;
    ProfileSettings& profile = ctx_.model.store.current();
    profile.dpi.currentLevel = change->levelIndex;
    // Stored with the display spelling ("1000Hz"), as profile files have
    // always recorded a rate the mouse changed itself.
    edit::takeMouseRate(profile, change->rateIndex);
    // The receiver's reports are the mouse's own changes over the air; the
    // cable's are not saved (the mouse keeps them itself while wired).
    if (from == LinkKind::Receiver)
        host_.scheduleSave();
    host_.refreshControls();
    // What the mouse did itself must not be written back to it.
    const MacroContext macros{ctx_.macros, ctx_.language};
    edit::reconcileMacroButtons(profile, macros);
    ctx_.protocol.SeedDeviceImage(profile, macros);
    showDisplay();
}

void ConnectionMonitor::showDisplay() {
    host_.showDisplay(displayTextsFor(ctx_.model.store.current(), ctx_.steps));
    if (!displayShown_) {
        displayShown_ = true;
        host_.startTimer(timer::kDisplay, kDisplayTickMs);
    }
    displayTicks_ = kDisplayTicks;
}

}  // namespace vantor
