/*
 * Tests the .psf reader and writer from both sides. The writer's output is compared with a default
 * profile text built here by hand, and random profiles are written and read back. Single lines of
 * that hand-built text are replaced to check that the reader is positional, which faults it
 * reports with which 1-based line, and that a failed parse leaves its target unchanged. The
 * readProfile tests cover the slot fallback: a damaged slot file, a missing slot file, and a
 * failed import. Further tests cover a write failing under a file-size limit, arbitrary bytes,
 * oversized texts, a FIFO and a folder.
 */
#include "model/profile_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>

#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using namespace test;

// Formats a value as at least two upper-case hex digits, as the file's fields are written; 3 gives
// "03" and 0x3F gives "3F".
std::string hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v);
    return buf;
}

// Joins hex2 of each value with sep between them and none after the last; {1, 3} with "|" gives
// "01|03".
std::string fields(const std::vector<unsigned>& values, const char* sep) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i)
        s += hex2(values[i]) + (i + 1 < values.size() ? sep : "");
    return s;
}

// The default profile of slot 0 with sensor 0x3335, as the file format lays
// it out line by line, spelled out here independently of the writer.
std::string defaultProfileText() {
    std::string t =
        "[Setting]\nProfileName=L85\nGameFile0=\nGameFile1=\nGameFile2=\n"
        "DoubleClickSpeed=6\nPointerSpeed=5\nAccelerationEnable=1\n"
        "ScrollWheelSpeed=2\nScrollWheelPageEnable=0\nTiltSpeed=2\n"
        "Sensitivity_X=4\nSensitivity_Y=4\nXYSynchronous=1\nX_DPI=1\nY_DPI=1\n"
        "MoveLightingOnOffMode=1\nPowerDownTime=6\nLiftDetectionHeight=2\n"
        "KeyDebounce=12\nDPIOffOnFlagValue=3F\n"
        "\tXYSetting1Value=0007\n\tXYSetting2Value=000F\n\tXYSetting3Value=001F\n"
        "\tXYSetting4Value=003F\n\tXYSetting5Value=0077\n\tXYSetting6Value=009F\n"
        "\tXYSetting7Value=003B\n\tXYSetting8Value=003B\n"
        "\tCurrentDPILevelValue=01\n"
        "\tDPILevelIndication0Valuer=FF0000\n\tDPILevelIndication1Valuer=00FF00\n"
        "\tDPILevelIndication2Valuer=0000FF\n\tDPILevelIndication3Valuer=FF00FF\n"
        "\tDPILevelIndication4Valuer=FFFF00\n\tDPILevelIndication5Valuer=00FFFF\n"
        "\tDPILevelIndication6Valuer=FFFFFF\n\tDPILevelIndication7Valuer=FFFFFF\n"
        "\tAngleSnapValue=00\n\tLiftDetectionValue=02\n"
        "PollingRateName=500HZ\n\tPollingRateValue=020000\n"
        "Lighting1Name=L100\n\tLighting1ModeValue=010000\n\tLighting1OffOn=01\n";
    // One speed field per lighting mode, ten in all, joined by "|".
    t += "\tLighting1Speed=" + fields({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "|") + "\n";
    t += "\tLighting1Brightness=" + fields({1, 1, 1, 3, 1, 1, 1, 1, 1, 1}, "|") + "\n";
    // usedSlots[m] is how many of mode m's ten colour slots are marked 01. Each mode is ten fields
    // split by "|" and ended by ";", so mode 3 gives "01|00|00|00|00|00|00|00|00|00;".
    const int usedSlots[10] = {0, 0, 7, 1, 0, 0, 8, 2, 0, 0};
    t += "\tLighting1ColorSelected=";
    for (int m = 0; m < 10; ++m) {
        for (int s = 0; s < 10; ++s)
            t += std::string(s < usedSlots[m] ? "01" : "00") + (s < 9 ? "|" : ";");
    }
    t += "\n";
    // Mode m's fixed colours; slots past the end of a list are written "000000". The list lengths
    // (7, 1, 8, 2 for modes 2, 3, 6, 7) match the counts in usedSlots.
    const std::vector<std::vector<std::string>> colours = {
        {},
        {},
        {"FF0000", "00FF00", "0000FF", "00FFFF", "FFFF00", "FF00FF", "FFFFFF"},
        {"FF00FF"},
        {},
        {},
        {"FF0000", "00FF00", "0000FF", "FFFF00", "00FFFF", "FA00FA", "FFFFFF", "FA46FF"},
        {"00FF00", "FA006A"},
        {},
        {}};
    t += "\tLighting1FixedColor=";
    for (std::size_t m = 0; m < 10; ++m) {
        for (std::size_t s = 0; s < 10; ++s)
            t += (s < colours[m].size() ? colours[m][s] : "000000") + (s < 9 ? "|" : ";");
    }
    t += "\n";
    t += "\tLighting1Direction=" + fields({0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, "|") + "\n";
    // Zone 2 carries single fields here, not per-mode lists.
    t += "Lighting2Name=L100\n\tLighting2ModeValue=010000\n\tLighting2OffOn=00\n"
         "\tLighting2Speed=00\n\tLighting2Brightness=00\n\tLighting2FixedColor=000000\n";
    const char* names[] = {"L20", "L21", "L22", "L23", "L24", "L42", "L33"};
    const char* codes[] = {"100100", "100200", "100400", "101000", "100800", "400100", "600400"};
    // Five lines per button: name, key value, macro name, action count and actions. Button n
    // therefore sits at indexes 56 + 5n to 60 + 5n, which the tests below rely on. Index 57 is
    // Key0Value, 59 is button 0's count and 90 is button 6's actions.
    for (int n = 0; n < 7; ++n) {
        const std::string i = std::to_string(n);
        t += "Key" + i + "Name=" + names[n] + "\n";
        t += "\tKey" + i + "Value=" + codes[n] + "\n";
        t += "\tMacroKey" + i + "Name=\n";
        t += "\t\tMacroActionNum=0\n";
        // 2688 zeros make 336 actions of 8 hex digits, each one all zero.
        t += "\t\tAllAction=" + std::string(2688, '0') + "\n";
    }
    return t;
}

// Widens each byte to one char16_t. This is only correct for 7-bit text, and every line built in
// these tests is 7-bit.
std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Keeps only the lines ended by '\n' and drops any text after the last one. joinLines adds a '\n'
// after each line, so joinLines(splitLines(t)) == t whenever t ends with '\n'.
std::vector<std::string> splitLines(const std::string& t) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\n') {
            lines.push_back(t.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines)
        t += l + "\n";
    return t;
}

// Defaults of slot 0 with sensor 0x3335 are the profile that defaultProfileText spells out.
ProfileSettings defaultProfile(int slot = 0, SensorId sensor = 0x3335) {
    ProfileSettings p;
    resetProfileDefaults(p, slot, testLanguage(), sensor);
    return p;
}

TEST(ProfileFile, DefaultProfileIsByteExact) {
    TempDir dir;
    const auto path = dir.path() / "default0.psf";
    // The writer's bytes are compared with the hand-built text run through utf16File. The size is
    // checked first so that a length mismatch is reported on its own.
    ASSERT_TRUE(writeProfile(defaultProfile(), path));
    const std::string expected = utf16File(ascii(defaultProfileText()));
    const std::string actual = readBytes(path);
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected);
    // The hand-built text itself must have kProfileLineCount lines, or the byte comparison above
    // would prove nothing about the layout.
    EXPECT_EQ(splitLines(defaultProfileText()).size(), 91u);
}

