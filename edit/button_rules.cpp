/*
 * Applies function assignments to a profile's key slots. The rapid-fire, key-combination and macro
 * paths each check their own inputs, build a NamedKeyCode and then pass it to assignButton.
 * assignButton checks the slot range and that some slot keeps the primary click, and only then
 * writes. Every refusal is returned before any write, so a refused call leaves the profile
 * unchanged. assignMacro copies the macro only after assignButton accepts, and assignLibraryMacro
 * looks up the set and macro in the library and hands them to assignMacro.
 */
#include "edit/button_rules.h"

#include <string>

#include "app/text.h"
#include "edit/function_tables.h"
#include "model/key_names.h"
#include "model/macro_code.h"

namespace vantor::edit {

namespace {

// Returns nothing for slots 0 to kButtonCount-1 and a refusal otherwise. The message counts
// buttons from 1, so slot 7 is reported as "button 8" and slot -1 as "button 0".
std::optional<EditResult> badSlot(int slot) {
    if (slot >= 0 && slot < kButtonCount)
        return std::nullopt;
    return EditResult::refused(Refusal::OutOfRange, "button " + std::to_string(slot + 1) +
                                                        " does not exist: the buttons are 1-" +
                                                        std::to_string(kButtonCount));
}

// The slot's own current code is skipped because it is about to be overwritten. Example: only slot
// 0 holds the primary click. Assigning "disable" to slot 0 finds no other holder and returns
// false. Assigning it to slot 1 finds slot 0 and returns true.
bool wouldKeepPrimaryClick(const ProfileSettings& profile, int slot, KeyCode code) {
    if (code == kPrimaryClick)
        return true;
    for (int k = 0; k < kButtonCount; ++k)
        if (k != slot && profile.keys[static_cast<std::size_t>(k)].code == kPrimaryClick)
            return true;
    return false;
}

}  // namespace

// Every slot equal to kPrimaryClick counts, so after the left click is copied to a second button
// the count is 2.
int primaryClickCount(const ProfileSettings& profile) {
    int n = 0;
    for (const KeyAssignment& k : profile.keys)
        n += k.code == kPrimaryClick ? 1 : 0;
    return n;
}

EditResult assignButton(ProfileSettings& profile, int slot, const NamedKeyCode& function) {
    // The slot range is checked first, so an out-of-range slot never reaches the profile.keys
    // indexing below.
    if (auto refused = badSlot(slot))
        return *refused;
    if (!wouldKeepPrimaryClick(profile, slot, function.code))
        return EditResult::refused(
            Refusal::LastPrimaryClick,
            "button " + std::to_string(slot + 1) +
                " holds the only left click: give another button the left click first");
    KeyAssignment& key = profile.keys[static_cast<std::size_t>(slot)];
    key.name = function.name;
    key.code = function.code;
    // A macro-type code keeps the old copy; assignMacro overwrites it right after this call
    // accepts.
    if (function.code.type != keytype::kMacro)
        key.macro = Macro{};
    return EditResult::keys();
}

// Bounds are inclusive and checked in this order, and the first failure wins. So (300, 300)
// reports the interval, not the count.
RapidFireProblem checkRapidFire(int first, int second) {
    if (first < kRapidFireMinFirstValue)
        return RapidFireProblem::IntervalTooSmall;
    if (first > kRapidFireMaxValue)
        return RapidFireProblem::IntervalTooLarge;
    if (second < 0 || second > kRapidFireMaxValue)
        return RapidFireProblem::CountOutOfRange;
    return RapidFireProblem::None;
}

// Does no range check: the uint8_t casts would wrap an unchecked 256 to 0, so callers run
// checkRapidFire first.
NamedKeyCode rapidFireFunction(int first, int second, const LanguageTable& language) {
    std::u16string name = language[kRapidFireNameEntry];
    // Only one trailing '+' is dropped, so "Fire+" becomes "Fire". An empty entry stays empty.
    if (!name.empty() && name.back() == u'+')
        name.pop_back();
    return NamedKeyCode{name, KeyCode{keytype::kRapidFire, static_cast<std::uint8_t>(first),
                                      static_cast<std::uint8_t>(second)}};
}

EditResult assignRapidFire(ProfileSettings& profile, int slot, int first, int second,
                           const LanguageTable& language) {
    // Both interval problems share one message, whose stated range 5-255 is written out in the
    // text rather than taken from the constants.
    switch (checkRapidFire(first, second)) {
        case RapidFireProblem::IntervalTooSmall:
        case RapidFireProblem::IntervalTooLarge:
            return EditResult::refused(
                Refusal::OutOfRange,
                "rapid-fire interval " + std::to_string(first) + " is out of range: 5-255 ms");
        case RapidFireProblem::CountOutOfRange:
            return EditResult::refused(
                Refusal::OutOfRange,
                "rapid-fire count " + std::to_string(second) + " is out of range: 0-255");
        case RapidFireProblem::None:
            break;
    }
    // Values in range still go through assignButton for the slot and primary-click rules.
    return assignButton(profile, slot, rapidFireFunction(first, second, language));
}

EditResult assignKeyCombination(ProfileSettings& profile, int slot, std::uint8_t modifiers,
                                std::optional<std::uint8_t> vk) {
    // With no key the combination counts as usable, so modifiers alone reach
    // buildKeyboardAssignment.
    const ShortcutKey kind = vk ? classifyShortcutKey(*vk) : ShortcutKey::Usable;
    if (kind == ShortcutKey::Ignored)
        return EditResult::refused(
            Refusal::OutOfRange,
            "\"" + toUtf8(keyName(*vk)) + "\" is a modifier: give it as Ctrl, Shift, Alt or Win");
    if (kind == ShortcutKey::NoDeviceCode)
        return EditResult::refused(Refusal::OutOfRange, "the key \"" + toUtf8(keyName(*vk)) +
                                                            "\" has no keyboard code the mouse "
                                                            "can send");
    // Empty when there is neither a key nor a modifier, e.g. modifiers 0 with no key.
    const std::optional<NamedKeyCode> built = buildKeyboardAssignment(modifiers, vk);
    if (!built)
        return EditResult::refused(Refusal::OutOfRange,
                                   "a key combination needs a key or at least one modifier");
    return assignButton(profile, slot, *built);
}

EditResult assignMacro(ProfileSettings& profile, int slot, int setIndex, int macroIndex,
                       const Macro& macro, const LanguageTable& language) {
    // Limits both indices to 0-255 so the uint8_t casts below cannot wrap.
    if (setIndex < 0 || setIndex > 0xFF || macroIndex < 0 || macroIndex > 0xFF)
        return EditResult::refused(Refusal::OutOfRange, "the macro's set or index is out of range");
    const NamedKeyCode function{macroAssignmentName(language, macro.name),
                                editingMacroCode(static_cast<std::uint8_t>(setIndex),
                                                 static_cast<std::uint8_t>(macroIndex))};
    // The macro is copied only on acceptance, so a primary-click refusal leaves the slot's macro
    // copy as it was.
    EditResult result = assignButton(profile, slot, function);
    if (result.accepted())
        macro.copyInto(profile.keys[static_cast<std::size_t>(slot)].macro);
    return result;
}

EditResult assignLibraryMacro(ProfileSettings& profile, int slot, const MacroLibrary& library,
                              int setIndex, int macroIndex, const LanguageTable& language) {
    // A negative set or macro index is stopped here, before its cast to size_t could turn it into
    // a huge index.
    const MacroSet* set =
        setIndex >= 0 ? library.setAt(static_cast<std::size_t>(setIndex)) : nullptr;
    const Macro* macro = set != nullptr && macroIndex >= 0
                             ? set->macroAt(static_cast<std::size_t>(macroIndex))
                             : nullptr;
    // Existence is checked before the first-set rule, so a missing macro in a later set is
    // OutOfRange, not NotFirstMacroSet.
    if (macro == nullptr)
        return EditResult::refused(Refusal::OutOfRange,
                                   "the library has no macro " + std::to_string(macroIndex + 1) +
                                       " in set " + std::to_string(setIndex + 1));
    if (setIndex != 0)
        return EditResult::refused(Refusal::NotFirstMacroSet,
                                   "only the macros of the first set (\"" +
                                       toUtf8(library.setAt(0)->name) +
                                       "\") can be put on the mouse");
    // setIndex is 0 here.
    return assignMacro(profile, slot, setIndex, macroIndex, *macro, language);
}

}  // namespace vantor::edit
