// HidapiBackend: the HID backend of a Linux desktop. Enumeration walks the
// hidraw nodes of sysfs and parses their report descriptors (hidapi does not
// expose them); opening, feature reports and reads go through hidapi's hidraw
// implementation; arrivals and removals come from a udev monitor.
#pragma once

#include <filesystem>
#include <memory>

#include "device/hid_backend.h"

namespace vantor {

class UdevHidrawMonitor;

class HidapiBackend : public HidBackend {
public:
    explicit HidapiBackend(std::filesystem::path sysRoot = "/sys",
                           std::filesystem::path devRoot = "/dev");
    ~HidapiBackend() override;

    std::vector<HidInterfaceInfo> enumerate() override;
    std::unique_ptr<HidDevice> open(const std::string& path, HidOpenError* error) override;
    bool watchHotplug(std::function<void(const HotplugEvent&)> listener) override;

private:
    std::filesystem::path sysRoot_;
    std::filesystem::path devRoot_;
    std::unique_ptr<UdevHidrawMonitor> monitor_;
};

}  // namespace vantor
