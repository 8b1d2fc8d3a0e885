// The single-frame setting commands (0x04-0x0B): checks one payload and
// writes what it sets into the mouse's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "sim/mouse_settings.h"
#include "sim/violation.h"

namespace vantor::sim {

// True for 0x04-0x0B, the commands applySettingCommand takes.
bool isSettingCommand(std::uint8_t command);

// Applies one setting command's payload (the meaningful bytes from byte 7 on).
// Returns the violation that makes the payload unusable; `settings` is then
// unchanged.
std::optional<Violation> applySettingCommand(std::uint8_t command,
                                             std::span<const std::uint8_t> payload,
                                             MouseSettings& settings);

}  // namespace vantor::sim
