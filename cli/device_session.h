// DeviceSession: the mouse side of one vantorctl run, on the chain the desktop
// program runs (vantor::DeviceSession): the Linux backend or a fresh virtual
// mouse, the device link, the frame writer and the protocol, traced for
// --trace. The virtual mouse and its writer share a virtual clock, so a sim run
// never waits out the frame gaps. This adds what the command line needs: the
// mouse found at once or the no-device error, and the writer's results kept
// for the end of the command.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "cli/global_options.h"
#include "session/device_session.h"

namespace vantor::ctl {

class DeviceSession {
public:
    // Finds the mouse; throws the no-device error (exit 3) when there is none.
    DeviceSession(const GlobalOptions& options, const DpiStepTable& steps);
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    DeviceProtocol& protocol() { return session_->protocol(); }
    LinkKind activeLink() const { return session_->link().activeLink(); }
    const ScanResult& scan() const { return session_->link().lastScan(); }

    // Waits until the writer has sent everything queued.
    void finish();
    // After finish(): the frames that failed since the last call (their areas
    // are marked stale, as the desktop program does), and the last status reply.
    std::vector<FrameTag> takeFailedFrames();
    std::optional<FeatureReport> statusReply();
    int framesSent() const { return session_->trace().framesSent(); }

    // The virtual mouse, with --device sim.
    sim::VirtualMouse* virtualMouse() { return session_->virtualMouse(); }

private:
    std::mutex resultsMutex_;
    std::vector<FrameTag> failed_;
    std::optional<FeatureReport> reply_;
    // Last: stopped and destroyed before the results its writer fills.
    std::unique_ptr<vantor::DeviceSession> session_;
};

// The line for "no mouse found": naming the collection, the link and the
// udev rule with the commands that load it when the mouse is there but may
// not be opened; pointing at the virtual mouse when there is none.
std::string noDeviceMessage(const ScanResult& scan);

}  // namespace vantor::ctl
