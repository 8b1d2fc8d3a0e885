/*
 * Implements MacroShelf's copy and move, so that every shelf's device list points into its own
 * library. Load and replace both run through change(), which rebuilds the list once the library
 * has changed.
 */
#include "macro/macro_shelf.h"

namespace vantor {

// library_ is declared before deviceList_ and so is initialised first, which lets the list be
// built straight from the copied library.
MacroShelf::MacroShelf(const MacroShelf& other)
    : file_(other.file_), library_(other.library_), deviceList_(deviceMacroList(library_)) {}

MacroShelf& MacroShelf::operator=(const MacroShelf& other) {
    if (this != &other) {
        file_ = other.file_;
        library_ = other.library_;
        restep();
    }
    return *this;
}

// Both sides are rebuilt: this one's list is built from the library it took, and the other's list
// from what remains in its moved-from library, so neither list points into the other's library.
MacroShelf::MacroShelf(MacroShelf&& other)
    : file_(std::move(other.file_)), library_(std::move(other.library_)) {
    restep();
    other.restep();
}

MacroShelf& MacroShelf::operator=(MacroShelf&& other) {
    if (this != &other) {
        file_ = std::move(other.file_);
        library_ = std::move(other.library_);
        restep();
        other.restep();
    }
    return *this;
}

MacroFileResult MacroShelf::load() {
    return change([this](MacroLibrary& library) { return loadMainMacroLibrary(library, file_); });
}

void MacroShelf::replace(MacroLibrary library) {
    // The new library is captured by reference and moved into the held one inside change(), so the
    // restep still follows it.
    change([&library](MacroLibrary& held) { held = std::move(library); });
}

}  // namespace vantor
