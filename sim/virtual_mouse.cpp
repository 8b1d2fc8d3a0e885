/*
 * Routes every call through one mutex to the firmware model, the frame log and two per-link input
 * queues, except readInput, which takes no lock so that a blocked reader does not hold up the
 * other callers. Attach and detach edit present_, and its arrival order decides both which link is
 * active (the cable before the receiver) and what interfaces() lists. Foreign devices sit in the
 * same list with LinkKind::None. Feature writes and reads are stamped with the injected clock and
 * logged once their link is found attached. Button presses change the firmware first and then push
 * the resulting input report to the active link's queue.
 */
#include "sim/virtual_mouse.h"

#include <algorithm>

namespace vantor::sim {

// Each layout slot starts with the mouse's own enumeration for that link; slot() puts the cable at
// 0 and the receiver at 1, the same indexes inputs_ uses.
VirtualMouse::VirtualMouse(Options options)
    : clock_(options.clock ? std::move(options.clock) : steadyClock()),
      firmware_(options.status, std::move(options.settings)),
      log_(options.logCapacity),
      layouts_{mouseDevice(LinkKind::Cable), mouseDevice(LinkKind::Receiver)} {}

// Foreign devices carry LinkKind::None, so asking for None would match them; every public caller
// screens None out before relying on this.
bool VirtualMouse::attachedLocked(LinkKind link) const {
    return std::any_of(present_.begin(), present_.end(),
                       [link](const Present& p) { return p.link == link; });
}

// The order of the checks is the priority: with both links attached the cable wins, whichever
// arrived first.
LinkKind VirtualMouse::activeLocked() const {
    if (attachedLocked(LinkKind::Cable))
        return LinkKind::Cable;
    if (attachedLocked(LinkKind::Receiver))
        return LinkKind::Receiver;
    return LinkKind::None;
}

void VirtualMouse::attach(LinkKind link) {
    if (link == LinkKind::None)
        return;
    std::lock_guard lock(mutex_);
    if (attachedLocked(link))
        return;
    // This check must come before the push_back: the firmware sees a link restart only when the
    // mouse goes from no link to one, so attaching the receiver while the cable is up leaves its
    // state alone.
    if (activeLocked() == LinkKind::None)
        firmware_.linkRestarted();
    present_.push_back(Present{layouts_[slot(link)], link});
    inputs_[slot(link)].open();
}

void VirtualMouse::detach(LinkKind link) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(present_.begin(), present_.end(),
                                 [link](const Present& p) { return p.link == link; });
    // None is refused after the search because a None search could find a foreign device, which
    // detach must not remove.
    if (link == LinkKind::None || it == present_.end())
        return;
    present_.erase(it);
    // Closing the queue is what makes a reader waiting on this link return Detached, as
    // DetachWakesABlockedReader checks.
    inputs_[slot(link)].close();
}

bool VirtualMouse::attached(LinkKind link) const {
    std::lock_guard lock(mutex_);
    return link != LinkKind::None && attachedLocked(link);
}

LinkKind VirtualMouse::activeLink() const {
    std::lock_guard lock(mutex_);
    return activeLocked();
}

bool VirtualMouse::sendFeature(const FeatureReport& report) {
    // activeLink() releases the lock before sendFeatureOn takes it again, so if that link is
    // detached in between, the write returns false rather than moving to the other link.
    return sendFeatureOn(activeLink(), report);
}

bool VirtualMouse::getFeature(FeatureReport& report) {
    return getFeatureOn(activeLink(), report);
}

bool VirtualMouse::sendFeatureOn(LinkKind link, const FeatureReport& report) {
    std::lock_guard lock(mutex_);
    if (link == LinkKind::None || !attachedLocked(link))
        return false;
    // The clock is read once, so the firmware and the log entry see the same time.
    const auto now = clock_();
    const FrameOutcome outcome = firmware_.receive(report, now);
    log_.add(FrameLogEntry{now, FrameDirection::Write, link, report, outcome.violations});
    // The mouse acknowledges every report it receives, usable or not, as a
    // HID device does; the faults show in the counts and the log.
    return true;
}

bool VirtualMouse::getFeatureOn(LinkKind link, FeatureReport& report) {
    std::lock_guard lock(mutex_);
    if (link == LinkKind::None || !attachedLocked(link))
        return false;
    ViolationSet violations;
    // When reply returns false, the Read entry is still logged with whatever violations it
    // reported.
    const bool ok = firmware_.reply(report, &violations);
    log_.add(FrameLogEntry{clock_(), FrameDirection::Read, link, report, violations});
    return ok;
}

// The caller holds mutex_. The log entry is added before the push, so it appears even when the
// queue refuses the report; only the push result reaches the caller.
bool VirtualMouse::deliverLocked(const FeatureReport& report) {
    const LinkKind link = activeLocked();
    if (link == LinkKind::None)
        return false;
    log_.add(FrameLogEntry{clock_(), FrameDirection::Input, link, report, {}});
    return inputs_[slot(link)].push(report);
}

