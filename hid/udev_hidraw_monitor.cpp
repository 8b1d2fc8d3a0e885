/*
 * Watches the udev netlink socket for hidraw device nodes and turns each add or remove into a
 * HotplugEvent handed to the listener on the monitor's own thread. The constructor creates the
 * udev context, the monitor and its hidraw filter, and starts the thread only when every step
 * succeeds, so any failure leaves running() false. The destructor requests a stop and joins before
 * it releases the monitor and the context, because run() reads monitor_ until it returns.
 */
#include "hid/udev_hidraw_monitor.h"

#include <libudev.h>

#include <cstring>

#include "app/thread_name.h"

namespace vantor {

UdevHidrawMonitor::UdevHidrawMonitor(std::function<void(const HotplugEvent&)> listener)
    : listener_(std::move(listener)) {
    udev_ = udev_new();
    if (udev_ == nullptr)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        return;
    }
    // Started last, once the filter is set and receiving is enabled, so run() never works on a
    // half-built monitor.
    thread_ = std::thread([this] { run(); });
    nameThread(thread_, "udev-monitor");
}

UdevHidrawMonitor::~UdevHidrawMonitor() {
    stop_.request();
    if (thread_.joinable())
        thread_.join();
    if (monitor_ != nullptr)
        udev_monitor_unref(monitor_);
    if (udev_ != nullptr)
        udev_unref(udev_);
}

void UdevHidrawMonitor::run() {
    // The thread sleeps until udev has an event or the monitor is destroyed.
    const int fd = udev_monitor_get_fd(monitor_);
    while (waitReadable(fd, stop_)) {
        udev_device* dev = udev_monitor_receive_device(monitor_);
        if (dev == nullptr)
            continue;
        const char* action = udev_device_get_action(dev);
        const char* node = udev_device_get_devnode(dev);
        // Events without a device node, and actions other than add and remove (such as change),
        // produce no event but are still released below.
        if (action != nullptr && node != nullptr) {
            HotplugEvent event;
            event.path = node;
            if (std::strcmp(action, "add") == 0) {
                event.kind = HotplugKind::Arrival;
                listener_(event);
            } else if (std::strcmp(action, "remove") == 0) {
                event.kind = HotplugKind::Removal;
                listener_(event);
            }
        }
        udev_device_unref(dev);
    }
}

}  // namespace vantor
