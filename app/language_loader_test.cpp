/*
 * Tests the language loader, which reads a selector file and a numbered UTF-16 language file from
 * a list of folders into a LanguageTable and a UiFont. Each test writes files into a fresh
 * temporary user folder through the fixture and calls LoadLanguage through the load helper. It
 * then checks the table, the font and the LanguageLoadInfo diagnostics. The cases fix the
 * selector's line rules, when reading stops, how the font follows entry 0 and the scale, how
 * damaged bytes are handled, the folder order, and that non-regular or oversized files are passed
 * over.
 */
#include "app/language_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/text.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;
using namespace std::literals;

using test::utf16File;
using test::writeBytes;
using test::writeText;

// Everything one LoadLanguage call produces, so a case can check the result, table, font and
// diagnostics together.
struct Loaded {
    bool ok;
    LanguageTable table;
    UiFont font;
    LanguageLoadInfo info;
};

// Each call fills fresh outputs; scale 1 is the scale at which the cases below expect the Chinese
// font at 12 and the English one at 16.
Loaded load(const std::vector<fs::path>& folders, int scale = 1) {
    Loaded r;
    r.ok = LoadLanguage(folders, scale, r.table, r.font, &r.info);
    return r;
}

TEST(LanguageSelector, ValueRules) {
    struct Case {
        std::vector<std::u16string> lines;
        std::u16string value;
        const char* file;
    };
    // Each case gives the selector's lines, the value expected and the file it picks. With the
    // exact header first, the value is the text after the first "=" of the second line, but the
    // whole line when nothing stands before or after that "=". Without the header, the first line
    // itself is the value. Only exactly "EN" picks Lan_EN.txt; other case, a trailing CR or a
    // blank fall back to Lan.txt.
    const Case cases[] = {
        {{u"[ChangeLanguage]", u"Language=EN"}, u"EN", "Lan_EN.txt"},
        {{u"[ChangeLanguage]", u"Language=en"}, u"en", "Lan.txt"},
        {{u"[ChangeLanguage]", u"Language=EN\r"}, u"EN\r", "Lan.txt"},
        {{u"[ChangeLanguage]", u"Language=EN "}, u"EN ", "Lan.txt"},
        {{u"[ChangeLanguage]", u"a=b=EN"}, u"b=EN", "Lan.txt"},
        {{u"[ChangeLanguage]", u"EN"}, u"EN", "Lan_EN.txt"},
        {{u"[ChangeLanguage]", u"=EN"}, u"=EN", "Lan.txt"},
        {{u"[ChangeLanguage]", u"Language="}, u"Language=", "Lan.txt"},
        {{u"[ChangeLanguage]"}, u"", "Lan.txt"},
        {{u"EN"}, u"EN", "Lan_EN.txt"},
        {{u"[changelanguage]", u"Language=EN"}, u"[changelanguage]", "Lan.txt"},
        {{}, u"", "Lan.txt"},
    };
    for (const auto& c : cases) {
        const std::u16string value = languageSelectorValue(c.lines);
        // The second line is named because that is where the cases differ.
        EXPECT_EQ(value, c.value) << "for second line "
                                  << (c.lines.size() > 1 ? toUtf8(c.lines[1]) : "(none)");
        EXPECT_STREQ(languageFileNameFor(value), c.file);
    }
}

// Each test gets its own temporary folder as the user folder; selector writes LanSetting.ini there
// and language writes a named language file, both through writeText.
class LanguageFiles : public ::testing::Test {
protected:
    TempDir dir;
    fs::path user() const { return dir.path(); }
    void selector(std::u16string_view text) { writeText(user() / "LanSetting.ini", text); }
    void language(const char* name, std::u16string_view text) { writeText(user() / name, text); }
};

