#include "hid/hidapi_backend.h"

#include <fcntl.h>
#include <hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "hid/sysfs_hidraw_enumerator.h"
#include "hid/udev_hidraw_monitor.h"

namespace vantor {

namespace {

// hid_init is not thread-safe and must run once before any other call.
void initHidapiOnce() {
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

class HidapiDevice : public HidDevice {
public:
    HidapiDevice(hid_device* handle, int readFd, std::uint16_t vendor, std::uint16_t product)
        : handle_(handle), readFd_(readFd), vendor_(vendor), product_(product) {}
    ~HidapiDevice() override {
        hid_close(handle_);
        ::close(readFd_);
    }

    std::uint16_t vendor() const override { return vendor_; }
    std::uint16_t product() const override { return product_; }

    bool sendFeatureReport(const std::uint8_t* data, std::size_t length) override {
        return hid_send_feature_report(handle_, data, length) >= 0;
    }
    bool getFeatureReport(std::uint8_t* data, std::size_t length) override {
        return hid_get_feature_report(handle_, data, length) >= 0;
    }
    int readInputReport(std::uint8_t* data, std::size_t length, StopSignal& stop) override {
        // hidapi only waits with a timeout and does not give out its node, so
        // reports are read from a descriptor of our own: the thread sleeps in
        // poll() until a report or the stop signal comes.
        for (;;) {
            if (!waitReadable(readFd_, stop))
                return 0;
            const ssize_t n = ::read(readFd_, data, length);
            if (n >= 0)
                return static_cast<int>(n);
            if (errno != EAGAIN && errno != EINTR)
                return -1;
        }
    }

private:
    hid_device* handle_;  // owned; closed with the object
    int readFd_;          // the same node, non-blocking, for input reports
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
    // node is asked first; the same call gives the vendor and product, and the
    // descriptor stays open for the input reports.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return fail(HidOpenError::Other);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fail(errno == EACCES || errno == EPERM ? HidOpenError::PermissionDenied
                                                      : HidOpenError::Other);
    }
    hidraw_devinfo info{};
    hid_device* handle = nullptr;
    if (::ioctl(fd, HIDIOCGRAWINFO, &info) != 0 ||
        (handle = hid_open_path(path.c_str())) == nullptr) {
        ::close(fd);
        return fail(HidOpenError::Other);
    }
    if (error)
        *error = HidOpenError::None;
    return std::make_unique<HidapiDevice>(handle, fd, static_cast<std::uint16_t>(info.vendor),
                                          static_cast<std::uint16_t>(info.product));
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
