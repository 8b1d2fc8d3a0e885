/*
 * Wraps one open /dev/uhid descriptor as one virtual HID device. create opens the node, then
 * createOn sends UHID_CREATE2 with the interface's name, USB bus, vendor, product and report
 * descriptor. The destructor sends UHID_DESTROY and closes the descriptor. Every outgoing event,
 * whether input, a get-report reply or a set-report reply, goes through write on a zeroed
 * uhid_event, and readEvent takes the kernel's events from the same descriptor.
 */
#include "tools/uhid-mouse/uhid_device.h"

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantor::uhid {

std::unique_ptr<UhidDevice> UhidDevice::create(const UhidInterface& interface, std::string& error) {
    const int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open /dev/uhid: ") + std::strerror(errno) +
                " (is the uhid module loaded, and are you root?)";
        return nullptr;
    }
    // Once open succeeds, the descriptor goes to createOn, and the device built there closes it.
    return createOn(fd, interface, error);
}

std::unique_ptr<UhidDevice> UhidDevice::createOn(int fd, const UhidInterface& interface,
                                                 std::string& error) {
    // The device is built before the size check, so on an early null return the unique_ptr runs
    // the destructor, which writes UHID_DESTROY and closes fd.
    std::unique_ptr<UhidDevice> device(new UhidDevice(fd, interface));
    // The descriptor must fit rd_data, whose capacity is HID_MAX_DESCRIPTOR_SIZE bytes, before its
    // size is narrowed to rd_size's 16 bits.
    if (interface.descriptor.size() > HID_MAX_DESCRIPTOR_SIZE) {
        error = interface.name + ": report descriptor too long";
        return nullptr;
    }
    uhid_event event{};
    event.type = UHID_CREATE2;
    auto& c = event.u.create2;
    // snprintf truncates a name too long for the fixed name and phys fields and always terminates
    // it.
    std::snprintf(reinterpret_cast<char*>(c.name), sizeof c.name, "vantor-uhid %s",
                  interface.name.c_str());
    std::snprintf(reinterpret_cast<char*>(c.phys), sizeof c.phys, "vantor-uhid/%s",
                  interface.name.c_str());
    c.rd_size = static_cast<std::uint16_t>(interface.descriptor.size());
    c.bus = BUS_USB;
    c.vendor = interface.vendor;
    c.product = interface.product;
    std::copy(interface.descriptor.begin(), interface.descriptor.end(), c.rd_data);
    if (!device->write(event)) {
        error = interface.name + ": UHID_CREATE2 failed: " + std::strerror(errno);
        return nullptr;
    }
    return device;
}

UhidDevice::~UhidDevice() {
    uhid_event event{};
    event.type = UHID_DESTROY;
    write(event);
    ::close(fd_);
}

bool UhidDevice::write(const uhid_event& event) {
    const ssize_t n = ::write(fd_, &event, sizeof event);
    // A short write counts as failure, since the kernel needs the whole event.
    return n == static_cast<ssize_t>(sizeof event);
}

bool UhidDevice::readEvent(uhid_event& event) {
    const ssize_t n = ::read(fd_, &event, sizeof event);
    return n > 0;
}

bool UhidDevice::sendInput(const std::uint8_t* data, std::size_t size) {
    uhid_event event{};
    event.type = UHID_INPUT2;
    // Input longer than UHID_DATA_MAX bytes is cut to that length without an error.
    event.u.input2.size = static_cast<std::uint16_t>(std::min<std::size_t>(size, UHID_DATA_MAX));
    std::memcpy(event.u.input2.data, data, event.u.input2.size);
    return write(event);
}

bool UhidDevice::replyGetReport(std::uint32_t id, std::uint16_t err, const std::uint8_t* data,
                                std::size_t size) {
    uhid_event event{};
    event.type = UHID_GET_REPORT_REPLY;
    event.u.get_report_reply.id = id;
    event.u.get_report_reply.err = err;
    event.u.get_report_reply.size =
        static_cast<std::uint16_t>(std::min<std::size_t>(size, UHID_DATA_MAX));
    // A zero-size reply copies nothing, so data is never read then.
    if (size > 0)
        std::memcpy(event.u.get_report_reply.data, data, event.u.get_report_reply.size);
    return write(event);
}

bool UhidDevice::replySetReport(std::uint32_t id, std::uint16_t err) {
    uhid_event event{};
    event.type = UHID_SET_REPORT_REPLY;
    event.u.set_report_reply.id = id;
    event.u.set_report_reply.err = err;
    return write(event);
}

}  // namespace vantor::uhid
