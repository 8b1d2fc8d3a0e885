/*
 * Ties the kernel's uhid devices to the in-process virtual mouse and its simulated backend. The
 * constructor registers a hotplug watcher, so plugging a product creates one kernel device per
 * interface of the layout through the factory, and unplugging destroys them by name prefix.
 * handle() finds the device behind a readable descriptor and dispatches its event: get and set
 * feature reports reach the firmware only on an interface marked as carrying the feature.
 * forwardInput() drains the mouse's queued input reports onto each link's input interface.
 */
#include "tools/uhid-mouse/uhid_mouse.h"

#include <algorithm>
#include <cerrno>

#include "device/protocol_constants.h"

namespace vantor::uhid {

namespace {

// rfind with position 0 is a starts-with test: "sim:cable/0" gives Cable, and any other path gives
// None, which the hotplug watcher ignores.
LinkKind linkOfPath(const std::string& path) {
    // The virtual mouse names its products' collections "sim:cable/N" and
    // "sim:receiver/N" (sim/hid_layout.h).
    if (path.rfind("sim:cable/", 0) == 0)
        return LinkKind::Cable;
    if (path.rfind("sim:receiver/", 0) == 0)
        return LinkKind::Receiver;
    return LinkKind::None;
}

// Each byte becomes a space and two uppercase digits, so {0x05, 0x1A} gives " 05 1A" and an empty
// span gives "". The leading space lets logFrame append the result straight after the interface
// name.
std::string hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += ' ';
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 0x0F];
    }
    return out;
}

sim::VirtualMouse::Options shortLog() {
    sim::VirtualMouse::Options options;
    options.logCapacity = 4;
    return options;
}

}  // namespace

// An empty std::function converts to false, so a default-constructed factory falls back to
// UhidDevice::create. backend_ is declared after mouse_, so the mouse it is built on already
// exists.
UhidMouse::UhidMouse(Layout layout, std::FILE* log, DeviceFactory factory)
    : layout_(layout),
      log_(log),
      factory_(factory ? std::move(factory)
                       : [](const UhidInterface& i,
                            std::string& error) { return UhidDevice::create(i, error); }),
      mouse_(shortLog()) {
    // Plugging a product through the backend is what makes its kernel
    // devices, so the control channel's plug and unplug reach the kernel.
    backend_.watchHotplug([this](const HotplugEvent& event) {
        const LinkKind link = linkOfPath(event.path);
        if (link == LinkKind::None)
            return;
        // Any event other than an arrival is treated as a departure.
        if (event.kind == HotplugKind::Arrival)
            plugProduct(link);
        else
            unplugProduct(link);
    });
}

// The hotplug callback captures this; replacing it with an empty one keeps the backend from
// calling into this object while its members are being destroyed.
UhidMouse::~UhidMouse() {
    backend_.watchHotplug({});
}

// A failure here leaves healthy_ untouched, unlike plugProduct; the caller gets the factory's
// message in `error`.
bool UhidMouse::addForeignDecoy(const std::string& name, std::string& error) {
    auto device = factory_(foreignDecoy(name), error);
    if (!device)
        return false;
    note("create " + device->interface().name);
    devices_.push_back(std::move(device));
    return true;
}

// Time since construction in microseconds, printed as milliseconds with a three-digit fraction:
// 12345 us gives "12.345 text". The flush makes each line visible to a reader of the file at once.
void UhidMouse::note(const std::string& text) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start_)
                        .count();
    std::fprintf(log_, "%lld.%03lld %s\n", static_cast<long long>(us / 1000),
                 static_cast<long long>(us % 1000), text.c_str());
    std::fflush(log_);
}

void UhidMouse::logFrame(const char* what, const UhidDevice& device, const std::uint8_t* data,
                         std::size_t size, const std::string& tail) {
    note(std::string(what) + " " + device.interface().name + hex(data, size) + tail);
}

// A failed interface is logged and skipped, so the product's other interfaces are still created;
// healthy_ never returns to true.
void UhidMouse::plugProduct(LinkKind link) {
    for (const UhidInterface& interface : productInterfaces(link, layout_)) {
        std::string error;
        auto device = factory_(interface, error);
        if (!device) {
            note("error " + error);
            healthy_ = false;
            continue;
        }
        note("create " + interface.name);
        devices_.push_back(std::move(device));
    }
}

// Names from productInterfaces start with the link's name and a slash, e.g. "cable/input", so
// "foreign/..." decoys and the other link's devices are never matched. Erasing the unique_ptrs
// destroys the kernel devices.
void UhidMouse::unplugProduct(LinkKind link) {
    const std::string prefix = std::string(linkName(link)) + "/";
    // Partition, not remove_if: the devices to go must stay intact until
    // they are logged and destroyed.
    auto gone = std::stable_partition(devices_.begin(), devices_.end(), [&](const auto& d) {
        return d->interface().name.rfind(prefix, 0) != 0;
    });
    for (auto it = gone; it != devices_.end(); ++it)
        note("destroy " + (*it)->interface().name);
    devices_.erase(gone, devices_.end());
}

