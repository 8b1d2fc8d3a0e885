// How the virtual mouse and any other simulated HID devices appear in a HID
// enumeration: one entry per top-level collection, the way the Windows HID
// stack lists them, declared as data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/feature_transport.h"
#include "device/hid_backend.h"

namespace vantor::sim {

struct SimCollection {
    std::string name;  // what the collection is, for paths and dumps
    std::uint16_t inputReportLength = 0;
    std::uint16_t featureReportLength = 0;
    friend bool operator==(const SimCollection&, const SimCollection&) = default;
};

struct SimHidDevice {
    std::string name;  // unique among the present devices; part of each path
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::vector<SimCollection> collections;
};

// The mouse as one product shows it: pointer, keyboard and consumer
// collections, then the 33-byte vendor input and feature collections.
SimHidDevice mouseDevice(LinkKind link);
// A plain keyboard of another vendor, for arrivals that must not disturb the
// mouse's connection.
SimHidDevice foreignKeyboard(std::string name);

// Path of collection `index` of `device`: "sim:NAME/INDEX".
std::string collectionPath(const SimHidDevice& device, std::size_t index);

// Every collection of the devices, in the order given, numbered from 0.
std::vector<HidInterfaceInfo> listInterfaces(const std::vector<const SimHidDevice*>& devices);

}  // namespace vantor::sim
