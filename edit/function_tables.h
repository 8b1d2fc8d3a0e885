// The fixed function tables of the button menus: the main menu's fixed
// entries, the DPI, multimedia, office and Windows submenus, each entry with
// its action code and the language entry that names it. Entries that open a
// dialog or a list (rapid fire, key combination, macros) are built by the
// button rules instead.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/language_table.h"
#include "model/key_code.h"
#include "model/keyboard_assignment.h"

namespace vantor::edit {

enum class FunctionMenu { Main, Dpi, Multimedia, Office, Windows };

struct FunctionEntry {
    FunctionMenu menu;
    std::string_view key;  // stable ASCII identifier: "left", "media:play-pause"
    int languageEntry;     // the entry's display name
    KeyCode code;
};

// Every fixed entry, menu by menu, each menu in display order.
std::span<const FunctionEntry> fixedFunctions();
// The fixed entries of one menu, in display order.
std::span<const FunctionEntry> menuFunctions(FunctionMenu menu);

const FunctionEntry* findFunction(std::string_view key);
const FunctionEntry* findFunctionByCode(KeyCode code);

// The name and code a button takes when the entry is chosen.
NamedKeyCode namedFunction(const FunctionEntry& entry, const LanguageTable& language);

// Language entries of the main menu's dialog entries.
inline constexpr int kRapidFireNameEntry = 26;
inline constexpr int kKeyCombinationNameEntry = 29;

}  // namespace vantor::edit
