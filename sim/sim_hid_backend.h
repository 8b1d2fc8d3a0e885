// SimHidBackend: the virtual mouse as a HID backend, so the device link, the
// desktop program and the command-line tool run on it exactly as on the Linux
// backend. Plugging and unplugging go through this object: each one changes
// the virtual mouse and then tells the hotplug listener, on the caller's
// thread, as udev would. A handle opened before an unplug stays dead after a
// later replug, as a file descriptor of a removed device does.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>

#include "device/hid_backend.h"
#include "sim/virtual_mouse.h"

namespace vantor::sim {

class SimHidBackend : public HidBackend {
public:
    explicit SimHidBackend(VirtualMouse& mouse) : mouse_(mouse) {}

    std::vector<HidInterfaceInfo> enumerate() override { return mouse_.interfaces(); }
    std::unique_ptr<HidDevice> open(const std::string& path, HidOpenError* error) override;
    bool watchHotplug(std::function<void(const HotplugEvent&)> listener) override;

    void plug(LinkKind link);
    void unplug(LinkKind link);
    bool plugForeign(SimHidDevice device);
    bool unplugForeign(const std::string& name);

    // Makes opening the mouse's collections of one link fail as a node
    // without access rights does (no udev rule installed).
    void denyAccess(LinkKind link, bool denied) { denied_[slotOf(link)] = denied; }

    VirtualMouse& mouse() { return mouse_; }

private:
    void notify(HotplugKind kind, const std::string& path);

    VirtualMouse& mouse_;
    std::mutex listenerMutex_;
    std::function<void(const HotplugEvent&)> listener_;
    // Bumped by every unplug of a link: handles from before see a new number.
    std::array<std::atomic<unsigned>, 2> generation_{};
    std::array<std::atomic<bool>, 2> denied_{};
    static std::size_t slotOf(LinkKind link) { return link == LinkKind::Receiver ? 1 : 0; }
};

}  // namespace vantor::sim
