// Key-name table: the display name of every Windows virtual-key code 0x00-0xFF.
// Used wherever a keyboard key or a macro step is shown; 0xE0-0xE7 are not
// keyboard keys but the codes of mouse steps inside macros.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

inline constexpr int kVirtualKeyCount = 256;

// The whole table; built on first use and never changed afterwards.
const std::array<std::u16string, kVirtualKeyCount>& keyNameTable();

// Name of a virtual-key code; "Undefined" for a code the table does not name.
const std::u16string& keyName(std::uint8_t vk);

// Other spellings a user types for a key: "Delete" for "Del", "PgUp" for
// "Page Up", "Super" for "Win_L", "Plus" for the "=" key.
struct KeyAlias {
    std::u16string_view alias;
    std::uint8_t vk;
};
std::span<const KeyAlias> keyAliases();

// The code of a key typed by name or alias, ignoring case, spaces and
// underscores ("page up", "PageUp", "pgup"); nullopt for anything else.
std::optional<std::uint8_t> keyByName(std::u16string_view name);

}  // namespace vantor
