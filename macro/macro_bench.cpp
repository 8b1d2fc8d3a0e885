// Load and save of a large macro library: 20 sets of 20 macros, every one of
// 336 actions (about 2.2 MB on disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "macro/macro_library_file.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

MacroLibrary largeLibrary() {
    MacroLibrary lib;
    for (int s = 0; s < 20; ++s) {
        // One letter per set counted from A, so the 20 sets are named A to T; macros likewise run
        // a to t.
        MacroSet& set = lib.appendSet(u"Set " + std::u16string(1, static_cast<char16_t>(u'A' + s)));
        for (int k = 0; k < 20; ++k) {
            Macro& m =
                set.appendMacro(u"Macro " + std::u16string(1, static_cast<char16_t>(u'a' + k)));
            // Even indexes are key actions and odd ones delays of i ms; a key is a release when i
            // % 4 == 2, e.g. i=0 presses A, i=1 is a 1 ms delay, i=2 releases C.
            for (int i = 0; i < Macro::kSlotCount; ++i)
                m.appendAction(i % 2
                                   ? makeDelay(static_cast<std::uint32_t>(i))
                                   : makeKey(static_cast<std::uint8_t>(0x41 + i % 26), i % 4 == 2));
            // Set directly to the 168 maximum, not counted from the actions.
            m.commandCount = 168;
        }
    }
    return lib;
}

void BM_SaveLargeLibrary(benchmark::State& state) {
    const MacroLibrary lib = largeLibrary();
    TempDir dir;
    const auto path = dir.path() / "MacroLibraryFile.mlf";
    // Each iteration rewrites the whole library to the same path; a failed save marks the run as
    // an error instead of stopping it.
    for (auto _ : state)
        if (!saveMacroLibrary(lib, path))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveLargeLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadLargeLibrary(benchmark::State& state) {
    TempDir dir;
    const auto path = dir.path() / "MacroLibraryFile.mlf";
    // Written once before timing; without the file every load would fail, so a failure aborts the
    // process.
    if (!saveMacroLibrary(largeLibrary(), path))
        std::abort();
    // One library object is reused across all iterations.
    MacroLibrary lib;
    for (auto _ : state) {
        if (!loadMacroLibrary(lib, path))
            state.SkipWithError("load failed");
        // Keeps the loaded result from being optimized away.
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(BM_LoadLargeLibrary)->Unit(benchmark::kMillisecond);

void BM_FormatLargeLibrary(benchmark::State& state) {
    const MacroLibrary lib = largeLibrary();
    // Formatting only, with no path, so no file is written in this loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(formatMacroLibrary(lib));
}
BENCHMARK(BM_FormatLargeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