TEST(ProfileFile, RandomProfilesRoundTripEveryField) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    // A fixed seed makes every failing round reproducible.
    RandomProfiles random(11);
    for (int round = 0; round < 20; ++round) {
        const ProfileSettings written = random.profile();
        ASSERT_TRUE(writeProfile(written, path));
        // The read starts from defaults rather than from the written profile, so any field the
        // parser skips shows up as a mismatch.
        ProfileSettings read = defaultProfile();
        const auto result = parseProfileFile(path, read);
        ASSERT_TRUE(result) << "round " << round << " line " << result.line;
        EXPECT_EQ(read, written) << "round " << round;
    }
}

TEST(ProfileFile, ReadIsPositionalAndToleratesFieldContent) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    auto lines = splitLines(defaultProfileText());
    // Index 20 is the DPIOffOnFlagValue line; its value is still read because only the position
    // counts.
    lines[20] = "SomethingElse=3F";           // keys are never compared
    lines[21] = "\tXYSetting1Value=0077";     // level 1 code 119
    lines[22] = "\tXYSetting2Value=7";        // a short field is parsed from what is there
    lines[23] = "\tXYSetting3Value=zz12";     // non-hex gives its leading digits: none
    lines[29] = "\tCurrentDPILevelValue=";    // empty field gives 0
    // The three mode bytes are read at fixed offsets. "0A0B" gives 0x0A and 0x0B, and the missing
    // third byte reads as 0.
    lines[43] = "\tLighting1ModeValue=0A0B";  // third byte missing
    lines.push_back("trailing lines are not read");
    writeText(path, ascii(joinLines(lines)));

    ProfileSettings p;
    ASSERT_TRUE(parseProfileFile(path, p));
    EXPECT_EQ(p.dpi.onOffFlags, 0x3F);
    EXPECT_EQ(p.dpi.levelCodes[0], 119);
    EXPECT_EQ(p.dpi.levelCodes[1], 7);
    EXPECT_EQ(p.dpi.levelCodes[2], 0);
    EXPECT_EQ(p.dpi.currentLevel, 0);
    EXPECT_EQ(p.lighting1.modeValue, (std::array<std::uint8_t, 3>{0x0A, 0x0B, 0}));
    EXPECT_EQ(textValue(p, TextSetting::GameFile0), u"");
    // Keys are taken from the file as found, so setting 1 keeps the key "GameFile0" while its
    // value is empty.
    EXPECT_EQ(p.textSettings[1].key, u"GameFile0");
}

