// KeyCode: the 3-byte function of a mouse button, sent and stored in the byte
// order type, data1, data2.
#pragma once

#include <cstdint>

namespace vantor {

struct KeyCode {
    std::uint8_t type = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;

    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// Function types (byte 0).
namespace keytype {
inline constexpr std::uint8_t kDisabled = 0x00;
inline constexpr std::uint8_t kMouseButton = 0x10;
inline constexpr std::uint8_t kRapidFire = 0x30;
inline constexpr std::uint8_t kDpiFunction = 0x40;
inline constexpr std::uint8_t kDpiLock = 0x50;
inline constexpr std::uint8_t kDeviceFunction = 0x60;
inline constexpr std::uint8_t kKeyboard = 0x70;
inline constexpr std::uint8_t kConsumer = 0x80;
inline constexpr std::uint8_t kMacro = 0x90;
}  // namespace keytype

}  // namespace vantor
