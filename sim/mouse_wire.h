// What the mouse's side of the wire needs beyond the shared protocol
// constants (report ids, offsets, command codes and sizes, named once in
// device/protocol_constants.h): the notification's byte positions, the reply's
// signature and data length, and the settle time the mouse enforces.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "device/protocol_constants.h"

namespace vantor::sim {

// Input report 5/6: byte 3 = report interval in ms, byte 4 = level, 1-based.
inline constexpr std::size_t kChangeIntervalOffset = 3;
inline constexpr std::size_t kChangeLevelOffset = 4;

inline constexpr char kSignature[] = "R838";
// The reply's data bytes 7-21.
inline constexpr std::uint8_t kStatusDataLength = 15;

// The mouse needs this long after a frame before it takes the next one.
inline constexpr std::chrono::milliseconds kSettleTime{proto::kFrameGapMs};

inline constexpr int kMaxLightingMode = 9;

}  // namespace vantor::sim
