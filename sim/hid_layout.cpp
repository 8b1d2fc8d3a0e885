/*
 * Describes simulated HID devices as data and flattens them into the interface list an enumeration
 * returns: one HidInterfaceInfo per collection. Paths join the device name with the collection's
 * index inside that device. memberIndex counts across all devices in the order given.
 */
#include "sim/hid_layout.h"

#include "device/mouse_ids.h"

namespace vantor::sim {

namespace {

// Lengths include the report id byte.
const std::vector<SimCollection> kMouseCollections{
    {"pointer", 8, 0},
    {"keyboard", 9, 0},
    {"consumer", 3, 0},
    {"vendor-input", kMouseReportLength, 0},
    {"vendor-feature", 0, kMouseReportLength},
};

constexpr std::uint16_t kForeignVendor = 0x046D;
constexpr std::uint16_t kForeignKeyboardProduct = 0xC31C;

}  // namespace

SimHidDevice mouseDevice(LinkKind link) {
    // Any link other than Receiver, None included, shows as the cable product.
    const bool cable = link != LinkKind::Receiver;
    return SimHidDevice{cable ? "cable" : "receiver", kMouseVendorId,
                        cable ? kCableProductId : kReceiverProductId, kMouseCollections};
}

SimHidDevice foreignKeyboard(std::string name) {
    // The keyboard collection has a 2-byte feature report, and there are no vendor collections.
    return SimHidDevice{std::move(name),
                        kForeignVendor,
                        kForeignKeyboardProduct,
                        {{"keyboard", 9, 2}, {"consumer", 3, 0}}};
}

std::string collectionPath(const SimHidDevice& device, std::size_t index) {
    return "sim:" + device.name + "/" + std::to_string(index);
}

std::vector<HidInterfaceInfo> listInterfaces(const std::vector<const SimHidDevice*>& devices) {
    std::vector<HidInterfaceInfo> list;
    for (const SimHidDevice* device : devices) {
        for (std::size_t i = 0; i < device->collections.size(); ++i) {
            const SimCollection& c = device->collections[i];
            HidInterfaceInfo info;
            // Numbered across the whole list: a second device's first collection follows the first
            // device's last.
            info.memberIndex = static_cast<int>(list.size());
            // The path index restarts at 0 for each device.
            info.path = collectionPath(*device, i);
            info.vendor = device->vendor;
            info.product = device->product;
            info.inputReportLength = c.inputReportLength;
            info.featureReportLength = c.featureReportLength;
            list.push_back(std::move(info));
        }
    }
    return list;
}

}  // namespace vantor::sim
