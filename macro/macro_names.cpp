#include "macro/macro_names.h"

#include <string>

namespace vantor {

namespace {

MacroNameRefusal checkLength(std::u16string_view name) {
    if (name.empty())
        return MacroNameRefusal::Empty;
    if (name.size() > kMaxMacroNameLength)
        return MacroNameRefusal::TooLong;
    return MacroNameRefusal::None;
}

}  // namespace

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
    if (name != macro->name && set.contains(name))
        return MacroNameRefusal::Duplicate;
    return MacroNameRefusal::None;
}

MacroNameRefusal addMacroNamed(MacroSet& set, std::u16string_view name) {
    const MacroNameRefusal why = checkNewMacroName(set, name);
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

MacroNameRefusal addSetNamed(MacroLibrary& library, std::u16string_view name) {
    if (name.empty())
        return MacroNameRefusal::Empty;
    if (library.indexOfSet(name) >= 0)
        return MacroNameRefusal::Duplicate;
    library.appendSet(std::u16string(name));
    return MacroNameRefusal::None;
}

int removeSetNamed(MacroLibrary& library, std::u16string_view name) {
    const int index = library.indexOfSet(name);
    if (index >= 0)
        library.removeSetAt(static_cast<std::size_t>(index));
    return index;
}

}  // namespace vantor
