/*
 * Runs the device scan on a thread of its own, hands its result to `scanned` first, then queues a
 * status query only when a device was found; the destructor joins it.
 */
#include "session/monitor/start_scan.h"

#include "app/thread_name.h"

namespace vantor {

StartScan::StartScan(DeviceLink& link, DeviceProtocol& protocol, Scanned scanned) {
    thread_ = std::thread([&link, &protocol, scanned = std::move(scanned)] {
        const ScanResult found = link.ScanDevices();
        if (scanned)
            scanned(found);
        if (found.deviceFound)
            protocol.QueryStatus();
    });
    nameThread(thread_, "device-start");
}

StartScan::~StartScan() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace vantor
