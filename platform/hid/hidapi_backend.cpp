#include "platform/hid/hidapi_backend.h"

#include <fcntl.h>
#include <hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/hid/sysfs_hidraw_enumerator.h"
#include "platform/hid/udev_hidraw_monitor.h"

namespace vantor {

namespace {

// hid_init is not thread-safe and must run once before any other call.
void initHidapiOnce() {
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

class HidapiDevice : public HidDevice {
public:
    HidapiDevice(hid_device* handle, std::uint16_t vendor, std::uint16_t product)
        : handle_(handle), vendor_(vendor), product_(product) {}
    ~HidapiDevice() override { hid_close(handle_); }

    std::uint16_t vendor() const override { return vendor_; }
    std::uint16_t product() const override { return product_; }

    bool sendFeatureReport(const std::uint8_t* data, std::size_t length) override {
        return hid_send_feature_report(handle_, data, length) >= 0;
    }
    bool getFeatureReport(std::uint8_t* data, std::size_t length) override {
        return hid_get_feature_report(handle_, data, length) >= 0;
    }
    int readInputReport(std::uint8_t* data, std::size_t length, int timeoutMs) override {
        return hid_read_timeout(handle_, data, length, timeoutMs);
    }

private:
    hid_device* handle_;  // owned; closed with the object
    std::uint16_t vendor_;
    std::uint16_t product_;
};

}  // namespace

HidapiBackend::HidapiBackend(std::filesystem::path sysRoot, std::filesystem::path devRoot)
    : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot)) {
    initHidapiOnce();
}

HidapiBackend::~HidapiBackend() = default;

std::vector<HidInterfaceInfo> HidapiBackend::enumerate() {
    return enumerateHidraw(sysRoot_, devRoot_).interfaces;
}

std::unique_ptr<HidDevice> HidapiBackend::open(const std::string& path, HidOpenError* error) {
    auto fail = [&](HidOpenError e) -> std::unique_ptr<HidDevice> {
        if (error)
            *error = e;
        return nullptr;
    };
    // hidapi does not say why an open failed; ask the node itself so the
    // program can tell a missing device from one the user may not open.
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
        if (errno == EACCES || errno == EPERM)
            return fail(HidOpenError::PermissionDenied);
        if (errno == ENOENT)
            return fail(HidOpenError::NotFound);
        return fail(HidOpenError::Other);
    }
    // hidapi 0.13 frees garbage when the node is not a hidraw device, so the
    // node is asked first; the same call gives the vendor and product.
    std::uint16_t vendor = 0, product = 0;
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
            return fail(HidOpenError::Other);
        }
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return fail(errno == EACCES || errno == EPERM ? HidOpenError::PermissionDenied
                                                          : HidOpenError::Other);
        }
        hidraw_devinfo info{};
        const bool isHidraw = ::ioctl(fd, HIDIOCGRAWINFO, &info) == 0;
        ::close(fd);
        if (!isHidraw)
            return fail(HidOpenError::Other);
        vendor = static_cast<std::uint16_t>(info.vendor);
        product = static_cast<std::uint16_t>(info.product);
    }
    hid_device* handle = hid_open_path(path.c_str());
    if (handle == nullptr)
        return fail(HidOpenError::Other);
    if (error)
        *error = HidOpenError::None;
    return std::make_unique<HidapiDevice>(handle, vendor, product);
}

bool HidapiBackend::watchHotplug(std::function<void(const HotplugEvent&)> listener) {
    monitor_.reset();
    if (!listener)
        return true;
    monitor_ = std::make_unique<UdevHidrawMonitor>(std::move(listener));
    if (!monitor_->running()) {
        monitor_.reset();
        return false;
    }
    return true;
}

}  // namespace vantor
