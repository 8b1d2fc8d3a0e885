// The naming rules of the macro library: a macro's name is 1-24 characters
// and unique within its set; a set's name is 1-24 characters and unique within
// the library; both are names the user can see (unseenNameProblem). The library
// itself takes any name (a file may hold anything); the dialogs and vantorctl
// that name things go through these rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "macro/macro_library.h"

namespace vantor {

inline constexpr std::size_t kMaxMacroNameLength = 24;  // UTF-16 code units, sets alike

enum class MacroNameRefusal : std::uint8_t {
    None,
    Empty,
    TooLong,    // 25 characters or more
    Duplicate,  // another macro of the set, or another set, has exactly this name
    NotFound,   // the set or macro to change does not exist
    Unseen,     // only blanks, a control or direction character, or invalid text
};

// The refusal as one English line for the command line, naming what is wrong
// with `name` (for Unseen, the reason of unseenNameProblem); "" for None.
std::string describeMacroNameRefusal(MacroNameRefusal why, std::u16string_view name, bool forSet);

// A new macro's name in `set`.
MacroNameRefusal checkNewMacroName(const MacroSet& set, std::u16string_view name);
// A new name for macro `index` of `set`; its own current name is accepted.
MacroNameRefusal checkMacroRename(const MacroSet& set, std::size_t index, std::u16string_view name);

// Append a macro named `name` to `set` (with the new-macro defaults), or
// rename macro `index`, when the name passes the rule above.
MacroNameRefusal addMacroNamed(MacroSet& set, std::u16string_view name);
MacroNameRefusal renameMacro(MacroSet& set, std::size_t index, std::u16string_view name);

// A new set's name, or a new name for set `index` (its own name accepted).
MacroNameRefusal checkNewSetName(const MacroLibrary& library, std::u16string_view name);
MacroNameRefusal checkSetRename(const MacroLibrary& library, std::size_t index,
                                std::u16string_view name);
// Appends an empty set named `name`, or renames set `index`, when the name
// passes the rule above.
MacroNameRefusal addSetNamed(MacroLibrary& library, std::u16string_view name);
MacroNameRefusal renameSet(MacroLibrary& library, std::size_t index, std::u16string_view name);
// Removes the first set with exactly this name, with its macros, and returns
// its index; -1 (nothing removed) when no set has this name.
int removeSetNamed(MacroLibrary& library, std::u16string_view name);

}  // namespace vantor
