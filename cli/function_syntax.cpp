/*
 * Turns the text of a button function into an edit through the button rules, and turns a stored
 * key assignment back into that text. assignFunction tries the fixed table first, then the fire:,
 * key: and macro: prefixes, each parsed by its own helper that refuses bad text as OutOfRange.
 * describeFunction reverses the same forms and falls back to the raw code. Refusals come back as
 * EditResult values, never as exceptions.
 */
#include "cli/function_syntax.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/text.h"
#include "edit/button_rules.h"
#include "edit/function_tables.h"
#include "model/key_names.h"
#include "model/macro_code.h"
#include "model/vk_to_device_code.h"

namespace vantor::ctl {

namespace {

using edit::EditResult;
using edit::Refusal;

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

EditResult refused(std::string message) {
    return EditResult::refused(Refusal::OutOfRange, std::move(message));
}

std::optional<int> number(const std::string& text) {
    // At most six digits keeps stoi within int; an empty part, a sign or any other character is
    // refused, so "50" gives 50 and "-5" gives nothing.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

EditResult rapidFire(ProfileSettings& profile, int slot, const std::string& text,
                     const LanguageTable& language) {
    const std::size_t colon = text.find(':');
    const auto first = number(text.substr(0, colon));
    // Without a colon there is no count, so "50" is refused; "50:3:1" fails too, since
    // number("3:1") meets a colon.
    const auto second =
        colon == std::string::npos ? std::optional<int>{} : number(text.substr(colon + 1));
    if (!first || !second)
        return refused("rapid fire is fire:INTERVAL:COUNT, for example fire:50:3");
    return edit::assignRapidFire(profile, slot, *first, *second, language);
}

EditResult keyCombination(ProfileSettings& profile, int slot, const std::string& text) {
    std::uint8_t modifiers = 0;
    std::optional<std::uint8_t> key;
    std::size_t start = 0;
    // With `<=` an empty last part, as after a trailing "+" or in an empty text, is still read and
    // looked up as a key name.
    while (start <= text.size()) {
        const std::size_t plus = text.find('+', start);
        const std::string part =
            text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const std::string l = lower(part);
        // Modifier names ignore case and may repeat. Any other part is the one key, so "Ctrl+A+B"
        // is refused at B.
        if (l == "ctrl" || l == "control")
            modifiers |= modifier::kCtrl;
        else if (l == "shift")
            modifiers |= modifier::kShift;
        else if (l == "alt")
            modifiers |= modifier::kAlt;
        else if (l == "win" || l == "super" || l == "meta")
            modifiers |= modifier::kWin;
        else if (key)
            return refused("a key combination has one key besides Ctrl, Shift, Alt and Win");
        else if (const auto vk = keyByName(fromUtf8(part)))
            key = vk;
        else
            return refused("\"" + part + "\" is not a key name (see vantorctl keys)");
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    // key stays empty for modifiers alone, as in "Ctrl"; assignKeyCombination decides whether that
    // is accepted.
    return edit::assignKeyCombination(profile, slot, modifiers, key);
}

EditResult macro(ProfileSettings& profile, int slot, const std::string& text,
                 const MacroLibrary& macros, const LanguageTable& language) {
    // Set names may hold "/" themselves: try each split until one names a macro.
    for (std::size_t slash = text.find('/'); slash != std::string::npos;
         slash = text.find('/', slash + 1)) {
        const int set = macros.indexOfSet(fromUtf8(text.substr(0, slash)));
        if (set < 0)
            continue;
        const MacroSet& s = *macros.setAt(static_cast<std::size_t>(set));
        const int index = s.indexOf(fromUtf8(text.substr(slash + 1)));
        if (index < 0)
            continue;
        return edit::assignLibraryMacro(profile, slot, macros, set, index, language);
    }
    return refused("no macro \"" + text +
                   "\" in the library: give it as SET/NAME (see vantorctl macro list)");
}

}  // namespace

EditResult assignFunction(ProfileSettings& profile, int slot, const std::string& function,
                          const MacroLibrary& macros, const LanguageTable& language) {
    // Only the fixed names and the prefixes are matched lowercased; the rest is cut from the
    // original text, so key and macro names keep their case.
    const std::string l = lower(function);
    if (const edit::FunctionEntry* entry = edit::findFunction(l))
        return edit::assignButton(profile, slot, edit::namedFunction(*entry, language));
    // rfind at position 0 tests for a prefix.
    if (l.rfind("fire:", 0) == 0)
        return rapidFire(profile, slot, function.substr(5), language);
    if (l.rfind("key:", 0) == 0)
        return keyCombination(profile, slot, function.substr(4));
    if (l.rfind("macro:", 0) == 0)
        return macro(profile, slot, function.substr(6), macros, language);
    return refused("\"" + function + "\" is not a button function (see vantorctl button --list)");
}

std::string describeFunction(const KeyAssignment& key, const LanguageTable& language,
                             const MacroLibrary& macros) {
    const KeyCode c = key.code;
    // Fixed entries are checked first, so a code that is also a menu entry, such as Alt+F4, reads
    // back by its menu name.
    if (const edit::FunctionEntry* entry = edit::findFunctionByCode(c))
        return std::string(entry->key);
    char buf[32];
    switch (c.type) {
        case keytype::kRapidFire:
            std::snprintf(buf, sizeof buf, "fire:%d:%d", c.data1, c.data2);
            return buf;
        case keytype::kKeyboard: {
            std::string text = "key:";
            if (c.data1 & modifier::kCtrl)
                text += "Ctrl+";
            if (c.data1 & modifier::kShift)
                text += "Shift+";
            if (c.data1 & modifier::kAlt)
                text += "Alt+";
            if (c.data1 & modifier::kWin)
                text += "Win+";
            // Searches the virtual keys for the first one whose device code equals data2; a code
            // with no matching key falls through to the raw form.
            for (int vk = 0; c.data2 != 0 && vk < kVirtualKeyCount; ++vk)
                if (vkToDeviceCode(static_cast<std::uint8_t>(vk)) == c.data2)
                    return text + toUtf8(keyName(static_cast<std::uint8_t>(vk)));
            // With no key but at least one modifier, the trailing "+" is dropped, giving
            // "key:Ctrl". With no modifier either, the text is just "key:" and falls through.
            if (c.data2 == 0 && text.size() > 4) {
                text.pop_back();
                return text;
            }
            break;
        }
        case keytype::kMacro: {
            // Printed as it is typed: the mouse only holds the first set's macros.
            const std::string set = macros.empty() ? "" : toUtf8(macros.setAt(0)->name) + "/";
            if (const auto name = macroNameOfAssignment(language, key.name))
                return "macro:" + set + toUtf8(*name);
            return "macro:" + set + toUtf8(key.macro.name);
        }
        default:
            break;
    }
    // The raw form gives the type, data1 and data2 as two hex digits each.
    std::snprintf(buf, sizeof buf, "code:%02X%02X%02X", c.type, c.data1, c.data2);
    return buf;
}

}  // namespace vantor::ctl
