// MacroLibrary and MacroSet: the named sets of named macros the user keeps.
// Both are ordered lists: new entries go at the end and list order is the
// file order. Elements never move in memory while they are in the list, so a
// pointer to a set or macro stays valid until that element is removed or the
// library is cleared. Names are exact, case-sensitive texts; the library does
// not make them unique (the dialogs that name things do).
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro.h"

namespace vantor {

class MacroSet {
public:
    MacroSet() = default;
    explicit MacroSet(std::u16string name) : name(std::move(name)) {}

    // A new macro with the defaults (loop type 2, loop count 1, no actions),
    // appended last.
    Macro& appendMacro(std::u16string macroName);
    // Macro i (0-based), or nullptr when i is past the end.
    Macro* macroAt(std::size_t i);
    const Macro* macroAt(std::size_t i) const;
    // Refused (false) when i is past the end.
    bool removeMacroAt(std::size_t i);
    bool contains(std::u16string_view macroName) const;
    // Index of the first macro with exactly this name, or -1.
    int indexOf(std::u16string_view macroName) const;

    std::size_t macroCount() const { return macros_.size(); }
    const std::list<Macro>& macros() const { return macros_; }

    std::u16string name;

    friend bool operator==(const MacroSet&, const MacroSet&) = default;

private:
    std::list<Macro> macros_;
};

class MacroLibrary {
public:
    // A new empty set appended last.
    MacroSet& appendSet(std::u16string setName);
    // Set i (0-based), or nullptr when i is past the end.
    MacroSet* setAt(std::size_t i);
    const MacroSet* setAt(std::size_t i) const;
    // Refused (false) when i is past the end. Removes the set with its macros.
    bool removeSetAt(std::size_t i);
    // Index of the first set with exactly this name, or -1.
    int indexOfSet(std::u16string_view setName) const;
    // Removes every set with all its macros.
    void clear() { sets_.clear(); }

    std::size_t setCount() const { return sets_.size(); }
    bool empty() const { return sets_.empty(); }
    const std::list<MacroSet>& sets() const { return sets_; }

    friend bool operator==(const MacroLibrary&, const MacroLibrary&) = default;

private:
    std::list<MacroSet> sets_;
};

// The macros the mouse can be given: those of the library's first set, in
// list order; empty when the library has no set. The pointers belong to the
// library (MacroShelf keeps such a list in step with its library).
using DeviceMacroList = std::vector<const Macro*>;
DeviceMacroList deviceMacroList(const MacroLibrary& library);

}  // namespace vantor
