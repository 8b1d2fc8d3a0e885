// UhidDevice: one interface of a simulated USB device, made real through the
// kernel's /dev/uhid. The kernel's HID core then binds hid-generic to it and
// makes a hidraw node, exactly as for a plugged-in device. Closing the object
// destroys the kernel device (the node disappears, open handles fail).
#pragma once

#include <linux/uhid.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/uhid-mouse/uhid_layouts.h"

namespace vantor::uhid {

class UhidDevice {
public:
    // Opens the kernel's /dev/uhid and creates the device; null with `error`
    // saying why.
    static std::unique_ptr<UhidDevice> create(const UhidInterface& interface, std::string& error);
    // Creates the device on an open descriptor, which the object then owns
    // (for tests: one end of a socket pair standing in for the kernel).
    static std::unique_ptr<UhidDevice> createOn(int fd, const UhidInterface& interface,
                                                std::string& error);
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    int fd() const { return fd_; }
    const UhidInterface& interface() const { return interface_; }

    // One event from the kernel; false when none could be read.
    bool readEvent(uhid_event& event);
    // An input report, report id in byte 0.
    bool sendInput(const std::uint8_t* data, std::size_t size);
    bool replyGetReport(std::uint32_t id, std::uint16_t err, const std::uint8_t* data,
                        std::size_t size);
    bool replySetReport(std::uint32_t id, std::uint16_t err);

private:
    UhidDevice(int fd, UhidInterface interface) : fd_(fd), interface_(std::move(interface)) {}
    bool write(const uhid_event& event);

    int fd_;
    UhidInterface interface_;
};

}  // namespace vantor::uhid
