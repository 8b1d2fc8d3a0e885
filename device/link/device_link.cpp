#include "device/link/device_link.h"

#include "app/thread_name.h"
#include "device/mouse_ids.h"
#include "device/protocol_constants.h"

#include <utility>

namespace vantor {

namespace {

const HidInterfaceInfo* atIndex(const std::vector<HidInterfaceInfo>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

DeviceLink::DeviceLink(HidBackend& backend, InputHandler onInput)
    : backend_(backend), onInput_(std::move(onInput)) {
    cable_.productId = kCableProductId;
    cable_.kind = LinkKind::Cable;
    receiver_.productId = kReceiverProductId;
    receiver_.kind = LinkKind::Receiver;
}

DeviceLink::~DeviceLink() {
    shutdown();
}

void DeviceLink::probe(const std::vector<HidInterfaceInfo>& list, int index, ScanResult& result) {
    const HidInterfaceInfo* info = atIndex(list, index);
    if (info == nullptr || info->vendor != kMouseVendorId)
        return;
    Product* p = info->product == kCableProductId      ? &cable_
                 : info->product == kReceiverProductId ? &receiver_
                                                       : nullptr;
    if (p == nullptr)
        return;
    const bool isInput = info->inputReportLength == kMouseReportLength;
    const bool isFeature = !isInput && info->featureReportLength == kMouseReportLength;
    if (!isInput && !isFeature)
        return;
    // The probe opens the collection as the link will: one that cannot be
    // opened is not found, and a permission problem is remembered for the user.
    HidOpenError error = HidOpenError::None;
    if (!backend_.open(info->path, &error)) {
        if (error == HidOpenError::PermissionDenied) {
            result.accessDeniedPath = info->path;
            result.accessDeniedLink = p == &cable_ ? LinkKind::Cable : LinkKind::Receiver;
        }
        return;
    }
    (p == &cable_ ? result.cableFound : result.receiverFound) = true;
    (isInput ? p->inputIndex : p->featureIndex) = index;
}

ScanResult DeviceLink::ScanDevices() {
    ScanResult result;
    // One enumeration serves all probes: the list is the same for each.
    const std::vector<HidInterfaceInfo> list = backend_.enumerate();
    for (int i = 0; i <= kHighestMemberIndex; ++i)
        probe(list, i, result);
    result.deviceFound = result.cableFound || result.receiverFound;

    for (Product* p : {&cable_, &receiver_}) {
        const bool found = p == &cable_ ? result.cableFound : result.receiverFound;
        if (found) {
            startReader(*p, list);
            openFeatureHandle(*p, list);
        } else {
            closeFeatureHandle(*p);
        }
    }
    scan_ = result;
    return result;
}

void DeviceLink::openFeatureHandle(Product& p, const std::vector<HidInterfaceInfo>& list) {
    closeFeatureHandle(p);
    const HidInterfaceInfo* info = atIndex(list, p.featureIndex);
    if (info == nullptr)
        return;
    std::shared_ptr<HidDevice> handle = backend_.open(info->path, nullptr);
    // The index may now belong to another device: check who answered.
    if (!handle || handle->vendor() != kMouseVendorId || handle->product() != p.productId)
        return;
    std::lock_guard lock(mutex_);
    p.featureHandle = std::move(handle);
}

void DeviceLink::closeFeatureHandle(Product& p) {
    std::shared_ptr<HidDevice> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(p.featureHandle);
    }
    // A send in flight keeps its own reference; the handle closes after it.
}

void DeviceLink::startReader(Product& p, const std::vector<HidInterfaceInfo>& list) {
    if (inputStopped_)
        return;
    const HidInterfaceInfo* info = atIndex(list, p.inputIndex);
    {
        // At most one reader per product: the flag is claimed here, before
        // the thread exists, so two quick scans can never start two readers.
        std::lock_guard lock(mutex_);
        if (p.readerBusy) {
            // The reader may still hold the handle of a device that went away
            // and came back (its failed read not yet seen): it goes on with
            // this scan's collection instead of ending.
            p.nextInputPath = info != nullptr ? info->path : std::string();
            p.nextInputLength = info != nullptr ? info->inputReportLength : 0;
            return;
        }
        if (info == nullptr)
            return;
        p.readerBusy = true;
    }
    if (p.reader.joinable())
        p.reader.join();  // a reader that already ended
    p.readerStop.rearm();  // no reader waits on it now
    p.reader = std::thread(&DeviceLink::readerBody, this, std::ref(p), info->path,
                           std::size_t{info->inputReportLength});
    nameThread(p.reader, p.kind == LinkKind::Cable ? "reader-cable" : "reader-receiver");
}

void DeviceLink::readerBody(Product& p, std::string path, std::size_t length) {
    for (;;) {
        readUntilFailure(p, path, length);
        // Ending and a scan's check of the flag are one step apart under the
        // lock, so a scan either sees the reader gone or hands it its path.
        std::lock_guard lock(mutex_);
        if (p.readerStop.requested() || p.nextInputPath.empty()) {
            p.nextInputPath.clear();
            p.readerBusy = false;
            return;
        }
        path = std::exchange(p.nextInputPath, {});
        length = p.nextInputLength;
    }
}

void DeviceLink::readUntilFailure(Product& p, const std::string& path, std::size_t length) {
    std::unique_ptr<HidDevice> handle = backend_.open(path, nullptr);
    if (!handle || handle->vendor() != kMouseVendorId || handle->product() != p.productId)
        return;

    std::vector<std::uint8_t> buffer(std::max(length, kFeatureReportSize), 0xFF);
    buffer[0] = proto::kInputReportId;
    for (;;) {
        const int n = handle->readInputReport(buffer.data(), length, p.readerStop);
        if (n < 0)
            return;  // the device went away
        if (n == 0)
            return;  // stopped
        if (buffer[0] == proto::kInputReportId && buffer[1] == proto::kInputMouseChange &&
            onInput_) {
            FeatureReport report{};
            std::copy_n(buffer.begin(), kFeatureReportSize, report.begin());
            onInput_(p.kind, report);
        }
    }
}

std::shared_ptr<HidDevice> DeviceLink::writeHandle() const {
    std::lock_guard lock(mutex_);
    return cable_.featureHandle ? cable_.featureHandle : receiver_.featureHandle;
}

LinkKind DeviceLink::activeLink() const {
    std::lock_guard lock(mutex_);
    if (cable_.featureHandle)
        return LinkKind::Cable;
    if (receiver_.featureHandle)
        return LinkKind::Receiver;
    return LinkKind::None;
}

bool DeviceLink::sendFeature(const FeatureReport& report) {
    const auto handle = writeHandle();
    return handle && handle->sendFeatureReport(report.data(), report.size());
}

bool DeviceLink::getFeature(FeatureReport& report) {
    const auto handle = writeHandle();
    return handle && handle->getFeatureReport(report.data(), report.size());
}

bool DeviceLink::readerBusy(LinkKind product) const {
    return (product == LinkKind::Cable ? cable_ : receiver_).readerBusy;
}

bool DeviceLink::featureHandleOpen(LinkKind product) const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>((product == LinkKind::Cable ? cable_ : receiver_).featureHandle);
}

void DeviceLink::stopInput() {
    inputStopped_ = true;
    for (Product* p : {&cable_, &receiver_}) {
        p->readerStop.request();
        if (p->reader.joinable())
            p->reader.join();
    }
}

void DeviceLink::shutdown() {
    stopInput();
    for (Product* p : {&cable_, &receiver_})
        closeFeatureHandle(*p);
}

}  // namespace vantor
