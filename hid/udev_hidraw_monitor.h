// UdevHidrawMonitor: a thread that listens to udev for hidraw nodes coming and
// going and hands each event to a listener (on the monitor's thread).
#pragma once

#include <functional>
#include <thread>

#include "app/stop_signal.h"
#include "device/hid_backend.h"

struct udev;
struct udev_monitor;

namespace vantor {

class UdevHidrawMonitor {
public:
    explicit UdevHidrawMonitor(std::function<void(const HotplugEvent&)> listener);
    ~UdevHidrawMonitor();  // stops and joins the thread
    UdevHidrawMonitor(const UdevHidrawMonitor&) = delete;
    UdevHidrawMonitor& operator=(const UdevHidrawMonitor&) = delete;

    // False when udev could not be reached (no netlink socket in a sandbox...).
    bool running() const { return thread_.joinable(); }

private:
    void run();

    std::function<void(const HotplugEvent&)> listener_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    StopSignal stop_;
    std::thread thread_;
};

}  // namespace vantor
