// The physical keys of the keyboard as Windows virtual-key codes, the codes
// the key tables, the recorder and the stored macros speak. Keys are found by
// their X keycode (the kernel's evdev code + 8, also what Qt reports as the
// native scan code on X11 and Wayland), so a key keeps its code whatever the
// desktop's layout: letters and digits carry their US-layout codes, and the
// mouse later replays the very key that was pressed.
#pragma once

#include <cstdint>

namespace vantor {

// X keycodes are evdev codes shifted by 8.
inline constexpr std::uint32_t kXKeycodeOffset = 8;

// The virtual-key code of an X keycode; 0 for a key without one (such a key is
// not delivered). Never one of the macro mouse codes 0xE0-0xE7.
std::uint8_t VirtualKeyForXKeycode(std::uint32_t xKeycode);

}  // namespace vantor
