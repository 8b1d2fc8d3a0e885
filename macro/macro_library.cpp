/*
 * Keeps the ordered sets of macros in std::list containers and finds them by position or by exact
 * name. Positional access walks the list from its start. Name lookup returns the first match, so
 * with duplicate names the later ones are reachable only by index.
 */
#include "macro/macro_library.h"

#include <iterator>

namespace vantor {

namespace {

// Steps i nodes from the front, so the cost grows with i. The pointer's constness follows the
// list's, which lets the const and non-const accessors share this helper.
template <typename List>
auto elementAt(List& list, std::size_t i) -> decltype(&list.front()) {
    if (i >= list.size())
        return nullptr;
    return &*std::next(list.begin(), static_cast<std::ptrdiff_t>(i));
}

// nameOf picks the text to compare; the scan stops at the first equal name and counts positions
// from 0.
template <typename List, typename Name>
int firstIndexOf(const List& list, std::u16string_view name, Name nameOf) {
    int index = 0;
    for (const auto& element : list) {
        if (nameOf(element) == name)
            return index;
        ++index;
    }
    return -1;
}

}  // namespace

Macro& MacroSet::appendMacro(std::u16string macroName) {
    return macros_.emplace_back(std::move(macroName));
}

Macro* MacroSet::macroAt(std::size_t i) {
    return elementAt(macros_, i);
}

const Macro* MacroSet::macroAt(std::size_t i) const {
    return elementAt(macros_, i);
}

bool MacroSet::removeMacroAt(std::size_t i) {
    if (i >= macros_.size())
        return false;
    macros_.erase(std::next(macros_.begin(), static_cast<std::ptrdiff_t>(i)));
    return true;
}

bool MacroSet::contains(std::u16string_view macroName) const {
    return indexOf(macroName) >= 0;
}

int MacroSet::indexOf(std::u16string_view macroName) const {
    return firstIndexOf(
        macros_, macroName, [](const Macro& m) -> const auto& { return m.name; });
}

MacroSet& MacroLibrary::appendSet(std::u16string setName) {
    return sets_.emplace_back(std::move(setName));
}

MacroSet* MacroLibrary::setAt(std::size_t i) {
    return elementAt(sets_, i);
}

const MacroSet* MacroLibrary::setAt(std::size_t i) const {
    return elementAt(sets_, i);
}

bool MacroLibrary::removeSetAt(std::size_t i) {
    if (i >= sets_.size())
        return false;
    sets_.erase(std::next(sets_.begin(), static_cast<std::ptrdiff_t>(i)));
    return true;
}

int MacroLibrary::indexOfSet(std::u16string_view setName) const {
    return firstIndexOf(
        sets_, setName, [](const MacroSet& s) -> const auto& { return s.name; });
}

// Only the first set is taken. The vector is reserved to that set's size so the push_backs never
// reallocate, and each pointer addresses a node of the set's list.
DeviceMacroList deviceMacroList(const MacroLibrary& library) {
    DeviceMacroList list;
    if (const MacroSet* first = library.setAt(0)) {
        list.reserve(first->macroCount());
        for (const Macro& m : first->macros())
            list.push_back(&m);
    }
    return list;
}

}  // namespace vantor
