// StartScan: the start-up scan and status query on a thread of their own
// ("device-start"), begun as soon as the device session exists. The mouse
// answers a status query only after the protocol's 10 ms wait; begun before
// the main window is built, that wait passes while the window builds its
// controls instead of after, and the window shows (when the mouse answers)
// that much sooner.
//
// The frames are those of the window's own start, in the same order: the scan
// sends nothing, and the query goes out only when it found a device. The
// scan's result goes to `scanned` on the thread, before the query is queued,
// so whoever posts it on (the window's relay) has it ahead of the answer.
// Nothing else may use the link or the protocol until `scanned` was called.
#pragma once

#include <functional>
#include <thread>

#include "device/device_protocol.h"
#include "device/link/device_link.h"

namespace vantor {

class StartScan {
public:
    using Scanned = std::function<void(const ScanResult& found)>;

    StartScan(DeviceLink& link, DeviceProtocol& protocol, Scanned scanned);
    // Waits for the thread, which ends once the query is queued.
    ~StartScan();
    StartScan(const StartScan&) = delete;
    StartScan& operator=(const StartScan&) = delete;

private:
    std::thread thread_;
};

}  // namespace vantor