TEST_F(LanguageFiles, SelectorPicksTheFileThroughTheWholeChain) {
    language("Lan.txt", u"[Setting]\n0=中文\n1=显示\n");
    language("Lan_EN.txt", u"[Setting]\n0=English\n1=Show\n");

    // Without LanSetting.ini, Lan.txt is the file loaded.
    EXPECT_EQ(load({user()}).table[1], u"显示") << "no selector: Lan.txt";
    selector(u"[ChangeLanguage]\nLanguage=EN\n");
    EXPECT_EQ(load({user()}).table[1], u"Show");
    // With CR LF endings the first line is "[ChangeLanguage]\r", not the exact header, so that
    // whole line becomes the value and Lan.txt is used.
    selector(u"[ChangeLanguage]\r\nLanguage=EN\r\n");
    auto r = load({user()});
    EXPECT_EQ(r.table[1], u"显示") << "CR LF lines: the header does not match";
    EXPECT_EQ(r.info.selectorValue, u"[ChangeLanguage]\r");
    selector(u"[ChangeLanguage]\nLanguage=EN");  // no final line feed
    EXPECT_EQ(load({user()}).table[1], u"Show");
}

TEST_F(LanguageFiles, StopRulesRangeAndDuplicates) {
    language("Lan.txt", u"[Setting]\n0=中文\n1=A\n7=\n2=B\n");
    auto r = load({user()});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table[0], u"中文");
    EXPECT_EQ(r.table[1], u"A");
    EXPECT_EQ(r.table[7], u"");
    EXPECT_EQ(r.table[2], u"") << "\"7=\" stops the loading";
    EXPECT_EQ(r.info.stopLine, 4);

    // "600", "-1", "500" and the overflowing number are out of range and skipped. "3" appears
    // twice. "6=" carries an embedded NUL.
    language("Lan.txt",
             u"[Setting]\n600=X\n-1=Y\n499=last\n500=Z\n3=first\n 3=second\n"
             u"4=a=b\n5= spaced \r\n99999999999=W\n6=\0nul\n"sv);
    r = load({user()});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table[499], u"last") << "600=X and -1=Y are skipped, loading goes on";
    EXPECT_EQ(r.table[3], u"second") << "a later line replaces, leading blanks allowed";
    EXPECT_EQ(r.table[4], u"a=b") << "the text starts after the first \"=\"";
    EXPECT_EQ(r.table[5], u" spaced \r") << "nothing is trimmed but the line feed";
    EXPECT_EQ(r.table[6], std::u16string(u"\0nul", 4));
    // 0 means no line stopped the reading.
    EXPECT_EQ(r.info.stopLine, 0);
    // All ten lines after the header count, the four skipped ones included.
    EXPECT_EQ(r.info.entriesRead, 10);

    // "" is an empty line, which the file class hands over as a lone line feed.
    for (std::u16string_view stopper : {u"no equals sign", u"=text", u"9=", u""}) {
        language("Lan.txt", u"[Setting]\n1=A\n" + std::u16string(stopper) + u"\n2=B\n");
        r = load({user()});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.table[1], u"A");
        EXPECT_EQ(r.table[2], u"") << "stopped by \"" << toUtf8(stopper) << "\"";
    }

    language("Lan.txt", u"[Setting]\nabc=Z\n");
    EXPECT_EQ(load({user()}).table[0], u"Z") << "a number without digits counts as 0";
}

