// LoadLanguage: picks the language file named by the selector, fills the
// language table from it and chooses the UI font.
//
// Selector (LanSetting.ini): a line "[ChangeLanguage]" and a line key=value.
// The value "EN" (exactly, case-sensitive, nothing after it) picks Lan_EN.txt;
// anything else, or no selector at all, picks Lan.txt.
//
// Language file: UTF-16LE with a byte-order mark; the first line is exactly
// "[Setting]", every further line is number=text. Loading stops at the first
// line without "=", with "=" first or with "=" last; numbers outside 0-499 are
// skipped; a later line with the same number replaces the earlier text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/language_table.h"
#include "app/ui_font.h"

namespace vantor {

inline constexpr const char* kLanguageSelectorFileName = "LanSetting.ini";
inline constexpr const char* kLanguageFileName = "Lan.txt";
inline constexpr const char* kEnglishLanguageFileName = "Lan_EN.txt";

// What LoadLanguage found, for diagnostics (`vantorctl`, logs, tests).
struct LanguageLoadInfo {
    std::filesystem::path selectorPath;  // the selector read; empty when none was found
    std::u16string selectorValue;        // its value, empty without a selector
    std::filesystem::path languagePath;  // the language file loaded; empty when none
    int entriesRead = 0;                 // number=text lines taken in (ignored numbers included)
    int stopLine = 0;     // 1-based line that ended loading early; 0 = read to the end
    std::string problem;  // why nothing was loaded; empty on success
};

// The selector's value from its lines: after "[ChangeLanguage]" the text after
// the first "=" of the second line (the whole line when "=" is first, last or
// missing); without the header line, the whole first line.
std::u16string languageSelectorValue(const std::vector<std::u16string>& lines);

// The language file a selector value picks.
const char* languageFileNameFor(std::u16string_view selectorValue);

// Reads one language file into `table`. False (table untouched) when the file
// cannot be opened or its first line is not "[Setting]".
bool readLanguageFile(const std::filesystem::path& path, LanguageTable& table,
                      LanguageLoadInfo* info = nullptr);

// Looks the selector and then the chosen language file up in `folders`, in
// order (the user data folder first, then the shipped config folder); a
// language file that is present but lacks the "[Setting]" header is passed
// over for the next folder. Clears `table`, resets `font` to its defaults,
// and on success fills the table and sets the font for `scaleFactor`.
// Returns whether a language file was loaded.
bool LoadLanguage(const std::vector<std::filesystem::path>& folders, int scaleFactor,
                  LanguageTable& table, UiFont& font, LanguageLoadInfo* info = nullptr);

}  // namespace vantor
