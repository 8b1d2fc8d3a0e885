/*
 * Checks parseLanguageSource on a UTF-8 source with a byte-order mark, notes, blank lines and
 * mixed line ends. It then checks that languageFileText writes the parsed entries under a
 * [Setting] header and that languageSelectorText wraps a value in a [ChangeLanguage] section. A
 * table of malformed sources checks each rejection: the error must begin with the expected
 * "file:line: reason" prefix, and the entries must come back empty.
 */
#include "tools/langbuild/lang_source.h"

#include <gtest/gtest.h>

namespace vantor::langbuild {
namespace {

using namespace std::literals;

TEST(LanguageSource, ParsesEntriesNotesAndLineEnds) {
    // The text after the first '=' is kept as it stands, including further '=' signs, a leading
    // tab and trailing spaces. A CRLF line end and a missing final newline still end a line.
    const auto r = parseLanguageSource(
        "\xEF\xBB\xBF# notes and blank lines are skipped\n\n"
        "0=中文\r\n"
        "190=Macro: \n"
        "4=a=b\n"
        "7=\ttab\n"
        "499=last",
        "zh.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.entries,
              (std::map<int, std::u16string>{
                  {0, u"中文"}, {4, u"a=b"}, {7, u"\ttab"}, {190, u"Macro: "}, {499, u"last"}}));
    // Entries come out in ascending number order, not source order, so 190 moves after 7.
    EXPECT_EQ(languageFileText(r.entries),
              u"[Setting]\n0=中文\n4=a=b\n7=\ttab\n190=Macro: \n499=last\n");
    EXPECT_EQ(languageSelectorText(u"EN"), u"[ChangeLanguage]\nLanguage=EN\n");
}

TEST(LanguageSource, RejectsWhatTheLanguageFileCannotCarry) {
    struct Case {
        std::string_view source;
        const char* error;
    };
    const Case cases[] = {
        {"1=A\nno equals\n", "en.txt:2: expected number=text"},
        {"=A\n", "en.txt:1: the entry number \"\" is not"},
        {" 1=A\n", "en.txt:1: the entry number \" 1\" is not"},
        {"-1=A\n", "en.txt:1: the entry number \"-1\""},
        {"1x=A\n", "en.txt:1: the entry number \"1x\""},
        {"0499=A\n", "en.txt:1: the entry number \"0499\""},
        {"500=A\n", "en.txt:1: entry 500 is outside 0-499"},
        {"\n\n7=\n", "en.txt:3: entry 7 has no text"},
        {"7=\r\n", "en.txt:1: entry 7 has no text"},
        {"5=A\n6=B\n5=C\n", "en.txt:3: entry 5 is defined twice (first on line 1)"},
        {"5=A\rB\n", "en.txt:1: entry 5 holds a control character"},
        {"5=A\0B\n"sv, "en.txt:1: entry 5 holds a control"},
        {"5=\xC3\n", "en.txt:1: not valid UTF-8"},
        {"5=\xC0\xAF\n", "en.txt:1: not valid UTF-8"},
        {"5=\xED\xA0\x80\n", "en.txt:1: not valid UTF-8"},
    };
    for (const auto& c : cases) {
        const auto r = parseLanguageSource(c.source, "en.txt");
        EXPECT_FALSE(r.ok()) << "for " << c.source;
        // rfind from position 0 can only match at the start, so each expected text is a prefix of
        // the real error, and several are cut off before the end of the reason.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got \"" << r.error << "\"";
        EXPECT_TRUE(r.entries.empty());
    }
}

}  // namespace
}  // namespace vantor::langbuild
