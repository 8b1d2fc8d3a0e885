// Colour: a 32-bit colour with red in the low byte, then green, then blue,
// top byte 0: the form profiles store, the device receives and the windows
// draw with.
#pragma once

#include <cstdint>

namespace vantor {

using Colour = std::uint32_t;

constexpr Colour makeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}
constexpr std::uint8_t redOf(Colour c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

}  // namespace vantor