TEST_F(LanguageFiles, FontFollowsEntryZeroAndScale) {
    struct Case {
        std::u16string_view file;
        int scale;
        UiFont font;
    };
    // Entry 0 exactly "中文" selects 宋体 at 12 with charset 134; anything else, even with a trailing
    // blank or with no entry 0, selects Tahoma at 16 with charset 1. The size is multiplied by the
    // scale: 12 at scale 2 gives 24. A file without the header leaves the unscaled defaults.
    const Case cases[] = {
        {u"[Setting]\n0=中文\n", 1, {u"宋体", 12, 134}},
        {u"[Setting]\n0=中文\n", 2, {u"宋体", 24, 134}},
        {u"[Setting]\n0=English\n", 1, {u"Tahoma", 16, 1}},
        {u"[Setting]\n0=English\n", 2, {u"Tahoma", 32, 1}},
        {u"[Setting]\n0=中文 \n", 1, {u"Tahoma", 16, 1}},
        {u"[Setting]\n1=no name\n", 2, {u"Tahoma", 32, 1}},
        {u"Setting\n0=中文\n", 2, {u"宋体", 12, 134}},  // not loaded: defaults
    };
    for (const auto& c : cases) {
        language("Lan.txt", c.file);
        const auto r = load({user()}, c.scale);
        EXPECT_EQ(r.font, c.font) << toUtf8(c.file) << " at scale " << c.scale;
    }
}

// Scale 2 makes the loaded font differ from the default. After the file is removed, the failed
// second call must leave both outputs reset, not holding the first load.
TEST_F(LanguageFiles, LoadingAgainStartsFromEmpty) {
    language("Lan.txt", u"[Setting]\n0=English\n1=A\n");
    LanguageTable table;
    UiFont font;
    ASSERT_TRUE(LoadLanguage({user()}, 2, table, font));
    fs::remove(user() / "Lan.txt");
    EXPECT_FALSE(LoadLanguage({user()}, 2, table, font));
    EXPECT_EQ(table[1], u"");
    EXPECT_EQ(font, UiFont{});
}

TEST_F(LanguageFiles, DamagedBytesLoadWhatIsThereOrNothing) {
    const auto path = user() / "Lan.txt";

    // The appended byte makes the byte count odd.
    writeBytes(path, utf16File(u"[Setting]\n1=A\n2=BC") + "\x44");  // odd byte count
    auto r = load({user()});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table[2], u"BC") << "the lone last byte is dropped";

    // 31 bytes end at an odd count inside the last line.
    writeBytes(path, utf16File(u"[Setting]\n1=A\n2=B").substr(0, 31));  // cut inside "2=B"
    r = load({user()});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.table[1], u"A");
    EXPECT_EQ(r.table[2], u"") << "\"2=\" at the cut ends the loading";

    // Without the mark, the reader skips the first character, "[", as if it were the mark, so the
    // header no longer matches and the problem names it.
    writeBytes(path, utf16File(u"[Setting]\n1=A\n", false));  // no byte-order mark
    r = load({user()});
    EXPECT_FALSE(r.ok) << "the first character is taken as the mark";
    EXPECT_NE(r.info.problem.find("[Setting]"), std::string::npos) << r.info.problem;

    writeBytes(path, "\xEF\xBB\xBF[Setting]\n1=A\n");  // UTF-8
    EXPECT_FALSE(load({user()}).ok);
    // An empty file, one byte, or only the mark: nothing loads and entry 0 stays empty.
    for (const char* bytes : {"", "\xFF", "\xFF\xFE"}) {
        writeBytes(path, bytes);
        r = load({user()});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.table[0], u"");
    }

    // Lone surrogates and a line of 2^20 characters (2 MiB) must come through whole, and the line
    // after them must still be read.
    const std::u16string lone = {u'8', u'=', char16_t(0xD800), u'x', char16_t(0xDFFF)};
    const std::u16string huge(1 << 20, u'w');
    writeText(path, u"[Setting]\n" + lone + u"\n9=" + huge + u"\n10=end\n");
    r = load({user()});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table[8], lone.substr(2)) << "lone surrogates pass through unchanged";
    EXPECT_EQ(r.table[9], huge);
    EXPECT_EQ(r.table[10], u"end");
}

