// The lighting block of command 0x08: mode, level byte, then what the mode
// needs (a direction, a colour list, or seven fixed colour places).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sim/mouse_settings.h"
#include "sim/violation.h"

namespace vantor::sim {

// The block length a mode takes; for mode 2 it depends on the colour count n
// in block byte 2. Nothing for a mode the mouse does not have.
std::optional<std::size_t> lightingBlockLength(std::uint8_t mode, std::uint8_t colourCount);

// Decodes a block (without its length byte). On success fills `out` and
// returns nothing; otherwise returns the violation and leaves `out` alone.
std::optional<Violation> decodeLightingBlock(std::span<const std::uint8_t> block,
                                             LightingState& out);

}  // namespace vantor::sim
