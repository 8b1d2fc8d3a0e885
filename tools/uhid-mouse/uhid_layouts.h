// How the uhid mouse groups its collections into USB interfaces. The mouse's
// description fixes the collections (a 33-byte input report 5 and a 33-byte
// feature report 0x0C) but not the interfaces that carry them, so the uhid
// mouse can show each product in several ways; each interface becomes one
// kernel HID device and one hidraw node.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/feature_transport.h"

namespace vantor::uhid {

enum class Layout {
    Split,     // input and feature collections in two interfaces
    Combined,  // both collections in one interface, told apart by report id
    Boot,      // a plain boot-mouse interface first, then the combined one
};

struct UhidInterface {
    std::string name;  // "cable/input", unique among the devices present
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    LinkKind link = LinkKind::None;  // None: not the mouse's vendor interface
    bool carriesInput = false;       // the mouse's input report 5 goes out here
    bool carriesFeature = false;     // feature report 0x0C is answered here
    std::vector<std::uint8_t> descriptor;
};

std::optional<Layout> parseLayout(std::string_view text);
std::string_view layoutName(Layout layout);

// The interfaces of one product of the mouse, in the order they are created.
std::vector<UhidInterface> productInterfaces(LinkKind link, Layout layout);

// Another vendor's device with collections of exactly the mouse's lengths and
// report ids, named "foreign/NAME": a program that ignores the vendor would
// pick it.
UhidInterface foreignDecoy(const std::string& name);

}  // namespace vantor::uhid