TEST(ProfileFile, MacroLinesMayHaveAnEmptyKeyOthersMayNot) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    // An empty key is accepted on the three macro lines of a button.
    auto lines = splitLines(defaultProfileText());
    // Lines c, d, e of button 0 are lines 59-61 (indexes 58-60).
    lines[58] = "=Burst";
    lines[59] = "=3";
    // The first 8 hex digits are action 0's four bytes, 0x11 each. The count of 3 is read
    // independently of how many actions are non-zero.
    lines[60] = "=" + std::string(8, '1') + std::string(2680, '0');
    writeText(path, ascii(joinLines(lines)));
    ProfileSettings p;
    ASSERT_TRUE(parseProfileFile(path, p));
    EXPECT_EQ(p.keys[0].macro.name, u"Burst");
    EXPECT_EQ(p.keys[0].macro.actionCount, 3);
    EXPECT_EQ(p.keys[0].macro.actions[0].bytes,
              (std::array<std::uint8_t, 4>{0x11, 0x11, 0x11, 0x11}));

    lines = splitLines(defaultProfileText());
    lines[57] = "=100100";  // the key value line needs its key
    writeText(path, ascii(joinLines(lines)));
    const auto result = parseProfileFile(path, p);
    EXPECT_EQ(result.error, ProfileReadError::MissingEquals);
    EXPECT_EQ(result.line, 58);
}

TEST(ProfileFile, EveryTruncationFailsAndLeavesTheTargetUntouched) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    const auto lines = splitLines(defaultProfileText());
    RandomProfiles random(5);
    const ProfileSettings original = random.profile();
    // Every prefix from 0 to 90 lines must fail with MissingLine. p starts as a random profile, so
    // any field written before the failure would break the equality check.
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        writeText(path, ascii(joinLines({lines.begin(), lines.begin() + static_cast<long>(kept)})));
        ProfileSettings p = original;
        const auto result = parseProfileFile(path, p);
        EXPECT_EQ(result.error, ProfileReadError::MissingLine) << "with " << kept << " lines";
        EXPECT_EQ(p, original) << "with " << kept << " lines";
    }
    // The last line without its line feed is still a whole line.
    std::string all = joinLines(lines);
    // Drops only the final '\n'; the 91st line then ends at end of file.
    all.pop_back();
    writeText(path, ascii(all));
    ProfileSettings p;
    EXPECT_TRUE(parseProfileFile(path, p));
}

