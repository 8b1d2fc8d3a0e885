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

// data1 of a mouse-button function: the button's bit.
namespace mousebutton {
inline constexpr std::uint8_t kLeft = 0x01;
inline constexpr std::uint8_t kRight = 0x02;
inline constexpr std::uint8_t kMiddle = 0x04;
inline constexpr std::uint8_t kBack = 0x08;     // fourth button
inline constexpr std::uint8_t kForward = 0x10;  // fifth button
}  // namespace mousebutton

// The left click: a profile without it on some button leaves the user
// without a primary click.
inline constexpr KeyCode kPrimaryClick{keytype::kMouseButton, mousebutton::kLeft, 0x00};

// data1 of a keyboard function: the left-hand HID modifier bits.
namespace modifier {
inline constexpr std::uint8_t kCtrl = 0x01;
inline constexpr std::uint8_t kShift = 0x02;
inline constexpr std::uint8_t kAlt = 0x04;
inline constexpr std::uint8_t kWin = 0x08;
}  // namespace modifier

// data1 of a DPI function; the DPI popup offers them in the order 2, 3, 1.
namespace dpifunction {
inline constexpr std::uint8_t kFunction1 = 0x01;
inline constexpr std::uint8_t kFunction2 = 0x02;
inline constexpr std::uint8_t kFunction3 = 0x03;
}  // namespace dpifunction

// The ready-made rapid-fire entry of the function list, and the rule of the
// rapid-fire dialog: the first value must be greater than 4.
inline constexpr KeyCode kDefaultRapidFire{keytype::kRapidFire, 0x32, 3};
inline constexpr std::uint8_t kRapidFireMinFirstValue = 5;

// Device function 0x04, the factory function of button 7.
inline constexpr std::uint8_t kDeviceFunction4 = 0x04;

// DPI lock position 1-11 locks n x 100 + 100 DPI.
inline constexpr int kDpiLockPositions = 11;
constexpr KeyCode dpiLockCode(std::uint8_t position) {
    return KeyCode{keytype::kDpiLock, position, 0};
}
constexpr int dpiLockDpi(std::uint8_t position) {
    return position * 100 + 100;
}

// Consumer-page usage split into data1 (low byte) and data2 (high byte).
constexpr KeyCode consumerCode(std::uint16_t usage) {
    return KeyCode{keytype::kConsumer, static_cast<std::uint8_t>(usage & 0xFF),
                   static_cast<std::uint8_t>(usage >> 8)};
}
constexpr std::uint16_t consumerUsage(KeyCode code) {
    return static_cast<std::uint16_t>(code.data1 | (code.data2 << 8));
}

}  // namespace vantor
