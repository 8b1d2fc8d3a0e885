// The word that carries one key event from the keyboard hook to whoever reads
// it (the macro recorder, the key capture dialogs): the event time in
// milliseconds in bits 0-30, a running clock whose differences alone mean
// something, and bit 31 set for a release.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr std::uint32_t kKeyEventReleaseBit = 0x80000000u;
inline constexpr std::uint32_t kKeyEventTimeMask = 0x7FFFFFFFu;

constexpr std::uint32_t KeyEventWord(std::uint32_t timeMs, bool release) {
    return (timeMs & kKeyEventTimeMask) | (release ? kKeyEventReleaseBit : 0u);
}

constexpr bool IsKeyRelease(std::uint32_t word) {
    return (word & kKeyEventReleaseBit) != 0;
}

}  // namespace vantor
