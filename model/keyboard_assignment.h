// Keyboard assignments as the shortcut dialog builds them: type 0x70, the
// checked modifier bits, the HID usage of the captured key, and a display name
// of the modifier prefixes "Ctrl+", "Shift+", "Alt+", "Win+" (in that order)
// followed by the key's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/key_code.h"

namespace vantor {

struct NamedKeyCode {
    std::u16string name;
    KeyCode code;
    friend bool operator==(const NamedKeyCode&, const NamedKeyCode&) = default;
};

// True for the keys the shortcut dialog's capture ignores: the Windows keys
// (0x5B, 0x5C) and left/right Shift, Ctrl, Alt (0xA0-0xA5). Modifiers come
// from the dialog's check boxes instead.
bool isIgnoredShortcutKey(std::uint8_t vk);

// What a captured key can be: ignored (a modifier, above), a key the mouse
// has no keyboard code for (it would be sent as an empty key), or a key.
enum class ShortcutKey { Ignored, NoDeviceCode, Usable };
ShortcutKey classifyShortcutKey(std::uint8_t vk);

// modifiers: OR of the modifier:: bits (other bits are dropped). key: the
// captured virtual-key code, or none. With no key the name loses its final
// "+" ("Ctrl+Shift" for Ctrl and Shift alone); with neither key nor modifier
// there is nothing to assign and the result is empty.
std::optional<NamedKeyCode> buildKeyboardAssignment(std::uint8_t modifiers,
                                                    std::optional<std::uint8_t> key);

}  // namespace vantor
