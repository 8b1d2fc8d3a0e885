/*
 * Holds the button menus' fixed entries in one constant array and answers lookups on it. It
 * returns the whole table, one menu's entries, an entry found by key or by action code, and the
 * name and code a chosen entry gives a button. Each menu's entries sit next to each other in
 * display order, and menuFunctions relies on this to return a single slice. The spans and pointers
 * handed out refer into the array, which has static storage for the whole program.
 */
#include "edit/function_tables.h"

#include <array>

namespace vantor::edit {

namespace {

using M = FunctionMenu;

// Consumer usages are low byte first; keyboard codes are modifier bits and a
// HID keyboard usage (01 Ctrl, 04 Alt, 08 Windows key).
constexpr std::array kFunctions = {
    FunctionEntry{M::Main, "left", 20, {0x10, 0x01, 0x00}},
    FunctionEntry{M::Main, "right", 21, {0x10, 0x02, 0x00}},
    FunctionEntry{M::Main, "middle", 22, {0x10, 0x04, 0x00}},
    FunctionEntry{M::Main, "forward", 23, {0x10, 0x10, 0x00}},
    FunctionEntry{M::Main, "back", 24, {0x10, 0x08, 0x00}},
    FunctionEntry{M::Main, "triple-click", 27, {0x30, 0x32, 0x03}},
    FunctionEntry{M::Main, "polling-switch", 33, {0x60, 0x04, 0x00}},
    FunctionEntry{M::Main, "disable", 34, {0x00, 0x00, 0x00}},
    FunctionEntry{M::Dpi, "dpi-up", 40, {0x40, 0x02, 0x00}},
    FunctionEntry{M::Dpi, "dpi-down", 41, {0x40, 0x03, 0x00}},
    FunctionEntry{M::Dpi, "dpi-cycle", 42, {0x40, 0x01, 0x00}},
    FunctionEntry{M::Multimedia, "media:player", 43, {0x80, 0x83, 0x01}},
    FunctionEntry{M::Multimedia, "media:previous", 44, {0x80, 0xB6, 0x00}},
    FunctionEntry{M::Multimedia, "media:next", 45, {0x80, 0xB5, 0x00}},
    FunctionEntry{M::Multimedia, "media:stop", 46, {0x80, 0xB7, 0x00}},
    FunctionEntry{M::Multimedia, "media:play-pause", 47, {0x80, 0xCD, 0x00}},
    FunctionEntry{M::Multimedia, "media:mute", 48, {0x80, 0xE2, 0x00}},
    FunctionEntry{M::Multimedia, "media:volume-up", 49, {0x80, 0xE9, 0x00}},
    FunctionEntry{M::Multimedia, "media:volume-down", 50, {0x80, 0xEA, 0x00}},
    FunctionEntry{M::Multimedia, "media:mail", 51, {0x80, 0x8A, 0x01}},
    FunctionEntry{M::Multimedia, "media:calculator", 52, {0x80, 0x92, 0x01}},
    FunctionEntry{M::Office, "office:copy", 53, {0x70, 0x01, 0x06}},
    FunctionEntry{M::Office, "office:paste", 54, {0x70, 0x01, 0x19}},
    FunctionEntry{M::Office, "office:cut", 55, {0x70, 0x01, 0x1B}},
    FunctionEntry{M::Office, "office:select-all", 56, {0x70, 0x01, 0x04}},
    FunctionEntry{M::Office, "office:new", 57, {0x70, 0x01, 0x11}},
    FunctionEntry{M::Office, "office:save", 58, {0x70, 0x01, 0x16}},
    FunctionEntry{M::Office, "office:print", 59, {0x70, 0x01, 0x13}},
    FunctionEntry{M::Office, "office:explorer", 60, {0x70, 0x08, 0x08}},
    FunctionEntry{M::Office, "office:undo", 61, {0x70, 0x01, 0x1D}},
    FunctionEntry{M::Windows, "windows:computer", 62, {0x80, 0x94, 0x01}},
    FunctionEntry{M::Windows, "windows:close", 63, {0x70, 0x04, 0x3D}},
    FunctionEntry{M::Windows, "windows:desktop", 64, {0x70, 0x08, 0x07}},
    FunctionEntry{M::Windows, "windows:run", 65, {0x70, 0x08, 0x15}},
    FunctionEntry{M::Windows, "windows:minimize", 66, {0x70, 0x08, 0x51}},
    FunctionEntry{M::Windows, "windows:maximize", 67, {0x70, 0x08, 0x52}},
};

}  // namespace

// The span covers the whole array, so its order is the order the entries are written in.
std::span<const FunctionEntry> fixedFunctions() {
    return kFunctions;
}

// Skips to the first entry of the menu, then extends while entries keep that menu; only that first
// run is returned. A menu with no entries gives an empty span at the array's end.
std::span<const FunctionEntry> menuFunctions(FunctionMenu menu) {
    std::size_t first = 0;
    while (first < kFunctions.size() && kFunctions[first].menu != menu)
        ++first;
    std::size_t last = first;
    while (last < kFunctions.size() && kFunctions[last].menu == menu)
        ++last;
    return std::span<const FunctionEntry>(kFunctions).subspan(first, last - first);
}

// Linear search by exact key; the first match wins, and an unknown key gives nullptr.
const FunctionEntry* findFunction(std::string_view key) {
    for (const FunctionEntry& e : kFunctions)
        if (e.key == key)
            return &e;
    return nullptr;
}

// Same linear search over the action codes: the first entry with an equal code is returned, or
// nullptr when none matches.
const FunctionEntry* findFunctionByCode(KeyCode code) {
    for (const FunctionEntry& e : kFunctions)
        if (e.code == code)
            return &e;
    return nullptr;
}

NamedKeyCode namedFunction(const FunctionEntry& entry, const LanguageTable& language) {
    // Reads the display name from the language table at the entry's languageEntry and pairs it
    // with the entry's code.
    return NamedKeyCode{language[entry.languageEntry], entry.code};
}

}  // namespace vantor::edit