TEST(ProfileFile, FailuresNameTheirCauseAndLine) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    struct Case {
        int index;
        std::string line;
        ProfileReadError error;
    };
    // The header comparison is exact: lower case fails, and so does a trailing CR. "=5" fails on a
    // line outside a macro because that line needs a key. Index 59 is button 0's action count, and
    // indexes 60 and 90 are the first and last buttons' action lines, here one character short and
    // one too long.
    const Case cases[] = {
        {0, "[setting]", ProfileReadError::BadHeader},
        {0, "[Setting]\r", ProfileReadError::BadHeader},
        {5, "PointerSpeed 5", ProfileReadError::MissingEquals},
        {5, "=5", ProfileReadError::MissingEquals},
        {30, "\tDPILevelIndication0Valuer FF0000", ProfileReadError::MissingEquals},
        {59, "\t\tMacroActionNum=", ProfileReadError::EmptyActionCount},
        {60, "\t\tAllAction=" + std::string(2687, '0'), ProfileReadError::BadActionLength},
        {90, "\t\tAllAction=" + std::string(2689, '0'), ProfileReadError::BadActionLength},
    };
    for (const Case& c : cases) {
        auto lines = splitLines(defaultProfileText());
        lines[static_cast<std::size_t>(c.index)] = c.line;
        writeText(path, ascii(joinLines(lines)));
        ProfileSettings p;
        const auto result = parseProfileFile(path, p);
        EXPECT_EQ(result.error, c.error) << "line " << c.index + 1;
        // The reported line is the index plus one, so each fault is placed on the line that was
        // replaced.
        EXPECT_EQ(result.line, c.index + 1);
        EXPECT_FALSE(describeProfileError(result.error).empty());
    }
    // A whole file with CR LF line ends fails at the header.
    std::string crlf;
    for (const auto& l : splitLines(defaultProfileText()))
        crlf += l + "\r\n";
    writeText(path, ascii(crlf));
    ProfileSettings p;
    EXPECT_EQ(parseProfileFile(path, p).error, ProfileReadError::BadHeader);
}

TEST(ProfileFile, ActionCountIsClampedToTheSlots) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    auto lines = splitLines(defaultProfileText());
    // 4000000000 is clamped down to 336, -5 is raised to 0, and 336 itself is kept.
    lines[59] = "\t\tMacroActionNum=4000000000";
    lines[64] = "\t\tMacroActionNum=-5";
    lines[69] = "\t\tMacroActionNum=336";
    writeText(path, ascii(joinLines(lines)));
    ProfileSettings p;
    ASSERT_TRUE(parseProfileFile(path, p));
    EXPECT_EQ(p.keys[0].macro.actionCount, 336);
    EXPECT_EQ(p.keys[1].macro.actionCount, 0);
    EXPECT_EQ(p.keys[2].macro.actionCount, 336);

    // A count set out of range in memory is written clamped.
    p.keys[3].macro.actionCount = 1000;
    p.keys[4].macro.actionCount = -1;
    // Counts out of range in memory are clamped when formatted: 1000 is written as 336 and -1 as
    // 0.
    const std::u16string text = formatProfile(p);
    EXPECT_NE(text.find(u"MacroActionNum=336\n\t\tAllAction"), std::u16string::npos);
    EXPECT_NE(text.find(u"MacroActionNum=0\n"), std::u16string::npos);
    EXPECT_EQ(text.find(u"MacroActionNum=1000"), std::u16string::npos);
    EXPECT_EQ(text.find(u"MacroActionNum=-1"), std::u16string::npos);
}

TEST(ProfileFile, LineBreaksInTextsNeverSplitALine) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    ProfileSettings p = defaultProfile();
    // Each CR or LF is written as one space, so "a\r\nb" comes back as "a  b" and a text of a lone
    // "\n" comes back as " ".
    setTextValue(p, TextSetting::ProfileName, u"two\nlines\r");
    p.keys[2].name = u"a\r\nb";
    p.keys[2].macro.name = u"\n";
    p.lighting2.name = u"x\ny";
    ASSERT_TRUE(writeProfile(p, path));
    ProfileSettings read;
    ASSERT_TRUE(parseProfileFile(path, read));
    EXPECT_EQ(textValue(read, TextSetting::ProfileName), u"two lines ");
    EXPECT_EQ(read.keys[2].name, u"a  b");
    EXPECT_EQ(read.keys[2].macro.name, u" ");
    EXPECT_EQ(read.lighting2.name, u"x y");
    std::size_t lineFeeds = 0;
    for (char16_t c : formatProfile(p))
        lineFeeds += c == u'\n';
    // Exactly one line feed per line, including the last, shows that no text added a line.
    EXPECT_EQ(lineFeeds, 91u);
}

