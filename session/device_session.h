// DeviceSession: the mouse side of a program run, shared by the desktop
// program and vantorctl. It builds the chain both run: a HID backend (the
// Linux one, or the virtual mouse behind SimHidBackend), the device link over
// it, the frame writer thread on a traced transport, and the command protocol.
//
// Time: the real mouse always runs on the real clock. The virtual mouse either
// shares a virtual clock with its writer (vantorctl: a run never waits out the
// 60 ms gaps) or both run on real time (the demo, which a person watches; the
// virtual mouse then checks the real gaps between frames).
//
// Nothing is scanned here: the caller scans (vantorctl at once, the desktop
// program through its connection monitor).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include "device/device_protocol.h"
#include "device/dpi_step_table.h"
#include "device/frame_writer.h"
#include "device/hid_backend.h"
#include "device/link/device_link.h"
#include "device/writer_clock.h"
#include "session/trace_transport.h"
#include "sim/sim_hid_backend.h"
#include "sim/virtual_mouse.h"

namespace vantor {

// How the virtual mouse is connected when the session starts: by cable, by
// its receiver, both, not at all, or present without access rights (as
// without the udev rule).
enum class VirtualLinks { Cable, Receiver, Both, None, Denied };

struct DeviceSessionOptions {
    bool virtualMouse = false;
    // The virtual mouse only:
    VirtualLinks links = VirtualLinks::Cable;
    sim::MouseStatus status;  // sensor, battery, charging, online
    bool realTime = false;    // false: the mouse and its writer share a virtual clock
    // What it holds when the session starts (settingsHeldFor); empty: the
    // factory settings.
    std::optional<sim::MouseSettings> settings;

    std::FILE* trace = nullptr;  // the wire trace, or nothing
    // Every input report 5/6, on a reader thread, after it was traced.
    DeviceLink::InputHandler onInput;
    // Failed sends and status replies, on the writer thread.
    FrameWriterEvents writerEvents;
    // Each frame as it goes out, on the writer thread.
    std::function<void()> onFrameSent;
};

// The virtual mouse of `vantor --demo`: cable and receiver attached, on real
// time, running on battery at `batteryPercent`.
DeviceSessionOptions demoSessionOptions(std::uint8_t batteryPercent = 76);

class DeviceSession {
public:
    // `steps` is read by the protocol for the whole session.
    DeviceSession(DeviceSessionOptions options, const DpiStepTable& steps);
    ~DeviceSession();  // stop()
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    HidBackend& backend() { return *backend_; }
    DeviceLink& link() { return *link_; }
    FrameWriter& writer() { return *writer_; }
    DeviceProtocol& protocol() { return *protocol_; }
    const TraceSink& trace() const { return trace_; }
    TraceSink& trace() { return trace_; }

    // The virtual mouse and its backend (plug and unplug with hotplug
    // events); null on the real mouse.
    sim::VirtualMouse* virtualMouse() { return mouse_.get(); }
    sim::SimHidBackend* virtualBackend() { return simBackend_; }

    // The first step of the end of a run: the readers stop for good, having
    // handed over every report they took; frames can still be sent.
    void stopInput();
    // The end of a run: the writer sends what is queued (the last change
    // reaches the mouse), the readers stop and the handles close. Idempotent.
    void stop();

private:
    VirtualClock virtualClock_;
    SteadyWriterClock steadyClock_;
    TraceSink trace_;
    std::unique_ptr<sim::VirtualMouse> mouse_;
    std::unique_ptr<HidBackend> backend_;
    sim::SimHidBackend* simBackend_ = nullptr;  // backend_, with the virtual mouse
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<TracingTransport> tracing_;
    std::unique_ptr<FrameWriter> writer_;
    std::unique_ptr<DeviceProtocol> protocol_;
};

}  // namespace vantor
