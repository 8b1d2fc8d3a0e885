// Lists the hidraw nodes of a sysfs tree as HID collections: vendor and product
// from each node's uevent, report lengths from its report descriptor, one entry
// per top-level collection, ordered by node number then collection. The roots
// are parameters so tests run it on a tree they build.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "device/hid_backend.h"

namespace vantor {

struct SysfsEnumeration {
    std::vector<HidInterfaceInfo> interfaces;
    // One line per node that was skipped, saying why (unreadable descriptor...).
    std::vector<std::string> skipped;
};

SysfsEnumeration enumerateHidraw(const std::filesystem::path& sysRoot = "/sys",
                                 const std::filesystem::path& devRoot = "/dev");

}  // namespace vantor