TEST(ReadProfile, DamagedSlotFileIsKeptResetAndRewritten) {
    TempDir dir;
    const auto slotPath = dir.path() / "default3.psf";
    auto lines = splitLines(defaultProfileText());
    // Index 60 is button 0's action line, made one character short.
    lines[60] = "\t\tAllAction=" + std::string(2687, '0');
    const std::string damaged = utf16File(ascii(joinLines(lines)));
    writeBytes(slotPath, damaged);

    const LanguageTable language = testLanguage();
    RandomProfiles random(6);
    ProfileSettings p = random.profile();
    // path equals slotPath, so this read is of the slot's own file and falls back to the defaults
    // of slot 3 with sensor 0x3370.
    const auto result = readProfile(p, slotPath, ProfileSlotContext{3, slotPath, language, 0x3370});
    EXPECT_EQ(result.error, ProfileReadError::BadActionLength);
    EXPECT_TRUE(result.keptDamaged);
    EXPECT_TRUE(result.rewritten);
    EXPECT_EQ(p, defaultProfile(3, 0x3370));
    // The .bad copy must hold the damaged bytes unchanged.
    EXPECT_EQ(readBytes(dir.path() / "default3.psf.bad"), damaged);
    ProfileSettings again;
    // The rewritten slot file must parse back to the same defaults that were put into p.
    ASSERT_TRUE(parseProfileFile(slotPath, again));
    EXPECT_EQ(again, p);
}

TEST(ReadProfile, MissingSlotFileIsCreatedWithDefaults) {
    TempDir dir;
    const auto slotPath = dir.path() / "default1.psf";
    const LanguageTable language = testLanguage();
    ProfileSettings p;
    // A missing file gives CannotOpen. There is nothing to keep, so no .bad file appears, but the
    // slot's file is still created from slot 1's defaults.
    const auto result = readProfile(p, slotPath, ProfileSlotContext{1, slotPath, language, 0x3335});
    EXPECT_EQ(result.error, ProfileReadError::CannotOpen);
    EXPECT_FALSE(result.keptDamaged);
    EXPECT_TRUE(result.rewritten);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "default1.psf.bad"));
    EXPECT_EQ(p, defaultProfile(1));
    ProfileSettings again;
    EXPECT_TRUE(parseProfileFile(slotPath, again));
}

TEST(ReadProfile, FailedImportChangesNeitherTheSlotNorItsFile) {
    TempDir dir;
    const auto slotPath = dir.path() / "default0.psf";
    const auto importPath = dir.path() / "shared.psf";
    RandomProfiles random(7);
    ProfileSettings p = random.profile();
    ASSERT_TRUE(writeProfile(p, slotPath));
    const std::string slotBytes = readBytes(slotPath);
    writeText(importPath, u"[Setting]\nProfileName=half a file\n");

    const ProfileSettings before = p;
    const LanguageTable language = testLanguage();
    // The import path differs from slotPath, so its MissingLine failure must change neither p nor
    // the slot file's bytes.
    const auto result =
        readProfile(p, importPath, ProfileSlotContext{0, slotPath, language, 0x3335});
    EXPECT_EQ(result.error, ProfileReadError::MissingLine);
    EXPECT_FALSE(result.rewritten);
    EXPECT_EQ(p, before);
    EXPECT_EQ(readBytes(slotPath), slotBytes);

    // A good import replaces the slot's profile.
    ASSERT_TRUE(writeProfile(defaultProfile(2), importPath));
    EXPECT_TRUE(readProfile(p, importPath, ProfileSlotContext{0, slotPath, language, 0x3335}));
    EXPECT_EQ(p, defaultProfile(2));
}

