/*
 * Turns a UTF-8 language source into numbered UTF-16 entries and writes entries or a language
 * choice back out as file text. Parsing goes line by line and stops at the first bad line,
 * returning an error with no entries; a map of each number's first line lets a duplicate report
 * where the number first appeared.
 */
#include "tools/langbuild/lang_source.h"

#include "app/language_table.h"
#include "app/text.h"

namespace vantor::langbuild {

LanguageSource parseLanguageSource(std::string_view text, const std::string& name) {
    LanguageSource out;
    std::map<int, int> firstLine;
    // The UTF-8 byte order mark is dropped so the first line's number parses.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end == npos: substr takes the rest and the whole
        // remainder is removed, ending the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        auto fail = [&](const std::string& what) {
            out.error = name + ":" + std::to_string(lineNumber) + ": " + what;
            // Clearing entries means a failed parse never hands back the lines read before the bad
            // one.
            out.entries.clear();
            return out;
        };
        if (line.empty() || line.front() == '#')
            continue;
        if (!isValidUtf8(line))
            return fail("not valid UTF-8");
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return fail("expected number=text, found no \"=\"");
        const std::string_view number = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        // Allowing only 1-3 digits rejects signs and spaces (" 12", "+5") and keeps stoi in range;
        // 999 passes here and is then checked against kEntryCount.
        if (number.empty() || number.size() > 3 ||
            number.find_first_not_of("0123456789") != std::string_view::npos)
            return fail("the entry number \"" + std::string(number) +
                        "\" is not a plain decimal number");
        const int n = std::stoi(std::string(number));
        if (n >= LanguageTable::kEntryCount)
            return fail("entry " + std::to_string(n) + " is outside 0-" +
                        std::to_string(LanguageTable::kEntryCount - 1));
        if (value.empty())
            return fail("entry " + std::to_string(n) +
                        " has no text (an empty text would end the loading)");
        // Tab is the one byte below 0x20 allowed; bytes of 0x80 and up compare as unsigned and
        // pass.
        for (char c : value) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail("entry " + std::to_string(n) + " holds a control character");
        }
        if (const auto it = firstLine.find(n); it != firstLine.end())
            return fail("entry " + std::to_string(n) + " is defined twice (first on line " +
                        std::to_string(it->second) + ")");
        firstLine.emplace(n, lineNumber);
        out.entries.emplace(n, fromUtf8(value));
    }
    return out;
}

std::u16string languageFileText(const std::map<int, std::u16string>& entries) {
    std::u16string text = u"[Setting]\n";
    // The map keeps entries ascending, so the file lists them by number.
    for (const auto& [n, value] : entries)
        text += formatDecimal(n) + u"=" + value + u"\n";
    return text;
}

std::u16string languageSelectorText(std::u16string_view value) {
    return u"[ChangeLanguage]\nLanguage=" + std::u16string(value) + u"\n";
}

}  // namespace vantor::langbuild
