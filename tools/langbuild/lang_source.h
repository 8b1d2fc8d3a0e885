// The language sources: lang/en.txt and lang/zh.txt, UTF-8 text with one
// "number=text" per line. Blank lines and lines starting with "#" are notes.
// Every entry must load back exactly as written, so a source line is refused
// when the language file could not carry it: a number that is not plain
// decimal 0-499, an empty text (it would end the loading), a number given
// twice, a control character, or bytes that are not UTF-8.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantor::langbuild {

struct LanguageSource {
    std::map<int, std::u16string> entries;  // ascending by number
    std::string error;                      // "file:line: what is wrong"; empty when good
    bool ok() const { return error.empty(); }
};

// Parses source text; `name` prefixes error messages.
LanguageSource parseLanguageSource(std::string_view text, const std::string& name);

// The language file's lines for `entries`: "[Setting]\n" then "n=text\n".
std::u16string languageFileText(const std::map<int, std::u16string>& entries);

// The selector's lines choosing `value` ("EN" picks the English file).
std::u16string languageSelectorText(std::u16string_view value);

}  // namespace vantor::langbuild
