// Start-up cost of the language table: the shipped English file, and a full
// table of 500 long texts.
#include <benchmark/benchmark.h>

#include "app/language_loader.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "tests/support/temp_dir.h"

namespace {

using vantor::CStdioFileEx;

// The same table and font are reused on every iteration; LoadLanguage clears both, so each run
// does the full load, and a failed load marks the benchmark as errored.
void loadFolder(benchmark::State& state, const std::filesystem::path& folder) {
    vantor::LanguageTable table;
    vantor::UiFont font;
    for (auto _ : state) {
        if (!vantor::LoadLanguage({folder}, 1, table, font))
            state.SkipWithError("nothing loaded");
        benchmark::DoNotOptimize(table[0].data());
    }
}

void BM_LoadShippedEnglish(benchmark::State& state) {
    loadFolder(state, VANTOR_BUILT_CONFIG_DIR);
}
BENCHMARK(BM_LoadShippedEnglish);

// Writes entries 0 to 499, each after the first 200 characters long, into a temporary folder and
// measures loading that table.
void BM_LoadFullTable(benchmark::State& state) {
    vantor::test::TempDir dir;
    CStdioFileEx f;
    f.Open(dir.path() / "Lan.txt", CStdioFileEx::kOpenForWrite);
    f.WriteString(u"[Setting]\n0=English\n");
    for (int n = 1; n < 500; ++n)
        f.WriteString(vantor::formatDecimal(n) + u"=" + std::u16string(200, u'x') + u"\n");
    f.Close();
    loadFolder(state, dir.path());
}
BENCHMARK(BM_LoadFullTable);

}  // namespace
