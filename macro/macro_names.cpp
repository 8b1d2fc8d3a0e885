/*
 * Applies the naming rules for macros and sets and changes the library only when a name passes
 * them. Every check tests length first, then emptiness, then unseenNameProblem, and only then
 * uniqueness within the set or library; the rename checks first require that the macro or set at
 * `index` exists. Each add or rename function runs its check, appends or assigns only on None, and
 * returns the refusal either way; describeMacroNameRefusal turns a refusal into its message line.
 */
#include "macro/macro_names.h"

#include "app/name_rules.h"

namespace vantor {

namespace {

// Emptiness is tested before unseenNameProblem, whose empty result means the name can be seen.
MacroNameRefusal checkSeen(std::u16string_view name) {
    if (name.empty())
        return MacroNameRefusal::Empty;
    return unseenNameProblem(name).empty() ? MacroNameRefusal::None : MacroNameRefusal::Unseen;
}

// Length comes first, so an overlong name is TooLong even when it also holds unseen characters;
// the limit counts UTF-16 code units, e.g. 25 units is refused.
MacroNameRefusal checkLength(std::u16string_view name) {
    if (name.size() > kMaxMacroNameLength)
        return MacroNameRefusal::TooLong;
    return checkSeen(name);
}

}  // namespace

std::string describeMacroNameRefusal(MacroNameRefusal why, std::u16string_view name, bool forSet) {
    // `what` opens the messages worded alike for macros and sets; Duplicate and NotFound have
    // their own wording.
    const std::string what = forSet ? "the macro set name" : "the macro name";
    switch (why) {
        case MacroNameRefusal::None:
            return {};
        case MacroNameRefusal::Empty:
            return what + " cannot be empty";
        case MacroNameRefusal::TooLong:
            return what + " is too long: at most " + std::to_string(kMaxMacroNameLength) +
                   " characters";
        case MacroNameRefusal::Duplicate:
            return forSet ? "a macro set with this name exists already"
                          : "the set already holds a macro with this name";
        case MacroNameRefusal::NotFound:
            return forSet ? "there is no such macro set" : "there is no such macro";
        case MacroNameRefusal::Unseen:
            // The unseen reason is computed again for `name` so the message gives its specific
            // cause.
            return what + " cannot be used: " + unseenNameProblem(name);
    }
    // Reached only for a value outside the enumerators, which gives an empty message like None.
    return {};
}

MacroNameRefusal checkNewMacroName(const MacroSet& set, std::u16string_view name) {
    if (const MacroNameRefusal why = checkLength(name); why != MacroNameRefusal::None)
        return why;
    return set.contains(name) ? MacroNameRefusal::Duplicate : MacroNameRefusal::None;
}

MacroNameRefusal checkMacroRename(const MacroSet& set, std::size_t index,
                                  std::u16string_view name) {
    const Macro* macro = set.macroAt(index);
    if (macro == nullptr)
        return MacroNameRefusal::NotFound;
    if (const MacroNameRefusal why = checkLength(name); why != MacroNameRefusal::None)
        return why;
    // Comparing with the macro's current name first lets it keep its own name, which contains()
    // would otherwise find as a duplicate; when the name is unchanged, another macro holding the
    // same name does not cause a refusal.
    if (name != macro->name && set.contains(name))
        return MacroNameRefusal::Duplicate;
    return MacroNameRefusal::None;
}

MacroNameRefusal addMacroNamed(MacroSet& set, std::u16string_view name) {
    const MacroNameRefusal why = checkNewMacroName(set, name);
    // Only a passing name is appended; a refusal leaves `set` unchanged.
    if (why == MacroNameRefusal::None)
        set.appendMacro(std::u16string(name));
    return why;
}

MacroNameRefusal renameMacro(MacroSet& set, std::size_t index, std::u16string_view name) {
    const MacroNameRefusal why = checkMacroRename(set, index, name);
    if (why == MacroNameRefusal::None)
        set.macroAt(index)->name = std::u16string(name);
    return why;
}

MacroNameRefusal checkNewSetName(const MacroLibrary& library, std::u16string_view name) {
    if (const MacroNameRefusal why = checkLength(name); why != MacroNameRefusal::None)
        return why;
    // indexOfSet gives -1 when no set has exactly this name.
    return library.indexOfSet(name) >= 0 ? MacroNameRefusal::Duplicate : MacroNameRefusal::None;
}

MacroNameRefusal checkSetRename(const MacroLibrary& library, std::size_t index,
                                std::u16string_view name) {
    const MacroSet* set = library.setAt(index);
    if (set == nullptr)
        return MacroNameRefusal::NotFound;
    if (const MacroNameRefusal why = checkLength(name); why != MacroNameRefusal::None)
        return why;
    // As for macros, a set keeps its own name; any other set holding the name refuses it.
    if (name != set->name && library.indexOfSet(name) >= 0)
        return MacroNameRefusal::Duplicate;
    return MacroNameRefusal::None;
}

MacroNameRefusal addSetNamed(MacroLibrary& library, std::u16string_view name) {
    const MacroNameRefusal why = checkNewSetName(library, name);
    if (why == MacroNameRefusal::None)
        library.appendSet(std::u16string(name));
    return why;
}

MacroNameRefusal renameSet(MacroLibrary& library, std::size_t index, std::u16string_view name) {
    const MacroNameRefusal why = checkSetRename(library, index, name);
    if (why == MacroNameRefusal::None)
        library.setAt(index)->name = std::u16string(name);
    return why;
}

int removeSetNamed(MacroLibrary& library, std::u16string_view name) {
    const int index = library.indexOfSet(name);
    // The index goes back to the caller either way; -1 leaves the library unchanged.
    if (index >= 0)
        library.removeSetAt(static_cast<std::size_t>(index));
    return index;
}

}  // namespace vantor
