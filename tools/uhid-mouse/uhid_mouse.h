// UhidMouse: the virtual mouse's firmware behind /dev/uhid. Each product that
// is plugged in becomes the kernel HID devices of its layout; feature reports
// that reach the mouse's feature interface are answered by the same firmware
// the in-process virtual mouse runs, input reports of its own buttons go out
// on the input interface, and every frame is written to the log. Any report
// that reaches another interface (the boot mouse, another vendor's device) is
// refused and logged, so a test can see a write that went astray.
//
// Single-threaded: the caller's loop polls fds() and calls handle() for each
// readable one.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/sim_hid_backend.h"
#include "sim/virtual_mouse.h"
#include "tools/uhid-mouse/uhid_device.h"

namespace vantor::uhid {

class UhidMouse {
public:
    // Makes the kernel device of one interface: UhidDevice::create, or a
    // stand-in for the kernel in tests.
    using DeviceFactory =
        std::function<std::unique_ptr<UhidDevice>(const UhidInterface&, std::string& error)>;

    // `log` receives one line per event; it is flushed after each.
    UhidMouse(Layout layout, std::FILE* log, DeviceFactory factory = {});
    ~UhidMouse();

    // Creates another vendor's device, "foreign/NAME".
    bool addForeignDecoy(const std::string& name, std::string& error);

    sim::SimHidBackend& backend() { return backend_; }
    sim::VirtualMouse& mouse() { return mouse_; }

    // One line in the log, e.g. a marker from the control channel.
    void note(const std::string& text);

    std::vector<int> fds() const;
    // Reads and answers one event of the device behind `fd`.
    void handle(int fd);
    // Sends the input reports the mouse's buttons queued since the last call.
    void forwardInput();
    // False once a kernel device could not be created (the log says why).
    bool healthy() const { return healthy_; }

private:
    void plugProduct(LinkKind link);
    void unplugProduct(LinkKind link);
    void answerGet(UhidDevice& device, const uhid_get_report_req& request);
    void answerSet(UhidDevice& device, const uhid_set_report_req& request);
    void logFrame(const char* what, const UhidDevice& device, const std::uint8_t* data,
                  std::size_t size, const std::string& tail = {});
    UhidDevice* inputInterface(LinkKind link);

    Layout layout_;
    std::FILE* log_;
    DeviceFactory factory_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // A short log: the mouse's own log is only read for the faults of the
    // frame just received.
    sim::VirtualMouse mouse_;
    sim::SimHidBackend backend_{mouse_};
    std::vector<std::unique_ptr<UhidDevice>> devices_;
    bool healthy_ = true;
};

}  // namespace vantor::uhid