TEST_F(LanguageFiles, UserFolderFirstThenShippedFolder) {
    TempDir shipped;
    writeText(shipped.path() / "Lan.txt", u"[Setting]\n0=中文\n1=shipped zh\n");
    writeText(shipped.path() / "Lan_EN.txt", u"[Setting]\n0=English\n1=shipped en\n");
    writeText(shipped.path() / "LanSetting.ini", u"[ChangeLanguage]\nLanguage=EN\n");

    // The user folder is empty here, so the selector and both files come from the shipped folder.
    auto r = load({user(), shipped.path()});
    EXPECT_EQ(r.table[1], u"shipped en");
    EXPECT_EQ(r.info.selectorPath, shipped.path() / "LanSetting.ini");
    EXPECT_EQ(r.info.languagePath, shipped.path() / "Lan_EN.txt");

    // The user's "ZH" is not "EN", so Lan.txt is chosen; the user folder has none, so the shipped
    // one is read.
    selector(u"[ChangeLanguage]\nLanguage=ZH\n");
    EXPECT_EQ(load({user(), shipped.path()}).table[1], u"shipped zh")
        << "the user's selector wins, the file comes from the shipped folder";

    language("Lan.txt", u"[Setting]\n0=中文\n1=user zh\n");
    EXPECT_EQ(load({user(), shipped.path()}).table[1], u"user zh");

    // "[Settings]" is not the header.
    language("Lan.txt", u"[Settings]\n1=broken\n");
    r = load({user(), shipped.path()});
    EXPECT_EQ(r.table[1], u"shipped zh") << "a file without the header is passed over";

    const fs::path cwd = fs::current_path();
    fs::current_path(user());
    // The working folder is restored before the check, so a failure cannot leave later tests in
    // the temporary folder.
    r = load({fs::path()});
    fs::current_path(cwd);
    EXPECT_FALSE(r.ok) << "an empty folder is not the working folder";

    r = load({user() / "missing"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.info.problem.find("Lan.txt"), std::string::npos) << r.info.problem;
}

// Files that are not language files at all: a FIFO would block the reader for
// ever, a link to /dev/zero would fill the memory, a huge file would be read
// whole. Each is passed over with its reason and the next folder is used.
TEST_F(LanguageFiles, ReadersPassOverWhatIsNoRegularFileOfSaneSize) {
    // The second folder holds the readable English files. The user folder gets a FIFO and a link
    // to /dev/zero, first in one arrangement and then swapped.
    TempDir other;
    writeText(other.path() / "Lan_EN.txt", u"[Setting]\n0=English\n1=Show\n");
    writeText(other.path() / "LanSetting.ini", u"[ChangeLanguage]\nLanguage=EN\n");

    ASSERT_EQ(::mkfifo((user() / "LanSetting.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", user() / "Lan_EN.txt");
    Loaded r = load({user(), other.path()});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.table[1], u"Show");
    EXPECT_EQ(r.info.selectorPath, other.path() / "LanSetting.ini");

    fs::remove(user() / "LanSetting.ini");
    fs::create_symlink("/dev/zero", user() / "LanSetting.ini");
    fs::remove(user() / "Lan_EN.txt");
    ASSERT_EQ(::mkfifo((user() / "Lan_EN.txt").c_str(), 0600), 0);
    r = load({user(), other.path()});
    EXPECT_EQ(r.table[1], u"Show");

    // Asked for directly, each says why.
    LanguageTable table;
    // The 64 MiB file begins with a mark but is rejected by size. The 2 MiB line above loads, so
    // the limit lies between the two.
    LanguageLoadInfo info;
    EXPECT_FALSE(readLanguageFile(user() / "Lan_EN.txt", table, &info));
    EXPECT_NE(info.problem.find("not a regular file"), std::string::npos) << info.problem;
    writeBytes(user() / "Lan.txt", "\xFF\xFE");
    fs::resize_file(user() / "Lan.txt", 64 * 1024 * 1024);
    EXPECT_FALSE(readLanguageFile(user() / "Lan.txt", table, &info));
    EXPECT_NE(info.problem.find("too large"), std::string::npos) << info.problem;
}

}  // namespace
}  // namespace vantor
