// The button page's rules: storing a function in one of the seven key slots,
// with the rule that some button always keeps the primary click (10 01 00);
// rapid fire, key combinations and macro assignments built as their dialogs
// and lists build them.
#pragma once

#include <cstdint>
#include <optional>

#include "app/language_table.h"
#include "edit/edit_result.h"
#include "macro/macro.h"
#include "macro/macro_library.h"
#include "model/keyboard_assignment.h"
#include "model/profile_settings.h"

namespace vantor::edit {

inline constexpr int kRapidFireMaxValue = 255;

// How many of the seven slots hold the primary click.
int primaryClickCount(const ProfileSettings& profile);

// Stores `function` in key slot 0-6. Refused, changing nothing, when no slot
// would keep the primary click afterwards. A non-macro function empties the
// slot's macro copy.
EditResult assignButton(ProfileSettings& profile, int slot, const NamedKeyCode& function);

// Rapid fire: first value 5-255 (the interval), second 0-255 (the count).
enum class RapidFireProblem { None, IntervalTooSmall, IntervalTooLarge, CountOutOfRange };
RapidFireProblem checkRapidFire(int first, int second);
// The function a rapid-fire assignment stores (values already checked):
// code 30 first second, named by language entry 26 without a final "+".
NamedKeyCode rapidFireFunction(int first, int second, const LanguageTable& language);
EditResult assignRapidFire(ProfileSettings& profile, int slot, int first, int second,
                           const LanguageTable& language);

// A key combination: the modifier bits (modifier::kCtrl ...) and the key's
// virtual-key code. The Windows, Shift, Ctrl and Alt keys themselves are
// given as modifiers, not as the key; a key without a keyboard code cannot
// be sent. With no key the modifiers alone are assigned.
EditResult assignKeyCombination(ProfileSettings& profile, int slot, std::uint8_t modifiers,
                                std::optional<std::uint8_t> vk);

// A macro of the library, by set index and macro index: the slot takes the
// prefixed name, the editing code (90, set, macro) and a copy of the macro.
EditResult assignMacro(ProfileSettings& profile, int slot, int setIndex, int macroIndex,
                       const Macro& macro, const LanguageTable& language);

// Macro `macroIndex` of set `setIndex` of the library, as the button menu and
// vantorctl choose it. Only the first set's macros are downloaded to the
// mouse, so a macro of another set is refused (NotFirstMacroSet): the next
// write would silently take the assignment away again.
EditResult assignLibraryMacro(ProfileSettings& profile, int slot, const MacroLibrary& library,
                              int setIndex, int macroIndex, const LanguageTable& language);

}  // namespace vantor::edit
