#include "tools/uhid-mouse/uhid_layouts.h"

#include "device/mouse_ids.h"
#include "device/protocol_constants.h"

namespace vantor::uhid {

namespace {

using Bytes = std::vector<std::uint8_t>;

// 32 data bytes after the report id: 33 bytes on the wire.
constexpr std::uint8_t kDataBytes = kMouseReportLength - 1;

// A vendor-page application collection with one report of 32 bytes.
// `mainItem` is 0x81 (input) or 0xB1 (feature).
Bytes vendorCollection(std::uint8_t usage, std::uint8_t reportId, std::uint8_t mainItem) {
    return {
        0x06,     0x00,       0xFF,  // usage page (vendor 0xFF00)
        0x09,     usage,             // usage
        0xA1,     0x01,              // collection (application)
        0x85,     reportId,          //   report id
        0x09,     usage,             //   usage
        0x15,     0x00,              //   logical minimum 0
        0x26,     0xFF,       0x00,  //   logical maximum 255
        0x75,     0x08,              //   report size 8
        0x95,     kDataBytes,        //   report count 32
        mainItem, 0x02,              //   input or feature (data, variable, absolute)
        0xC0,                        // end collection
    };
}

Bytes inputCollection() {
    return vendorCollection(0x01, proto::kInputReportId, 0x81);
}
Bytes featureCollection() {
    return vendorCollection(0x02, proto::kWriteReportId, 0xB1);
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The boot-protocol mouse of the HID specification's appendix: three buttons,
// X and Y, no report id.
Bytes bootMouse() {
    return {
        0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,  // generic desktop, mouse, application
        0x09, 0x01, 0xA1, 0x00,              //   pointer, physical
        0x05, 0x09, 0x19, 0x01, 0x29, 0x03,  //     buttons 1-3
        0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01,
        0x75, 0x05, 0x81, 0x01,              //     padding
        0x05, 0x01, 0x09, 0x30, 0x09, 0x31,  //     X, Y
        0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0,
    };
}

}  // namespace

std::optional<Layout> parseLayout(std::string_view text) {
    for (Layout l : {Layout::Split, Layout::Combined, Layout::Boot}) {
        if (text == layoutName(l))
            return l;
    }
    return std::nullopt;
}

std::string_view layoutName(Layout layout) {
    switch (layout) {
        case Layout::Split:
            return "split";
        case Layout::Combined:
            return "combined";
        case Layout::Boot:
            return "boot";
    }
    return "split";
}

std::vector<UhidInterface> productInterfaces(LinkKind link, Layout layout) {
    const std::string product(linkName(link));
    const std::uint16_t id = link == LinkKind::Receiver ? kReceiverProductId : kCableProductId;
    auto make = [&](std::string part, bool input, bool feature, Bytes descriptor) {
        return UhidInterface{product + "/" + part, kMouseVendorId, id, link, input, feature,
                             std::move(descriptor)};
    };
    std::vector<UhidInterface> list;
    switch (layout) {
        case Layout::Split:
            list.push_back(make("input", true, false, inputCollection()));
            list.push_back(make("feature", false, true, featureCollection()));
            break;
        case Layout::Boot:
            list.push_back(make("boot", false, false, bootMouse()));
            list.back().link = LinkKind::None;
            [[fallthrough]];
        case Layout::Combined:
            list.push_back(
                make("vendor", true, true, concat(inputCollection(), featureCollection())));
            break;
    }
    return list;
}

UhidInterface foreignDecoy(const std::string& name) {
    // A vendor and product that are not the mouse's, with its very reports.
    return UhidInterface{"foreign/" + name,
                         0x046D,
                         0xC52B,
                         LinkKind::None,
                         false,
                         false,
                         concat(inputCollection(), featureCollection())};
}

}  // namespace vantor::uhid
