/*
 * Builds and tears down the mouse side of a vantorctl run in dependency order: backend, link,
 * tracing transport, frame writer, protocol. The writer's failure and status callbacks store into
 * fields under a mutex, and the caller collects them after finish(). Failed frames are handed back
 * to the protocol as they are taken.
 */
#include "tools/vantorctl/device_session.h"

#include "device/mouse_ids.h"
#include "platform/hid/hidapi_backend.h"
#include "sim/sim_hid_backend.h"
#include "tools/vantorctl/ctl_error.h"

namespace vantor::ctl {

namespace {

// The clock lambda keeps a reference to the session's virtual clock, which must therefore outlive
// the mouse. Only the low byte of the sensor option is used, so 0x3335 gives a sensor code of
// 0x35.
std::unique_ptr<sim::VirtualMouse> makeVirtualMouse(const GlobalOptions& options,
                                                    const VirtualClock& clock) {
    sim::VirtualMouse::Options o;
    o.clock = [&clock] { return clock.now(); };
    o.status.sensorCode = static_cast<std::uint8_t>(options.simSensor & 0xFF);
    return std::make_unique<sim::VirtualMouse>(o);
}

// Plugging happens before the link's first scan, so that scan sees exactly the chosen links; None
// plugs nothing, which ends in the no-device error.
void connect(sim::SimHidBackend& backend, SimLink link) {
    switch (link) {
        case SimLink::Cable:
            backend.plug(LinkKind::Cable);
            break;
        case SimLink::Receiver:
            backend.plug(LinkKind::Receiver);
            break;
        case SimLink::Both:
            backend.plug(LinkKind::Cable);
            backend.plug(LinkKind::Receiver);
            break;
        case SimLink::None:
            break;
        case SimLink::Denied:
            // Access is denied before the cable is plugged, so the scan meets a plugged mouse that
            // cannot be opened.
            backend.denyAccess(LinkKind::Cable, true);
            backend.plug(LinkKind::Cable);
            break;
    }
}

}  // namespace

std::string noDeviceMessage(const ScanResult& scan) {
    // A non-empty accessDeniedPath means a mouse was seen but could not be opened, which calls for
    // the udev rule rather than reconnecting.
    if (!scan.accessDeniedPath.empty())
        return "no mouse found: the mouse is at " + scan.accessDeniedPath +
               " but may not be opened; install the udev rule " + kUdevRuleName +
               " (see vantorctl(1)) and plug the mouse in again";
    return "no mouse found: connect the mouse by cable or plug in its receiver";
}

DeviceSession::DeviceSession(const GlobalOptions& options, const DpiStepTable& steps)
    : trace_(options.trace ? stdout : nullptr) {
    if (options.device == DeviceChoice::Sim) {
        mouse_ = makeVirtualMouse(options, virtualClock_);
        auto backend = std::make_unique<sim::SimHidBackend>(*mouse_);
        connect(*backend, options.simLink);
        backend_ = std::move(backend);
    } else {
        backend_ = std::make_unique<HidapiBackend>();
    }
    link_ = std::make_unique<DeviceLink>(
        *backend_, [this](LinkKind, const FeatureReport& report) { trace_.received(report); });
    const ScanResult scan = link_->ScanDevices();
    // Throwing here leaves the writer and protocol unbuilt; the members already built are released
    // by their own destructors.
    if (!scan.deviceFound || link_->activeLink() == LinkKind::None)
        throw CtlError{kExitNoDevice, noDeviceMessage(scan)};

    tracing_ = std::make_unique<TracingTransport>(*link_, trace_);
    FrameWriterEvents events;
    // These callbacks come from the writer rather than the caller's thread, hence the lock shared
    // with takeFailedFrames and statusReply.
    events.sendFailed = [this](FrameTag tag) {
        std::lock_guard lock(resultsMutex_);
        failed_.push_back(tag);
    };
    events.statusReply = [this](const FeatureReport& reply) {
        std::lock_guard lock(resultsMutex_);
        reply_ = reply;
    };
    // mouse_ is set only with --device sim, so only the virtual mouse and its writer share the
    // virtual clock.
    WriterClock& clock =
        mouse_ ? static_cast<WriterClock&>(virtualClock_) : static_cast<WriterClock&>(steadyClock_);
    writer_ = std::make_unique<FrameWriter>(*tracing_, clock, std::move(events));
    protocol_ = std::make_unique<DeviceProtocol>(*tracing_, *writer_, steps);
}

DeviceSession::~DeviceSession() {
    // Teardown runs in reverse of construction: the protocol goes before the writer it queues to,
    // and the writer is stopped before the link it sends through is shut down.
    protocol_.reset();
    if (writer_)
        writer_->stop();
    writer_.reset();
    if (link_)
        link_->shutdown();
}

void DeviceSession::finish() {
    writer_->waitIdle();
}

std::vector<FrameTag> DeviceSession::takeFailedFrames() {
    std::vector<FrameTag> failed;
    {
        std::lock_guard lock(resultsMutex_);
        // The list is swapped out under the lock and handled after it is released, so the
        // protocol's handling never runs while holding the mutex the writer's callbacks need.
        failed.swap(failed_);
    }
    for (FrameTag tag : failed)
        protocol_->handleSendFailure(tag);
    return failed;
}

std::optional<FeatureReport> DeviceSession::statusReply() {
    std::lock_guard lock(resultsMutex_);
    return reply_;
}

}  // namespace vantor::ctl
