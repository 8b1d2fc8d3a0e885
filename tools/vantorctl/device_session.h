// DeviceSession: the mouse side of one vantorctl run. It builds the same
// chain the desktop program runs: a HID backend (the Linux one, or the
// virtual mouse behind SimHidBackend), the device link over it, the frame
// writer thread and the command protocol. The writer's transport is wrapped
// for --trace. The real mouse gets the real clock; the virtual mouse and its
// writer share a virtual clock, so a sim run never waits out the frame gaps.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "device/device_protocol.h"
#include "device/dpi_step_table.h"
#include "device/frame_writer.h"
#include "device/hid_backend.h"
#include "device/link/device_link.h"
#include "device/writer_clock.h"
#include "sim/virtual_mouse.h"
#include "tools/vantorctl/global_options.h"
#include "tools/vantorctl/trace_transport.h"

namespace vantor::ctl {

class DeviceSession {
public:
    // Finds the mouse; throws the no-device error (exit 3) when there is none.
    DeviceSession(const GlobalOptions& options, const DpiStepTable& steps);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    DeviceProtocol& protocol() { return *protocol_; }
    LinkKind activeLink() const { return link_->activeLink(); }
    const ScanResult& scan() const { return link_->lastScan(); }

    // Waits until the writer has sent everything queued.
    void finish();
    // After finish(): the frames that failed since the last call (their areas
    // are marked stale, as the desktop program does), and the last status reply.
    std::vector<FrameTag> takeFailedFrames();
    std::optional<FeatureReport> statusReply();
    int framesSent() const { return trace_.framesSent(); }

    // The virtual mouse, with --device sim.
    sim::VirtualMouse* virtualMouse() { return mouse_.get(); }

private:
    VirtualClock virtualClock_;
    SteadyWriterClock steadyClock_;
    TraceSink trace_;
    std::unique_ptr<sim::VirtualMouse> mouse_;
    std::unique_ptr<HidBackend> backend_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<TracingTransport> tracing_;
    std::mutex resultsMutex_;
    std::vector<FrameTag> failed_;
    std::optional<FeatureReport> reply_;
    std::unique_ptr<FrameWriter> writer_;
    std::unique_ptr<DeviceProtocol> protocol_;
};

// The line for "no mouse found", naming the udev rule when the mouse is
// there but may not be opened.
std::string noDeviceMessage(const ScanResult& scan);

}  // namespace vantor::ctl
