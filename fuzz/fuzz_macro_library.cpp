// The macro library file is read at start-up (main library) and by the macro
// manager (working library, also from any imported file). Any bytes must load
// without a crash under both policies; a failed load leaves the library empty,
// the main policy keeps the damaged file as NAME.bad and writes an empty
// library that loads again; a library that loaded writes out and reads back
// as the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "macro/macro_library_file.h"
#include "tests/support/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    const auto& dir = fuzz::scratchFolder();
    const auto path = dir / "MacroLibraryFile.mlf";
    const auto bad = dir / "MacroLibraryFile.mlf.bad";
    // Every input starts from an empty folder: nothing a previous input left
    // may decide this one's verdict, so a finding always reproduces alone.
    std::error_code cleared;
    for (const auto& entry : std::filesystem::directory_iterator(dir, cleared))
        std::filesystem::remove_all(entry.path(), cleared);
    fuzz::writeFile(path, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Working library: whatever happens, the file is left as it was.
    MacroLibrary working;
    working.appendSet(u"left over");
    const MacroFileResult w = loadWorkingMacroLibrary(working, path);
    if (!w && (!working.empty() || w.line < 0))
        __builtin_trap();
    if (w.rewritten || w.keptDamaged || test::readBytes(path) != input)
        __builtin_trap();
    for (const MacroSet& set : working.sets())
        for (const Macro& m : set.macros())
            if (m.actionCount < 0 || m.actionCount > Macro::kSlotCount)
                __builtin_trap();

    if (w) {
        // What loaded writes out and reads back as the same text.
        const auto copy = dir / "copy.mlf";
        if (!saveMacroLibrary(working, copy))
            __builtin_trap();
        MacroLibrary again;
        if (!loadMacroLibrary(again, copy) ||
            formatMacroLibrary(again) != formatMacroLibrary(working))
            __builtin_trap();
    }

    // Main library: the same verdict; a failure keeps the input and leaves an
    // empty library file behind.
    std::error_code ec;
    std::filesystem::remove(bad, ec);
    MacroLibrary main;
    const MacroFileResult m = loadMainMacroLibrary(main, path);
    if (bool(m) != bool(w) || m.error != w.error || (m ? main != working : !main.empty()))
        __builtin_trap();
    if (!m) {
        if (!m.keptDamaged || !m.rewritten || test::readBytes(bad) != input)
            __builtin_trap();
        MacroLibrary reread;
        reread.appendSet(u"x");
        if (!loadMacroLibrary(reread, path) || !reread.empty())
            __builtin_trap();
    }
    return 0;
}
