// The language selector and language files are plain files a user can edit;
// the loader must survive any bytes and keep its promises about the result.
//
// Input: byte 0 is the length of the selector part (0 = no selector file),
// then the selector's bytes, then the bytes of the language file (written as
// both Lan.txt and Lan_EN.txt, so either choice reads them).
#include <cstddef>
#include <cstdint>

#include "app/language_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    if (size == 0)
        return 0;
    const auto& dir = fuzz::scratchFolder();
    std::size_t selectorSize = data[0];
    ++data;
    --size;
    if (selectorSize > size)
        selectorSize = size;
    const auto selector = dir / kLanguageSelectorFileName;
    if (selectorSize > 0) {
        fuzz::writeFile(selector, data, selectorSize);
    } else {
        std::error_code ec;
        std::filesystem::remove(selector, ec);
    }
    fuzz::writeFile(dir / kLanguageFileName, data + selectorSize, size - selectorSize);
    fuzz::writeFile(dir / kEnglishLanguageFileName, data + selectorSize, size - selectorSize);

    LanguageTable table;
    UiFont font;
    LanguageLoadInfo info;
    const bool loaded = LoadLanguage({dir}, 2, table, font, &info);

    bool anyText = false;
    for (int n = 0; n < LanguageTable::kEntryCount; ++n) {
        // A text runs to the end of its line, so it never holds a line feed.
        if (table[n].find(u'\n') != std::u16string::npos)
            __builtin_trap();
        anyText = anyText || !table[n].empty();
    }
    if (loaded) {
        if (!(font == uiFontForLanguage(table[0], 2)) || !info.problem.empty() ||
            info.stopLine < 0 || info.entriesRead < 0)
            __builtin_trap();
        if (anyText && info.entriesRead == 0)
            __builtin_trap();
    } else if (anyText || !(font == UiFont{}) || info.problem.empty()) {
        __builtin_trap();
    }
    return 0;
}
