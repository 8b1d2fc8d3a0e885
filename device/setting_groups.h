// The bytes of each command group, built from one profile. Seeding the device
// image and sending use these same builders, so the two cannot drift apart.
#pragma once

#include <array>
#include <cstdint>

#include "device/dpi_step_table.h"
#include "device/protocol_constants.h"
#include "model/profile_settings.h"

namespace vantor {

inline constexpr std::size_t kKeyBytesPerButton = 3;
using KeyBytes = std::array<std::uint8_t, kButtonCount * kKeyBytesPerButton>;
using DpiLevelsPayload = std::array<std::uint8_t, proto::kDpiLevelsPayload>;
using DpiColoursPayload = std::array<std::uint8_t, proto::kDpiColoursPayload>;
using PowerPayload = std::array<std::uint8_t, proto::kPowerPayload>;
// Byte 0 = block length L, then the block, zero-padded.
using LightingArea = std::array<std::uint8_t, proto::kLightingAreaSize>;

// Device button j carries `keys` entry deviceButtonKey(j): one to one except
// that device buttons 3 and 4 swap.
inline constexpr std::array<int, kButtonCount> kDeviceButtonToKey = {0, 1, 2, 4, 3, 5, 6};
constexpr int deviceButtonKey(int deviceButton) {
    return kDeviceButtonToKey[static_cast<std::size_t>(deviceButton)];
}

// Seven (type, data1, data2) triples in device button order.
KeyBytes buildKeyBytes(const ProfileSettings& profile);

// Level byte: high nibble currentLevel + 1, low nibble the number of enabled
// levels; then onOffFlags, levels 1-6 as 16-bit register codes (low byte
// first), four zero bytes.
DpiLevelsPayload buildDpiLevelsPayload(const DpiSettings& dpi, const DpiStepTable& table);
DpiColoursPayload buildDpiColoursPayload(const DpiSettings& dpi);

// Report interval in ms for rate index 0-3 (8, 4, 2, 1); any other index is
// taken as 1000 Hz, as the mouse's own rate report is read.
std::uint8_t buildPollingByte(const ProfileSettings& profile);
// 1 when "LiftDetectionHeight" is 1, else 2.
std::uint8_t buildLiftOffByte(const ProfileSettings& profile);
// "KeyDebounce", low 8 bits.
std::uint8_t buildDebounceByte(const ProfileSettings& profile);
// "PowerDownTime", "MoveLightingOnOffMode", each its low 8 bits.
PowerPayload buildPowerPayload(const ProfileSettings& profile);

// The lighting block of zone 1's current mode, preceded by its length.
//
// Mode 7 blanks the first byte of colour place 0 (colour 0's red). The
// program has always sent it that way, so the mouse has only ever seen that
// form; the same builder fills the device image, so a re-seed never makes a
// mode-7 profile look changed. A mode index outside 0-9 (a damaged file) is
// sent as mode 0.
LightingArea buildLightingArea(const LightingZone1& lighting);

}  // namespace vantor
