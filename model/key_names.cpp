/*
 * Builds the 256-entry name table once, on the first call of keyNameTable, and answers lookups
 * both ways. buildTable fills every code with "Undefined", writes the digit, letter, keypad-digit
 * and F-key runs in loops, then writes the single named codes over them. keyName indexes that
 * table directly. keyByName folds the typed text and each candidate to lower case without spaces
 * or underscores, then searches the table's names before the alias list, so a spelling found in
 * both resolves to the table's code.
 */
#include "model/key_names.h"

#include <utility>

namespace vantor {

namespace {

// Pairs a virtual-key code with the literal its table entry is built from; buildTable copies the
// literal into a std::u16string.
struct NamedKey {
    std::uint8_t vk;
    const char16_t* name;
};

// Single named codes; the runs 0-9, A-Z, Num0-Num9 and F1-F24 are filled in a loop.
constexpr NamedKey kNamedKeys[] = {
    {0x01, u"LBUTTON"},
    {0x02, u"RBUTTON"},
    {0x03, u"CANCEL"},
    {0x04, u"MBUTTON"},
    {0x05, u"XBUTTON1"},
    {0x06, u"XBUTTON2"},
    {0x08, u"Backspace"},
    {0x09, u"Tab"},
    {0x0C, u"Clear"},
    {0x0D, u"Enter"},
    // The program's own code of the keypad's Enter (usage 0x58).
    {0x0E, u"Num Enter"},
    {0x10, u"Shift"},
    {0x11, u"Ctrl"},
    {0x12, u"Alt"},
    {0x13, u"Pause"},
    {0x14, u"CapsLock"},
    {0x15, u"Kana"},
    {0x17, u"junja"},
    {0x18, u"Final"},
    {0x19, u"Hanja"},
    {0x1B, u"Esc"},
    {0x1C, u"Convert"},
    {0x1D, u"Nonconvert"},
    {0x1E, u"Accept"},
    {0x1F, u"ModeChange"},
    {0x20, u"Space"},
    {0x21, u"Page Up"},
    {0x22, u"Page Down"},
    {0x23, u"End"},
    {0x24, u"Home"},
    {0x25, u"Left Arrow"},
    {0x26, u"Up Arrow"},
    {0x27, u"Right Arrow"},
    {0x28, u"Down Arrow"},
    {0x29, u"Select"},
    {0x2A, u"Print"},
    {0x2B, u"Execute"},
    {0x2C, u"Print Screen"},
    {0x2D, u"Ins"},
    {0x2E, u"Del"},
    {0x2F, u"Help"},
    {0x5B, u"Win_L"},
    {0x5C, u"Win_R"},
    {0x5D, u"App"},
    {0x5F, u"Sleep"},
    {0x6A, u"Multiply"},
    {0x6B, u"Add"},
    {0x6C, u"Separator"},
    {0x6D, u"Subtract"},
    {0x6E, u"Decimal"},
    {0x6F, u"Divide"},
    {0x90, u"Num Lock"},
    {0x91, u"Scroll Lock"},
    {0xA0, u"Shift_L"},
    {0xA1, u"Shift_R"},
    {0xA2, u"Ctrl_L"},
    {0xA3, u"Ctrl_R"},
    {0xA4, u"Alt_L"},
    {0xA5, u"Alt_R"},
    {0xBA, u";"},
    {0xBB, u"="},
    {0xBC, u","},
    {0xBD, u"-"},
    {0xBE, u"."},
    {0xBF, u"/"},
    {0xC0, u"~"},
    {0xDB, u"["},
    {0xDC, u"\\"},
    {0xDD, u"]"},
    {0xDE, u"'"},
    {0xE0, u"L Key"},
    {0xE1, u"R Key"},
    {0xE2, u"M Key"},
    {0xE3, u"K4"},
    {0xE4, u"K5"},
    {0xE5, u"Mouse X"},
    {0xE6, u"Mouse Y"},
    {0xE7, u"Mouse Wheel"},
};

// Aliases are compared only after no table name has matched, and several may share one code
// ("PgDn" and "PageDown" both give 0x22).
constexpr KeyAlias kKeyAliases[] = {
    {u"Delete", 0x2E},
    {u"Insert", 0x2D},
    {u"PgUp", 0x21},
    {u"PgDn", 0x22},
    {u"PageDown", 0x22},
    {u"Return", 0x0D},
    {u"Escape", 0x1B},
    {u"Up", 0x26},
    {u"Down", 0x28},
    {u"Left", 0x25},
    {u"Right", 0x27},
    {u"PrintScreen", 0x2C},
    {u"PrtSc", 0x2C},
    {u"Win", 0x5B},
    {u"Super", 0x5B},
    {u"Meta", 0x5B},
    {u"Menu", 0x5D},
    {u"Control", 0x11},
    {u"Caps", 0x14},
    {u"Plus", 0xBB},
    {u"Equal", 0xBB},
    {u"Minus", 0xBD},
    {u"Comma", 0xBC},
    {u"Period", 0xBE},
    {u"Dot", 0xBE},
    {u"Slash", 0xBF},
    {u"Backslash", 0xDC},
    {u"Semicolon", 0xBA},
    {u"Apostrophe", 0xDE},
    {u"Quote", 0xDE},
    {u"Grave", 0xC0},
    {u"Backtick", 0xC0},
    {u"Tilde", 0xC0},
    {u"LeftBracket", 0xDB},
    {u"RightBracket", 0xDD},
    {u"KpAdd", 0x6B},
    {u"KpSubtract", 0x6D},
    {u"KpMultiply", 0x6A},
    {u"KpDivide", 0x6F},
    // The mouse buttons of macro steps.
    {u"MouseLeft", 0xE0},
    {u"MouseRight", 0xE1},
    {u"MouseMiddle", 0xE2},
    {u"Mouse4", 0xE3},
    {u"Mouse5", 0xE4},
};

// Lower case without spaces and underscores: the form names are compared in.
std::u16string folded(std::u16string_view name) {
    std::u16string out;
    for (char16_t c : name) {
        if (c == u' ' || c == u'_')
            continue;
        // Only ASCII A-Z is lowered and every other character is kept as is, so "Page_Up" and
        // "page up" both fold to "pageup".
        out.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    return out;
}

// The runs 0x30-0x39, 0x41-0x5A, 0x60-0x69 and 0x70-0x87 do not overlap any kNamedKeys code, so
// the later named pass only fills gaps that are still "Undefined".
std::array<std::u16string, kVirtualKeyCount> buildTable() {
    std::array<std::u16string, kVirtualKeyCount> table;
    table.fill(u"Undefined");
    for (char16_t d = 0; d < 10; ++d) {
        table[0x30 + d] = std::u16string(1, static_cast<char16_t>(u'0' + d));
        // The keypad digits take the names "Num0" to "Num9", e.g. d = 3 gives "Num3" at 0x63.
        table[0x60 + d] = u"Num" + std::u16string(1, static_cast<char16_t>(u'0' + d));
    }
    for (char16_t c = 0; c < 26; ++c)
        table[0x41 + c] = std::u16string(1, static_cast<char16_t>(u'A' + c));
    for (int f = 1; f <= 24; ++f) {
        std::u16string name = u"F";
        // A second digit is added only from F10 on: f = 12 gives "F12" at 0x70 + 11 = 0x7B.
        if (f >= 10)
            name.push_back(static_cast<char16_t>(u'0' + f / 10));
        name.push_back(static_cast<char16_t>(u'0' + f % 10));
        table[static_cast<std::size_t>(0x70 + f - 1)] = std::move(name);
    }
    for (const NamedKey& key : kNamedKeys)
        table[key.vk] = key.name;
    return table;
}

}  // namespace

const std::array<std::u16string, kVirtualKeyCount>& keyNameTable() {
    // A function-local static is initialised once, and thread-safely, on the first call; every
    // later call returns the same array.
    static const std::array<std::u16string, kVirtualKeyCount> table = buildTable();
    return table;
}

const std::u16string& keyName(std::uint8_t vk) {
    // vk is a uint8_t, so any value is a valid index into the 256 entries and no bounds check is
    // needed.
    return keyNameTable()[vk];
}

std::span<const KeyAlias> keyAliases() {
    return kKeyAliases;
}

std::optional<std::uint8_t> keyByName(std::u16string_view name) {
    const std::u16string wanted = folded(name);
    // Input that folds to nothing, such as " _ ", is rejected before any comparison.
    if (wanted.empty())
        return std::nullopt;
    // The table's own names first: "Win_L" and "Win" are different keys'
    // spellings only through the alias table.
    const auto& table = keyNameTable();
    // The scan runs from code 0 upward and skips "Undefined", so typing "undefined" never matches;
    // "page up" finds 0x21 here, while "pgup" falls through to the aliases.
    for (std::size_t vk = 0; vk < table.size(); ++vk)
        if (table[vk] != u"Undefined" && folded(table[vk]) == wanted)
            return static_cast<std::uint8_t>(vk);
    for (const KeyAlias& a : kKeyAliases)
        if (folded(a.alias) == wanted)
            return a.vk;
    return std::nullopt;
}

}  // namespace vantor
