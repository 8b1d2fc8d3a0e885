// How the macro manager's action list shows one action: its text, and for
// key and mouse-button actions whether the press or the release marker is
// drawn beside it.
#pragma once

#include <cstdint>
#include <string>

#include "macro/macro_action.h"

namespace vantor {

enum class ActionMarker : std::uint8_t { None, Press, Release };

struct ActionDisplay {
    std::u16string text;
    ActionMarker marker = ActionMarker::None;

    friend bool operator==(const ActionDisplay&, const ActionDisplay&) = default;
};

// "%ums" for a delay; "Move Right %d" / "Move Left %d" (0xE5), "Move Down %d"
// / "Move Up %d" (0xE6), "Wheel Down %d" / "Wheel Up %d" (0xE7) with the
// distance's magnitude; otherwise the key-name table's name of byte 0 with
// the marker of the release flag.
ActionDisplay actionDisplay(const MacroAction& action);

}  // namespace vantor
