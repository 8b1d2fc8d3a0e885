// MacroShelf: the program's macro library together with its file and the
// device macro list (the macros the mouse can be given: the first set's, in
// list order, pointers into the library). Every change of the library goes
// through the shelf, which brings the list into step at once, so the window,
// the connection monitor and the command host never rebuild it themselves
// and never hold a list that points into a library that has changed.
#pragma once

#include <filesystem>
#include <utility>

#include "macro/macro_library.h"
#include "macro/macro_library_file.h"

namespace vantor {

class MacroShelf {
public:
    MacroShelf() = default;
    explicit MacroShelf(std::filesystem::path file) : file_(std::move(file)) {}
    // A copy or a move gets a list of its own, pointing into its own library.
    MacroShelf(const MacroShelf& other);
    MacroShelf& operator=(const MacroShelf& other);
    MacroShelf(MacroShelf&& other);
    MacroShelf& operator=(MacroShelf&& other);
    ~MacroShelf() = default;

    const std::filesystem::path& file() const { return file_; }
    const MacroLibrary& library() const { return library_; }
    // The same object for the shelf's whole life: a holder of this reference
    // sees every change.
    const DeviceMacroList& deviceList() const { return deviceList_; }

    // Reads the file as the main library (loadMainMacroLibrary: a damaged
    // file is kept as NAME.bad and replaced by an empty library).
    MacroFileResult load();
    // Writes the library to its file; false when it could not be written.
    bool save() const { return saveMacroLibrary(library_, file_); }
    // Takes `library` as the program's (the working copy a command changed).
    void replace(MacroLibrary library);
    // Runs `change(library)` and brings the device list into step, also when
    // `change` throws; returns what `change` returns.
    template <typename Change>
    decltype(auto) change(Change&& change) {
        const Restep restep{*this};
        return std::forward<Change>(change)(library_);
    }

private:
    struct Restep {
        MacroShelf& shelf;
        ~Restep() { shelf.restep(); }
    };
    void restep() { deviceList_ = deviceMacroList(library_); }

    std::filesystem::path file_;
    MacroLibrary library_;
    DeviceMacroList deviceList_;
};

}  // namespace vantor