TEST(WriteProfile, FailedWriteKeepsTheOldFileAndSaysSo) {
    TempDir dir;
    const auto path = dir.path() / "default0.psf";
    ASSERT_TRUE(writeProfile(defaultProfile(), path));
    const std::string before = readBytes(path);

    // A file-size limit below the profile's size makes the write itself fail.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 4096 bytes is below the size of a profile file, so the write cannot complete.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RandomProfiles random(8);
    const bool written = writeProfile(random.profile(), path);
    // The limit and handler are restored before any check, so a failing expectation cannot leave
    // them set for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), before);
    // The folder still holds one entry, the old file, so the failed write left no other file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    // A missing parent folder and an empty path both return false.
    EXPECT_FALSE(writeProfile(defaultProfile(), dir.path() / "no-such-folder" / "p.psf"));
    EXPECT_FALSE(writeProfile(defaultProfile(), {}));
}

TEST(ProfileFile, AnyBytesGiveAnAnswerWithoutHarm) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    const std::string good = utf16File(ascii(defaultProfileText()));
    // The same file without its two byte-order-mark bytes.
    std::string noBom = good.substr(2);
    // One byte short, so the last code unit is incomplete.
    std::string oddCount = good.substr(0, good.size() - 1);
    std::string invalidUtf16 = good;
    invalidUtf16[40] = '\x00';
    invalidUtf16[41] = '\xD8';  // a lone high surrogate inside a key
    std::string withNul = good;
    // Inserts two zero bytes at byte offset 30, one NUL code unit early in the text.
    withNul.insert(30, std::string("\0\0", 2));
    // Each input is paired with whether it should load. Files that keep the byte-order mark and
    // all 91 lines load despite a lone surrogate, a NUL or an odd trailing byte. An empty file, a
    // lone byte, a bare mark, a file without the mark and 1000 zero bytes do not load.
    const std::pair<std::string, bool> inputs[] = {
        {"", false},         {"\xFF", false},
        {"\xFF\xFE", false}, {noBom, false},
        {oddCount, true},    {invalidUtf16, true},
        {withNul, true},     {std::string(1000, '\0'), false},
    };
    for (const auto& [bytes, loads] : inputs) {
        writeBytes(path, bytes);
        ProfileSettings p;
        EXPECT_EQ(static_cast<bool>(parseProfileFile(path, p)), loads) << bytes.size() << " bytes";
    }

    // A 10 MB line is refused by size before anything is read into memory.
    {
        std::string huge = "\xFF\xFE";
        // About 10 MiB, more than any profile the writer produces.
        huge.append(10 * 1024 * 1024, 'A');
        writeBytes(path, huge);
    }
    ProfileSettings p;
    EXPECT_EQ(parseProfileFile(path, p).error, ProfileReadError::TooLarge);

    // A FIFO would block a reader forever; it is not a profile file.
    const auto fifo = dir.path() / "fifo.psf";
    // Opening a FIFO for reading waits for a writer, so the reader must turn it away as
    // Unreadable; a folder is turned away the same way.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(parseProfileFile(fifo, p).error, ProfileReadError::Unreadable);
    EXPECT_EQ(parseProfileFile(dir.path(), p).error, ProfileReadError::Unreadable);
}

TEST(ProfileFile, OversizedTextsAreCutSoTheFileStaysReadable) {
    TempDir dir;
    const auto path = dir.path() / "p.psf";
    ProfileSettings p = defaultProfile();
    // Each text is 100000 characters, far more than the 4096 that come back.
    for (auto& t : p.textSettings)
        t.value.assign(100000, u'x');
    for (auto& k : p.keys) {
        k.name.assign(100000, u'y');
        k.macro.name.assign(100000, u'z');
    }
    ASSERT_TRUE(writeProfile(p, path));
    ProfileSettings read;
    ASSERT_TRUE(parseProfileFile(path, read));
    // The last button's macro name and a text setting both come back cut to 4096 characters, and
    // the file still parses.
    EXPECT_EQ(read.keys[6].macro.name, std::u16string(4096, u'z'));
    EXPECT_EQ(textValue(read, TextSetting::KeyDebounce), std::u16string(4096, u'x'));
}

}  // namespace
}  // namespace vantor
