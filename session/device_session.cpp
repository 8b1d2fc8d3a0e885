/*
 * Builds a session's objects in a fixed order, each resting on the one before: the backend (a
 * virtual mouse behind SimHidBackend, or HidapiBackend), a DeviceLink whose input callback traces
 * each report before passing it on, a TracingTransport over the link, a FrameWriter on that
 * transport, and the DeviceProtocol over both. The writer runs on the shared virtual clock only
 * when the mouse is virtual and not on real time. Destruction and stop halt the writer before the
 * link shuts down.
 */
#include "session/device_session.h"

#include "hid/hidapi_backend.h"

namespace vantor {

namespace {

// Plugs the chosen links. Denied marks the cable as refusing access before plugging it, so the
// cable is present but cannot be opened.
void connect(sim::SimHidBackend& backend, VirtualLinks links) {
    switch (links) {
        case VirtualLinks::Cable:
            backend.plug(LinkKind::Cable);
            break;
        case VirtualLinks::Receiver:
            backend.plug(LinkKind::Receiver);
            break;
        case VirtualLinks::Both:
            backend.plug(LinkKind::Cable);
            backend.plug(LinkKind::Receiver);
            break;
        case VirtualLinks::None:
            break;
        case VirtualLinks::Denied:
            backend.denyAccess(LinkKind::Cable, true);
            backend.plug(LinkKind::Cable);
            break;
    }
}

}  // namespace

DeviceSessionOptions demoSessionOptions(std::uint8_t batteryPercent) {
    DeviceSessionOptions o;
    o.virtualMouse = true;
    o.links = VirtualLinks::Both;
    o.realTime = true;
    o.status.batteryPercent = batteryPercent;
    o.status.chargeState = 0;
    return o;
}

DeviceSession::DeviceSession(DeviceSessionOptions options, const DpiStepTable& steps)
    : trace_(options.trace) {
    trace_.setSentObserver(std::move(options.onFrameSent));
    if (options.virtualMouse) {
        sim::VirtualMouse::Options o;
        if (!options.realTime)
            o.clock = [this] { return virtualClock_.now(); };
        // else the virtual mouse's own steady clock, as the writer's
        o.status = options.status;
        o.settings = std::move(options.settings);
        mouse_ = std::make_unique<sim::VirtualMouse>(o);
        auto backend = std::make_unique<sim::SimHidBackend>(*mouse_);
        // A non-owning pointer, taken before ownership moves into backend_.
        simBackend_ = backend.get();
        connect(*backend, options.links);
        backend_ = std::move(backend);
    } else {
        backend_ = std::make_unique<HidapiBackend>();
    }
    link_ = std::make_unique<DeviceLink>(
        *backend_,
        [this, onInput = std::move(options.onInput)](LinkKind from, const FeatureReport& report) {
            trace_.received(report);
            if (onInput)
                onInput(from, report);
        });
    tracing_ = std::make_unique<TracingTransport>(*link_, trace_);
    // A real mouse always gets the steady clock, whatever realTime says.
    const bool virtualTime = mouse_ && !options.realTime;
    WriterClock& clock = virtualTime ? static_cast<WriterClock&>(virtualClock_)
                                     : static_cast<WriterClock&>(steadyClock_);
    writer_ = std::make_unique<FrameWriter>(*tracing_, clock, std::move(options.writerEvents));
    protocol_ = std::make_unique<DeviceProtocol>(*tracing_, *writer_, steps);
}

DeviceSession::~DeviceSession() {
    // Runs before any member is destroyed, so the writer and readers stop while the link,
    // transport and backend still exist.
    stop();
}

void DeviceSession::stopInput() {
    if (link_)
        link_->stopInput();
}

void DeviceSession::stop() {
    // The writer stops first so queued frames can still go out over a working link; the null
    // checks let stop run again.
    if (writer_)
        writer_->stop();
    if (link_)
        link_->shutdown();
}

}  // namespace vantor
