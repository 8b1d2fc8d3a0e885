// What the mouse reports back: the status reply read after the 0x20 query and
// the input report 5/6 it sends when its own DPI or polling button is used.
#pragma once

#include <cstdint>
#include <optional>

#include "device/feature_transport.h"

namespace vantor {

struct StatusReply {
    bool signature = false;  // bytes 8-11 are "R838": the mouse itself answered
    bool online = false;     // byte 21, meaningful only with the signature
    std::uint8_t sensorCode = 0;
    std::uint8_t batteryPercent = 0;  // 100 while charged, whatever byte 18 says
    int chargeState = 0;              // 0 on battery, 1 charging, 2 charged
};

// Nothing for a reply without data (byte 6 = 0) or with wrong echo bytes.
std::optional<StatusReply> decodeStatusReply(const FeatureReport& reply);

struct MouseChange {
    std::uint8_t rateIndex = 3;  // 8 ms -> 0, 4 -> 1, 2 -> 2, any other -> 3
    // byte 4 - 1; a level byte of 0 (not a level) is taken as the first level.
    std::uint8_t levelIndex = 0;
};

// Nothing unless byte 0 is 5 and byte 1 is 6.
std::optional<MouseChange> decodeMouseChange(const FeatureReport& input);

}  // namespace vantor