bool VirtualMouse::pressDpiButton(int step) {
    std::lock_guard lock(mutex_);
    // The firmware steps its setting before delivery, so the change stays even when no link is
    // attached and the result is false.
    return deliverLocked(firmware_.pressDpiButton(step));
}

bool VirtualMouse::pressPollingButton() {
    std::lock_guard lock(mutex_);
    return deliverLocked(firmware_.pressPollingButton());
}

bool VirtualMouse::sendInputReport(const FeatureReport& report) {
    std::lock_guard lock(mutex_);
    return deliverLocked(report);
}

InputRead VirtualMouse::readInput(LinkKind link, FeatureReport& report,
                                  std::chrono::milliseconds timeout) {
    // No lock is taken here: the queue does its own waiting, and holding mutex_ for the whole
    // timeout would stall every other caller.
    if (link == LinkKind::None)
        return InputRead::Detached;
    return inputs_[slot(link)].pop(report, timeout);
}

InputRead VirtualMouse::readInput(LinkKind link, FeatureReport& report, StopSignal& stop) {
    if (link == LinkKind::None)
        return InputRead::Detached;
    return inputs_[slot(link)].pop(report, stop);
}

void VirtualMouse::setStatus(const MouseStatus& status) {
    std::lock_guard lock(mutex_);
    firmware_.setStatus(status);
}

MouseStatus VirtualMouse::status() const {
    std::lock_guard lock(mutex_);
    return firmware_.status();
}

void VirtualMouse::answerNextQueriesEmpty(int n) {
    std::lock_guard lock(mutex_);
    firmware_.answerNextQueriesEmpty(n);
}

MouseSnapshot VirtualMouse::snapshot() const {
    std::lock_guard lock(mutex_);
    MouseSnapshot s;
    s.settings = firmware_.settings();
    s.status = firmware_.status();
    s.cableAttached = attachedLocked(LinkKind::Cable);
    s.receiverAttached = attachedLocked(LinkKind::Receiver);
    s.activeLink = activeLocked();
    // The loop walks every Violation value from 0 to kViolationKinds - 1, so each array index
    // equals the enum value it counts.
    for (int k = 0; k < kViolationKinds; ++k)
        s.violations[static_cast<std::size_t>(k)] =
            firmware_.violationCount(static_cast<Violation>(k));
    s.framesReceived = firmware_.framesReceived();
    s.factoryResets = firmware_.factoryResets();
    return s;
}

MouseSettings VirtualMouse::settings() const {
    std::lock_guard lock(mutex_);
    return firmware_.settings();
}

int VirtualMouse::violations(Violation v) const {
    std::lock_guard lock(mutex_);
    return firmware_.violationCount(v);
}

int VirtualMouse::totalViolations() const {
    std::lock_guard lock(mutex_);
    return firmware_.totalViolations();
}

std::vector<FrameLogEntry> VirtualMouse::log() const {
    std::lock_guard lock(mutex_);
    // The entries are copied out under the lock, so the caller can iterate them while writers keep
    // adding.
    return {log_.entries().begin(), log_.entries().end()};
}

std::string VirtualMouse::dump() const {
    // Working from one snapshot means the text reflects a single state taken under one lock.
    return dumpState(snapshot());
}

std::string VirtualMouse::dumpLog() const {
    std::string out;
    // log() locks only for the copy, so formatting runs unlocked.
    for (const FrameLogEntry& e : log())
        out += formatLogEntry(e) + "\n";
    return out;
}

std::vector<HidInterfaceInfo> VirtualMouse::interfaces() const {
    std::lock_guard lock(mutex_);
    std::vector<const SimHidDevice*> devices;
    for (const Present& p : present_)
        devices.push_back(&p.device);
    // Devices are passed in present_ order, which is why removing a foreign device that arrived
    // first shifts the mouse's member indexes.
    return listInterfaces(devices);
}

void VirtualMouse::setMouseLayout(LinkKind link, SimHidDevice device) {
    if (link == LinkKind::None)
        return;
    std::lock_guard lock(mutex_);
    // Only the template changes; a link that is already attached keeps the copy it took at attach.
    layouts_[slot(link)] = std::move(device);
}

bool VirtualMouse::addForeignDevice(SimHidDevice device) {
    std::lock_guard lock(mutex_);
    // Names make the paths: they may not clash with the mouse's own.
    for (const SimHidDevice& mouse : layouts_)
        if (mouse.name == device.name)
            return false;
    // Present mouse links are checked too, since their copies can differ from layouts_ after
    // setMouseLayout.
    for (const Present& p : present_)
        if (p.device.name == device.name)
            return false;
    present_.push_back(Present{std::move(device), LinkKind::None});
    return true;
}

bool VirtualMouse::removeForeignDevice(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(present_.begin(), present_.end(), [&](const Present& p) {
        // Only foreign entries match, so a mouse link of the same name cannot be removed here;
        // detach handles those.
        return p.link == LinkKind::None && p.device.name == name;
    });
    if (it == present_.end())
        return false;
    present_.erase(it);
    return true;
}

}  // namespace vantor::sim
