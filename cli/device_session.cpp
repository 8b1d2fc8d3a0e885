/*
 * Wraps the shared device session for one command run. The constructor turns the global options
 * into session options, routes the writer's failure and status-reply events into fields guarded by
 * resultsMutex_, and scans for the mouse at once, throwing the no-device error when none is
 * active. finish waits for the writer; takeFailedFrames and statusReply then hand over what those
 * events recorded.
 */
#include "cli/device_session.h"

#include "app/app_folders.h"
#include "cli/ctl_error.h"
#include "device/mouse_ids.h"

namespace vantor::ctl {

namespace {

// Where the install this vantorctl belongs to put the udev rule.
std::string udevRulePath() {
    return (udevRulesFolderFor(currentExecutableFolder()) / kUdevRuleName).string();
}

}  // namespace

std::string noDeviceMessage(const ScanResult& scan) {
    // A path the scan found but could not open means missing permission, so the message points at
    // the udev rule instead of at connecting the mouse.
    if (!scan.accessDeniedPath.empty())
        return "found the mouse at " + scan.accessDeniedPath + " (" +
               std::string(linkName(scan.accessDeniedLink)) +
               ") but may not open it: the udev rule " + udevRulePath() +
               " gives the user at the desktop access; once it is installed, load it with "
               "`sudo udevadm control --reload` and `sudo udevadm trigger` (for use over ssh "
               "without a desktop seat, see the plugdev rule in vantorctl(1))";
    return "no mouse found: connect the mouse by cable or plug in its receiver "
           "(`vantorctl --device sim ...` tries the commands on a virtual mouse)";
}

DeviceSession::DeviceSession(const GlobalOptions& options, const DpiStepTable& steps) {
    DeviceSessionOptions o;
    o.virtualMouse = options.device == DeviceChoice::Sim;
    o.links = options.simLink;
    // Only the low byte of the sim sensor goes into the virtual mouse's status code.
    o.status.sensorCode = static_cast<std::uint8_t>(options.simSensor & 0xFF);
    o.trace = options.trace ? stdout : nullptr;
    o.writerEvents.sendFailed = [this](FrameTag tag) {
        std::lock_guard lock(resultsMutex_);
        failed_.push_back(tag);
    };
    // A group whose tail went to the other link (the cable pulled during a
    // macro download) did not reach the mouse whole: told like a lost frame.
    o.writerEvents.groupInterrupted = o.writerEvents.sendFailed;
    o.writerEvents.statusReply = [this](const FeatureReport& reply) {
        std::lock_guard lock(resultsMutex_);
        reply_ = reply;
    };
    session_ = std::make_unique<vantor::DeviceSession>(std::move(o), steps);
    const ScanResult scan = session_->link().ScanDevices();
    // A scan that finds the device but leaves no active link counts as no mouse too; the throw
    // destroys the session_ already built.
    if (!scan.deviceFound || session_->link().activeLink() == LinkKind::None)
        throw CtlError{kExitNoDevice, noDeviceMessage(scan), {}, {}};
}

void DeviceSession::finish() {
    session_->writer().waitIdle();
}

std::vector<FrameTag> DeviceSession::takeFailedFrames() {
    std::vector<FrameTag> failed;
    {
        std::lock_guard lock(resultsMutex_);
        // The swap empties the list in one step under the lock; the protocol is told of each
        // failure after the lock is released.
        failed.swap(failed_);
    }
    for (FrameTag tag : failed)
        session_->protocol().handleSendFailure(tag);
    return failed;
}

std::optional<FeatureReport> DeviceSession::statusReply() {
    std::lock_guard lock(resultsMutex_);
    // Returns a copy of the latest reply; each reply replaces the one before.
    return reply_;
}

}  // namespace vantor::ctl
