// The readable button functions of `vantorctl button N FUNCTION`:
//   left, right, middle, back, forward, dpi-up, dpi-down, dpi-cycle,
//   triple-click, polling-switch, disable, media:..., office:...,
//   windows:...                  the fixed menu entries
//   fire:INTERVAL:COUNT          rapid fire
//   key:Ctrl+Shift+A             a key combination (modifiers Ctrl, Shift,
//                                Alt, Win; key names as the key table has them)
//   macro:SET/NAME               a macro of the library
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/language_table.h"
#include "edit/edit_result.h"
#include "macro/macro_library.h"
#include "model/profile_settings.h"

namespace vantor::ctl {

// Stores the function in key slot 0-6 through the button rules. A function
// the syntax does not know is refused like any other bad value.
edit::EditResult assignFunction(ProfileSettings& profile, int slot, const std::string& function,
                                const MacroLibrary& macros, const LanguageTable& language);

// The syntax that gives this button's function, or "code:TTDDDD" for a code
// no syntax produces; a macro as macro:SET/NAME of the library's first set.
std::string describeFunction(const KeyAssignment& key, const LanguageTable& language,
                             const MacroLibrary& macros);

// The modifier names of a key combination, in the order they are printed.
inline constexpr const char* kModifierNames[] = {"Ctrl", "Shift", "Alt", "Win"};

}  // namespace vantor::ctl
