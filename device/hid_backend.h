// HidBackend: what the device link needs from the operating system's HID
// stack and nothing more. One entry per top-level collection, listed the way
// the Windows HID stack lists them, so discovery runs unchanged on every
// platform: the Linux backend (hidraw through hidapi, sysfs, udev) and the
// virtual mouse both implement it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/stop_signal.h"

namespace vantor {

struct HidInterfaceInfo {
    int memberIndex = 0;  // position in the enumeration, 0-based
    std::string path;     // what open() takes
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    // Largest report of each kind in the collection, report-id byte included.
    std::uint16_t inputReportLength = 0;
    std::uint16_t featureReportLength = 0;
};

enum class HidOpenError { None, NotFound, PermissionDenied, Other };

// An open collection. Thread-compatible: one thread at a time per object (a
// reader thread owns its own handle; the writer thread owns the feature handle).
class HidDevice {
public:
    virtual ~HidDevice() = default;
    virtual std::uint16_t vendor() const = 0;
    virtual std::uint16_t product() const = 0;
    // Byte 0 is the report id. False when the device refused or went away.
    virtual bool sendFeatureReport(const std::uint8_t* data, std::size_t length) = 0;
    // Byte 0 holds the report id on entry. False on failure.
    virtual bool getFeatureReport(std::uint8_t* data, std::size_t length) = 0;
    // Sleeps until one input report arrives or `stop` is raised, without
    // waking in between. Returns the number of bytes read, 0 when stopped (a
    // raised signal wins over a waiting report), -1 when the device failed or
    // went away.
    virtual int readInputReport(std::uint8_t* data, std::size_t length, StopSignal& stop) = 0;
};

enum class HotplugKind { Arrival, Removal };

struct HotplugEvent {
    HotplugKind kind = HotplugKind::Arrival;
    std::string path;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // Every present collection, in a stable order, member indexes 0, 1, 2 ...
    virtual std::vector<HidInterfaceInfo> enumerate() = 0;
    virtual std::unique_ptr<HidDevice> open(const std::string& path, HidOpenError* error) = 0;
    // Arrival and removal events, delivered on a thread of the backend's
    // choosing: the host posts them to its own thread. An empty function stops
    // delivery. Returns false when the backend cannot watch for changes.
    virtual bool watchHotplug(std::function<void(const HotplugEvent&)> listener) = 0;
};

}  // namespace vantor
