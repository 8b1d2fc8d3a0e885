// MacroAction: one 4-byte step of a macro, kept and written in byte order 0-3.
//   delay:         03  ms>>16  ms>>8  ms      (byte 0 of 0-7 reads as a delay)
//   key:           vk  00/80   00     00      (80 = release)
//   mouse button:  E0-E4 00/80 00     00
//   movement:      E5 (x) / E6 (y) / E7 (wheel), 00 00, signed distance
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

struct MacroAction {
    std::array<std::uint8_t, 4> bytes{};

    friend bool operator==(const MacroAction&, const MacroAction&) = default;
};

namespace macro_code {
inline constexpr std::uint8_t kDelay = 0x03;
inline constexpr std::uint8_t kLastDelayCode = 0x07;  // 0-7 are shown and edited as delays
inline constexpr std::uint8_t kMouseLeft = 0xE0;
inline constexpr std::uint8_t kMouseRight = 0xE1;
inline constexpr std::uint8_t kMouseMiddle = 0xE2;
inline constexpr std::uint8_t kMouseFourth = 0xE3;
inline constexpr std::uint8_t kMouseFifth = 0xE4;
inline constexpr std::uint8_t kMoveX = 0xE5;
inline constexpr std::uint8_t kMoveY = 0xE6;
inline constexpr std::uint8_t kWheel = 0xE7;
inline constexpr std::uint8_t kReleaseFlag = 0x80;
inline constexpr std::uint32_t kMaxDelayMs = 0xFFFFFF;  // 24 bits
}  // namespace macro_code

// A delay of `ms` milliseconds, 24-bit big-endian in bytes 1-3; larger values
// are held at 0xFFFFFF.
constexpr MacroAction makeDelay(std::uint32_t ms) {
    if (ms > macro_code::kMaxDelayMs)
        ms = macro_code::kMaxDelayMs;
    return MacroAction{{macro_code::kDelay, static_cast<std::uint8_t>(ms >> 16),
                        static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms)}};
}
// Press or release of a key (virtual-key code) or a mouse button (0xE0-0xE4).
constexpr MacroAction makeKey(std::uint8_t code, bool release) {
    return MacroAction{{code, release ? macro_code::kReleaseFlag : std::uint8_t{0}, 0, 0}};
}
// A pointer (0xE5, 0xE6) or wheel (0xE7) movement by a signed distance.
constexpr MacroAction makeMovement(std::uint8_t code, std::int8_t distance) {
    return MacroAction{{code, 0, 0, static_cast<std::uint8_t>(distance)}};
}

constexpr bool isDelay(const MacroAction& a) {
    return a.bytes[0] <= macro_code::kLastDelayCode;
}
constexpr std::uint32_t delayMs(const MacroAction& a) {
    return (std::uint32_t{a.bytes[1]} << 16) | (std::uint32_t{a.bytes[2]} << 8) | a.bytes[3];
}
constexpr bool isRelease(const MacroAction& a) {
    return (a.bytes[1] & macro_code::kReleaseFlag) != 0;
}
// Mouse steps: buttons, pointer and wheel movements (0xE0-0xE7).
constexpr bool isMouseAction(const MacroAction& a) {
    return a.bytes[0] >= macro_code::kMouseLeft && a.bytes[0] <= macro_code::kWheel;
}
constexpr bool isMovement(const MacroAction& a) {
    return a.bytes[0] >= macro_code::kMoveX && a.bytes[0] <= macro_code::kWheel;
}
constexpr std::int8_t movementDistance(const MacroAction& a) {
    return static_cast<std::int8_t>(a.bytes[3]);
}
// Virtual-key codes a key action may carry: 0x08-0xDF and 0xE8-0xFF. The
// others would read back as a delay or a mouse step.
constexpr bool isKeyboardCode(unsigned vk) {
    return vk <= 0xFF && vk > macro_code::kLastDelayCode &&
           (vk < macro_code::kMouseLeft || vk > macro_code::kWheel);
}
constexpr bool isKeyAction(const MacroAction& a) {
    return isKeyboardCode(a.bytes[0]);
}

}  // namespace vantor
