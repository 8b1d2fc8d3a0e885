/*
 * Presents the virtual mouse through the HID backend interface. open() finds the path among the
 * mouse's interfaces, classifies it as cable, receiver or foreign by vendor and product id, and
 * returns a SimHandle tied to that link. A mouse handle records its link's generation when opened;
 * unplug bumps the generation before detaching, so the handle stays dead even after a replug.
 * Plugging and unplugging change the mouse first, then call the hotplug listener, which is copied
 * under a mutex and called outside it.
 */
#include "sim/sim_hid_backend.h"

#include <algorithm>

#include "device/mouse_ids.h"

namespace vantor::sim {

namespace {

// A handle on one collection of one simulated device.
class SimHandle : public HidDevice {
public:
    // Foreign handles get a null generation pointer and 0; usable() never reads the generation for
    // them.
    SimHandle(VirtualMouse& mouse, HidInterfaceInfo info, LinkKind link,
              const std::atomic<unsigned>* generation)
        : mouse_(mouse),
          info_(std::move(info)),
          link_(link),
          generation_(generation),
          openedAt_(generation ? generation->load() : 0) {}

    std::uint16_t vendor() const override { return info_.vendor; }
    std::uint16_t product() const override { return info_.product; }

    // A dead handle, a collection without feature reports, or any length other than
    // kFeatureReportSize is refused. The bytes are copied into a fixed-size report, so the mouse
    // never reads the caller's buffer directly.
    bool sendFeatureReport(const std::uint8_t* data, std::size_t length) override {
        if (!usable() || info_.featureReportLength == 0 || length != kFeatureReportSize) {
            return false;
        }
        FeatureReport report{};
        std::copy_n(data, kFeatureReportSize, report.begin());
        return mouse_.sendFeatureOn(link_, report);
    }

    // The caller's buffer supplies the request bytes, such as the report id, and is overwritten
    // only when the mouse answers; on failure it is left as it was.
    bool getFeatureReport(std::uint8_t* data, std::size_t length) override {
        if (!usable() || info_.featureReportLength == 0 || length != kFeatureReportSize) {
            return false;
        }
        FeatureReport report{};
        std::copy_n(data, kFeatureReportSize, report.begin());
        if (!mouse_.getFeatureOn(link_, report))
            return false;
        std::copy_n(report.begin(), kFeatureReportSize, data);
        return true;
    }

    // Returns -1 once the handle is dead or the link is gone, 0 when nothing arrived (timeout or
    // stop), and otherwise the number of bytes copied, cut down to the caller's length.
    int readInputReport(std::uint8_t* data, std::size_t length, StopSignal& stop) override {
        if (!usable())
            return -1;
        if (link_ == LinkKind::None || info_.inputReportLength != kFeatureReportSize) {
            // A collection that never reports: a read sleeps until it is stopped.
            waitReadable(-1, stop);
            return 0;
        }
        FeatureReport report{};
        switch (mouse_.readInput(link_, report, stop)) {
            case InputRead::Timeout:
            case InputRead::Stopped:
                return 0;
            case InputRead::Detached:
                return -1;
            case InputRead::Report:
                break;
        }
        // An unplug can happen while readInput blocks, so the check is repeated and a report
        // arriving on a dead handle is dropped.
        if (!usable())
            return -1;
        const std::size_t n = std::min(length, kFeatureReportSize);
        std::copy_n(report.begin(), n, data);
        return static_cast<int>(n);
    }

private:
    // Checking both the generation and the attachment catches a handle whose link was unplugged
    // and then plugged again, which attached() alone would miss.
    bool usable() const {
        if (link_ == LinkKind::None)
            return true;
        return generation_->load() == openedAt_ && mouse_.attached(link_);
    }

    VirtualMouse& mouse_;
    HidInterfaceInfo info_;
    LinkKind link_;  // None for another vendor's device
    const std::atomic<unsigned>* generation_;
    unsigned openedAt_;
};

}  // namespace

std::unique_ptr<HidDevice> SimHidBackend::open(const std::string& path, HidOpenError* error) {
    const auto list = mouse_.interfaces();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const HidInterfaceInfo& i) { return i.path == path; });
    if (it == list.end()) {
        if (error)
            *error = HidOpenError::NotFound;
        return nullptr;
    }
    LinkKind link = LinkKind::None;
    if (it->vendor == kMouseVendorId) {
        if (it->product == kCableProductId)
            link = LinkKind::Cable;
        if (it->product == kReceiverProductId)
            link = LinkKind::Receiver;
    }
    // Denial applies only to the mouse's own links; foreign devices always open.
    if (link != LinkKind::None && denied_[slotOf(link)]) {
        if (error)
            *error = HidOpenError::PermissionDenied;
        return nullptr;
    }
    if (error)
        *error = HidOpenError::None;
    return std::make_unique<SimHandle>(
        mouse_, *it, link, link == LinkKind::None ? nullptr : &generation_[slotOf(link)]);
}

bool SimHidBackend::watchHotplug(std::function<void(const HotplugEvent&)> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
    return true;
}

// The listener is called without the lock held, so a listener may call watchHotplug itself without
// deadlocking on the non-recursive mutex.
void SimHidBackend::notify(HotplugKind kind, const std::string& path) {
    std::function<void(const HotplugEvent&)> listener;
    {
        std::lock_guard lock(listenerMutex_);
        listener = listener_;
    }
    if (listener)
        listener(HotplugEvent{kind, path});
}

// Already-attached links are skipped, so repeated plugs send no duplicate arrival events.
void SimHidBackend::plug(LinkKind link) {
    if (link == LinkKind::None || mouse_.attached(link))
        return;
    mouse_.attach(link);
    notify(HotplugKind::Arrival, collectionPath(mouseDevice(link), 0));
}

void SimHidBackend::unplug(LinkKind link) {
    if (link == LinkKind::None || !mouse_.attached(link))
        return;
    // The generation is bumped before detaching, so handles fail usable() from this point on, even
    // before the mouse reports the link gone.
    ++generation_[slotOf(link)];
    mouse_.detach(link);
    notify(HotplugKind::Removal, collectionPath(mouseDevice(link), 0));
}

bool SimHidBackend::plugForeign(SimHidDevice device) {
    const std::string path = collectionPath(device, 0);
    if (!mouse_.addForeignDevice(std::move(device)))
        return false;
    notify(HotplugKind::Arrival, path);
    return true;
}

bool SimHidBackend::unplugForeign(const std::string& name) {
    if (!mouse_.removeForeignDevice(name))
        return false;
    // The path is built from the name alone, because the device has already been removed; it names
    // collection 0, as the arrival path in plugForeign does.
    notify(HotplugKind::Removal, "sim:" + name + "/0");
    return true;
}

}  // namespace vantor::sim