// Descriptors come in the order of devices_, which unplugProduct's stable partition keeps.
std::vector<int> UhidMouse::fds() const {
    std::vector<int> list;
    for (const auto& d : devices_)
        list.push_back(d->fd());
    return list;
}

void UhidMouse::handle(int fd) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [fd](const auto& d) { return d->fd() == fd; });
    // An unknown descriptor, e.g. one whose device an unplug destroyed after the poll, is ignored.
    if (it == devices_.end())
        return;
    UhidDevice& device = **it;
    uhid_event event{};
    if (!device.readEvent(event))
        return;
    switch (event.type) {
        case UHID_START:
        case UHID_STOP:
        case UHID_OPEN:
        case UHID_CLOSE: {
            // In linux/uhid.h UHID_START to UHID_CLOSE are 2 to 5, so the two empty entries pad
            // indices 0 and 1.
            static constexpr const char* kNames[] = {"", "", "start", "stop", "open", "close"};
            note(std::string(kNames[event.type]) + " " + device.interface().name);
            break;
        }
        case UHID_OUTPUT:
            // The mouse has no output reports: whoever writes one is wrong.
            logFrame("output", device, event.u.output.data, event.u.output.size, " !refused");
            break;
        case UHID_GET_REPORT:
            answerGet(device, event.u.get_report);
            break;
        case UHID_SET_REPORT:
            answerSet(device, event.u.set_report);
            break;
        default:
            break;
    }
}

// Byte 0 carries the requested report number into the firmware. A refusal logs only that one byte
// and replies EIO with no data, whether the interface, the report type or the firmware refused.
void UhidMouse::answerGet(UhidDevice& device, const uhid_get_report_req& request) {
    const UhidInterface& interface = device.interface();
    FeatureReport report{};
    report[0] = request.rnum;
    if (!interface.carriesFeature || request.rtype != UHID_FEATURE_REPORT ||
        !mouse_.getFeatureOn(interface.link, report)) {
        logFrame("get", device, &request.rnum, 1, " !refused");
        device.replyGetReport(request.id, EIO, nullptr, 0);
        return;
    }
    logFrame("get", device, report.data(), report.size());
    device.replyGetReport(request.id, 0, report.data(), report.size());
}

void UhidMouse::answerSet(UhidDevice& device, const uhid_set_report_req& request) {
    const UhidInterface& interface = device.interface();
    // Clamping to UHID_DATA_MAX keeps the refusal's log from reading past the event's data array;
    // only a frame of exactly kFeatureReportSize bytes is accepted.
    const std::size_t size = std::min<std::size_t>(request.size, UHID_DATA_MAX);
    if (!interface.carriesFeature || request.rtype != UHID_FEATURE_REPORT ||
        size != kFeatureReportSize) {
        logFrame("set", device, request.data, size, " !refused");
        device.replySetReport(request.id, EIO);
        return;
    }
    FeatureReport report{};
    std::copy_n(request.data, kFeatureReportSize, report.begin());
    const bool applied = mouse_.sendFeatureOn(interface.link, report);
    std::string faults;
    const auto log = mouse_.log();
    // The entry just added for this frame is the last one in the mouse's log; each violation kind
    // it records is appended to the log line as " !NAME".
    if (!log.empty()) {
        for (int k = 0; k < sim::kViolationKinds; ++k) {
            const auto v = static_cast<sim::Violation>(k);
            if (log.back().violations.has(v))
                faults += " !" + std::string(sim::violationName(v));
        }
    }
    logFrame("set", device, report.data(), report.size(), faults);
    // A frame the firmware did not apply is answered EIO, though its faults are still logged.
    device.replySetReport(request.id, applied ? 0 : EIO);
}

// The first device of this link that carries input; the boot interface and decoys have link None
// and never match.
UhidDevice* UhidMouse::inputInterface(LinkKind link) {
    for (const auto& d : devices_) {
        if (d->interface().link == link && d->interface().carriesInput)
            return d.get();
    }
    return nullptr;
}

// A zero timeout makes readInput return at once, so each link's queue is drained without blocking,
// and a link that is no longer attached is skipped.
void UhidMouse::forwardInput() {
    for (LinkKind link : {LinkKind::Cable, LinkKind::Receiver}) {
        FeatureReport report{};
        while (mouse_.attached(link) &&
               mouse_.readInput(link, report, std::chrono::milliseconds(0)) ==
                   sim::InputRead::Report) {
            UhidDevice* device = inputInterface(link);
            // Without an input interface for the link, the report just read is not sent and that
            // link's loop ends.
            if (device == nullptr)
                break;
            const bool sent = device->sendInput(report.data(), report.size());
            logFrame("input", *device, report.data(), report.size(), sent ? "" : " !failed");
        }
    }
}

}  // namespace vantor::uhid
