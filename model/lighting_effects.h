// The lighting effects of zone 1 by number: byte 0 of a profile's
// lighting1.modeValue, and the index of the effect's own speed, brightness,
// direction and colour arrays. The names are the menu's English texts
// (language entries 100-108, and 109 for effect 0).
#pragma once

#include <cstdint>

namespace vantor::effect {

inline constexpr std::uint8_t kOff = 0;
inline constexpr std::uint8_t kRainbowWave = 1;  // the one effect with a direction
inline constexpr std::uint8_t kBreathing = 2;    // a list of colours
inline constexpr std::uint8_t kSteady = 3;       // one colour, the one effect with a brightness
inline constexpr std::uint8_t kSpectrumCycle = 4;
inline constexpr std::uint8_t kNeon = 5;
inline constexpr std::uint8_t kMultiColour = 6;    // colours in fixed places
inline constexpr std::uint8_t kDualBreathing = 7;  // two colours in fixed places
inline constexpr std::uint8_t kReactive = 8;
inline constexpr std::uint8_t kFlowing = 9;

// Colour slots each colour effect uses.
inline constexpr int kBreathingColours = 7;
inline constexpr int kSteadyColours = 1;
inline constexpr int kDualBreathingColours = 2;
// Multi-colour: the lighting panel shows five slots, the device block sends
// seven places (proto::kLightingColourPlaces); the colours the user must
// keep are counted among the five he sees.
inline constexpr int kMultiColourShownSlots = 5;

}  // namespace vantor::effect
