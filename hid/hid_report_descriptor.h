// Report descriptor parser: splits a HID report descriptor into its top-level
// collections and gives, for each, the largest input, output and feature
// report in bytes with the report-id byte included (as the Windows HID stack
// reports them, a byte is counted for the id even when the device uses none).
//
// Follows the HID 1.11 item format (6.2.2): short items with 0, 1, 2 or 4
// data bytes, long items (0xFE) skipped, global state with push and pop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct HidCollectionInfo {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint16_t inputReportLength = 0;
    std::uint16_t outputReportLength = 0;
    std::uint16_t featureReportLength = 0;
};

struct HidDescriptorParse {
    std::vector<HidCollectionInfo> collections;  // top-level, in descriptor order
    std::string error;                           // empty when the whole descriptor parsed
};

HidDescriptorParse parseReportDescriptor(const std::uint8_t* data, std::size_t size);

}  // namespace vantor
