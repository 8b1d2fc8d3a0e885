// Key-name table: the display name of every Windows virtual-key code 0x00-0xFF.
// Used wherever a keyboard key or a macro step is shown; 0xE0-0xE7 are not
// keyboard keys but the codes of mouse steps inside macros.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantor {

inline constexpr int kVirtualKeyCount = 256;

// The whole table; built on first use and never changed afterwards.
const std::array<std::u16string, kVirtualKeyCount>& keyNameTable();

// Name of a virtual-key code; "Undefined" for a code the table does not name.
const std::u16string& keyName(std::uint8_t vk);

}  // namespace vantor
