/*
 * Finds the buttons, across all profiles, that hold a macro a library change would affect, and
 * takes the macro from them. Every finder walks the store through macroButtons and keeps only
 * macro-type assignments. Rename and delete also match the assignment's macro name, and only
 * changes to set 0 return anything. releaseMacroButtons clears exactly the buttons a finder
 * returned. reconcileMacroButtons reports whether AssignMacroSlots changed a profile's keys.
 */
#include "edit/macro_users.h"

#include <algorithm>

#include "app/text.h"
#include "device/macro_download.h"
#include "model/macro_code.h"
#include "model/text_settings.h"

namespace vantor::edit {

namespace {

// The first set is the one matched against the buttons' names.
constexpr std::size_t kDeviceSet = 0;

bool holdsMacro(const KeyAssignment& key) {
    return key.code.type == keytype::kMacro;
}

// Macro buttons for which `wanted` says yes, in profile then button order.
template <typename Wanted>
std::vector<ButtonRef> macroButtons(const ProfileStore& store, Wanted wanted) {
    std::vector<ButtonRef> found;
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileSettings& profile = store.profiles[static_cast<std::size_t>(p)];
        for (int b = 0; b < kButtonCount; ++b) {
            const KeyAssignment& key = profile.keys[static_cast<std::size_t>(b)];
            // The key type is tested first, so a non-macro assignment never reaches `wanted`.
            if (holdsMacro(key) && wanted(key))
                found.push_back({p, b});
        }
    }
    return found;
}

std::vector<ButtonRef> buttonsNaming(const ProfileStore& store,
                                     std::vector<std::u16string_view> names,
                                     const LanguageTable& language) {
    return macroButtons(store, [&](const KeyAssignment& key) {
        // An assignment name that yields no macro name never matches.
        const std::optional<std::u16string> name = macroNameOfAssignment(language, key.name);
        return name && std::find(names.begin(), names.end(), *name) != names.end();
    });
}

}  // namespace

std::vector<ButtonRef> buttonsLosingMacroOnRename(const ProfileStore& store,
                                                  const MacroLibrary& library, std::size_t set,
                                                  std::u16string_view oldName,
                                                  std::u16string_view newName,
                                                  const LanguageTable& language) {
    // With equal names nothing is renamed. A set other than 0, or one the library lacks, is never
    // matched against buttons.
    if (set != kDeviceSet || library.setAt(set) == nullptr || oldName == newName)
        return {};
    return buttonsNaming(store, {oldName, newName}, language);
}

std::vector<ButtonRef> buttonsLosingMacroOnDelete(const ProfileStore& store,
                                                  const MacroLibrary& library, std::size_t set,
                                                  std::u16string_view name,
                                                  const LanguageTable& language) {
    if (set != kDeviceSet || library.setAt(set) == nullptr)
        return {};
    return buttonsNaming(store, {name}, language);
}

std::vector<ButtonRef> buttonsLosingMacroOnSetDelete(const ProfileStore& store, std::size_t set) {
    if (set != kDeviceSet)
        return {};
    // Every macro button is returned, whatever its name, and the library is not consulted.
    return macroButtons(store, [](const KeyAssignment&) { return true; });
}

EditResult releaseMacroButtons(ProfileStore& store, const std::vector<ButtonRef>& buttons,
                               const LanguageTable& language) {
    EditResult r;
    for (const ButtonRef& ref : buttons) {
        if (ref.profile < 0 || ref.profile >= kProfileCount || ref.button < 0 ||
            ref.button >= kButtonCount)
            continue;
        KeyAssignment& key = store.profiles[static_cast<std::size_t>(ref.profile)]
                                 .keys[static_cast<std::size_t>(ref.button)];
        // A button that no longer holds a macro is skipped, such as one released earlier in the
        // same list. Duplicates therefore change nothing, and a second release reports no change.
        if (!holdsMacro(key))
            continue;
        key.name = language[kNoFunctionNameEntry];
        key.code = KeyCode{};
        key.macro = Macro{};
        r.profilesChanged = true;
        // Only a change to the current profile needs its keys written.
        if (ref.profile == store.currentIndex())
            r.pending.keys = true;
    }
    return r;
}

EditResult reconcileMacroButtons(ProfileSettings& profile, const MacroContext& macros) {
    // The keys are copied so the result can tell whether AssignMacroSlots changed anything; a
    // second run with the same list reports no change.
    const std::array<KeyAssignment, kButtonCount> before = profile.keys;
    AssignMacroSlots(profile, macros.macros, macros.language);
    EditResult r;
    r.profilesChanged = profile.keys != before;
    return r;
}

std::string describeButtons(const ProfileStore& store, const std::vector<ButtonRef>& buttons) {
    std::string text;
    for (const ButtonRef& ref : buttons) {
        if (!text.empty())
            text += ", ";
        // Numbers are shown 1-based: ref {0, 2} reads `profile 1 "<name>" button 3`. Each ref must
        // name an existing profile, because the index is not checked here.
        text += "profile " + std::to_string(ref.profile + 1) + " \"" +
                toUtf8(textValue(store.profiles[static_cast<std::size_t>(ref.profile)],
                                 TextSetting::ProfileName)) +
                "\" button " + std::to_string(ref.button + 1);
    }
    return text;
}

}  // namespace vantor::edit
