// The macro library file (.mlf): UTF-16LE text with a byte-order mark and
// line-feed line ends. After the "[MacroLibrary]" header and the set count,
// each set is a name line and a macro-count line, and each macro six lines:
// name, loop type, loop count, action count, command count and "AllAction=",
// all 336 slots as 2688 upper-case hex digits. The reader is positional: it
// takes the value after the first "=" of each line and never compares keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/damaged_file.h"
#include "macro/macro_library.h"

namespace vantor {

inline constexpr std::size_t kMacroAllActionLength = 2688;  // 336 actions x 8 hex digits
// A macro takes some 5.8 KB in the file; this holds over five thousand, far
// more than any library a user builds, and keeps a wrong file from filling
// the memory.
// The library's file name in the user's settings folder.
inline constexpr const char* kMacroLibraryFileName = "MacroLibraryFile.mlf";

inline constexpr std::uintmax_t kMaxMacroLibraryBytes = 32 * 1024 * 1024;

enum class MacroFileError {
    None,
    CannotOpen,       // missing, or the open failed
    Unreadable,       // present, but not a regular file or this user may not read it
    TooLarge,         // larger than kMaxMacroLibraryBytes
    BadHeader,        // first line not exactly "[MacroLibrary]"
    MissingEquals,    // a line without "="
    EmptyValue,       // nothing after the "="
    BadActionLength,  // "AllAction" value not exactly 2688 characters
    Truncated,        // the file ends before the declared sets and macros
};

struct MacroFileResult {
    MacroFileError error = MacroFileError::None;
    int line = 0;  // 1-based line of the fault; 0 when it is not about one line
    // Main-library policy after a failure: the damaged file was kept as
    // NAME.bad, and an empty library file was written in its place.
    bool keptDamaged = false;
    bool rewritten = false;
    KeptFile keptCopy;  // where the damaged file was kept

    explicit operator bool() const { return error == MacroFileError::None; }
};

// A short English description of the error, for the command-line tool and logs.
std::u16string_view describeMacroFileError(MacroFileError error);

// The whole file text after the byte-order mark. Names are written on one
// line (line breaks become spaces) and an empty name as one space, because
// the reader takes no empty value and a file it refuses would lose every
// macro in it. Action counts are written clamped to 0-336.
std::u16string formatMacroLibrary(const MacroLibrary& library);

// Writes the library (create or replace). The old file stays as it was unless
// every byte reached the disk; false when the file could not be written.
bool saveMacroLibrary(const MacroLibrary& library, const std::filesystem::path& path);

// Reads the file into `library`, which is cleared first. Action counts are
// clamped to 0-336; loop type, loop count and command count keep their low 8
// bits. On failure the library is left empty and nothing is written.
MacroFileResult loadMacroLibrary(MacroLibrary& library, const std::filesystem::path& path);

// The main library's load (start-up, and whenever the macro manager closes):
// on failure the library is empty, an existing damaged file is kept as
// NAME.bad and an empty library file is written to `path`. When the damaged
// file exists but cannot be kept, it is not replaced, and neither is a file
// this user may not read (Unreadable).
MacroFileResult loadMainMacroLibrary(MacroLibrary& library, const std::filesystem::path& path);

// The line telling the user that the main library was damaged and replaced
// (file, fault, kept copy); empty when the result is no such failure.
std::string macroDamageNotice(const MacroFileResult& result, const std::filesystem::path& path);

// The macro manager's load (its start and import): on failure the library is
// empty; nothing is written. The same as loadMacroLibrary, named for the caller.
inline MacroFileResult loadWorkingMacroLibrary(MacroLibrary& library,
                                               const std::filesystem::path& path) {
    return loadMacroLibrary(library, path);
}

// The macro manager's import: reads `importPath` and, when it loads, makes
// it the working library and writes it to `libraryPath` (the result's
// `rewritten` says whether that write succeeded). A file that does not load
// changes nothing: the working library and its file stay as they were, so a
// wrong pick in the file dialog cannot wipe the user's macros.
MacroFileResult importMacroLibrary(MacroLibrary& working, const std::filesystem::path& importPath,
                                   const std::filesystem::path& libraryPath);

}  // namespace vantor
