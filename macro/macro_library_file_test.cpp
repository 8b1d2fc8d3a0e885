/*
 * Tests saving and loading of the macro library file, a UTF-16LE text file with a byte order mark
 * and one `key=value` line per field, where all of a macro's actions are packed as hex on one
 * AllAction line. Saved bytes are checked against formatMacroLibrary, random libraries must load
 * back equal and save identically, and hand-written files show that the reader goes by line
 * position and reports each damage with its reason and 1-based line. The load policies are then
 * checked for what they leave on disk.
 */
#include "macro/macro_library_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unreadable_file.h"

namespace vantor {
namespace {

using test::readBytes;
using test::TempDir;

namespace fs = std::filesystem;

// Writes `text` as a library file through the app's own writer; an ASSERT failure records the test
// failure and ends only this helper.
void writeText(const fs::path& p, std::u16string_view text) {
    CStdioFileEx f;
    ASSERT_TRUE(f.Open(p, CStdioFileEx::kOpenForWrite));
    ASSERT_TRUE(f.WriteString(text));
    ASSERT_TRUE(f.Close());
}

// Splits text into its lines without the '\n'; a final '\n' adds no empty line, matching the text
// formatMacroLibrary produces.
std::vector<std::u16string> lines(std::u16string_view text) {
    std::vector<std::u16string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u'\n', start);
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// An AllAction value: `head` followed by '0' up to kMacroAllActionLength, so unused action slots
// read as zero digits; e.g. head "41000000" keeps those eight digits and zero-fills the rest.
std::u16string allAction(std::u16string_view head = {}) {
    std::u16string hex(head);
    hex.resize(kMacroAllActionLength, u'0');
    return hex;
}

// One set "S" holding one macro "M" with no actions, line by line.
std::vector<std::u16string> oneMacroLines() {
    return {u"[MacroLibrary]",
            u"MacroSetNum=1",
            u"\tMacroSet0Name=S",
            u"\t\tMacroKeyNum=1",
            u"\t\tMacroKey0Name=M",
            u"\t\t\tMacroKey0LoopType=2",
            u"\t\t\tMacroKey0LoopNum=1",
            u"\t\t\tMacroActionNum=0",
            u"\t\t\tMacroCommandActionNum=0",
            u"\t\t\tAllAction=" + allAction()};
}

// Joins lines back into file text, ending every line, the last one included, with '\n'.
std::u16string joined(const std::vector<std::u16string>& ls) {
    std::u16string out;
    for (const auto& l : ls)
        out += l + u"\n";
    return out;
}

// One set with one macro gives ten fixed lines: header, set count, set name, macro count and six
// lines for the macro. The saved file is the FF FE byte order mark followed by two bytes per
// UTF-16 code unit of the formatted text.
TEST(MacroLibraryFile, OneMacroOfThreeActionsIsTenLines) {
    MacroLibrary lib;
    Macro& m = lib.appendSet(u"Set").appendMacro(u"Combo");
    m.appendAction(makeKey(0x41, false));
    m.appendAction(makeDelay(300));
    m.appendAction(makeKey(0x41, true));
    // The command count is stored as given, apart from the actions, and comes out as
    // MacroCommandActionNum=2.
    m.commandCount = 2;
    TempDir dir;
    const fs::path path = dir.path() / "MacroLibraryFile.mlf";
    ASSERT_TRUE(saveMacroLibrary(lib, path));

    const std::string bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::u16string text = formatMacroLibrary(lib);
    EXPECT_EQ(bytes.size(), 2 + 2 * text.size());
    const auto ls = lines(text);
    ASSERT_EQ(ls.size(), 10u);
    EXPECT_EQ(ls[0], u"[MacroLibrary]");
    EXPECT_EQ(ls[1], u"MacroSetNum=1");
    EXPECT_EQ(ls[2], u"\tMacroSet0Name=Set");
    EXPECT_EQ(ls[3], u"\t\tMacroKeyNum=1");
    EXPECT_EQ(ls[4], u"\t\tMacroKey0Name=Combo");
    EXPECT_EQ(ls[5], u"\t\t\tMacroKey0LoopType=2");
    EXPECT_EQ(ls[6], u"\t\t\tMacroKey0LoopNum=1");
    EXPECT_EQ(ls[7], u"\t\t\tMacroActionNum=3");
    EXPECT_EQ(ls[8], u"\t\t\tMacroCommandActionNum=2");
    // Each action is eight hex digits in the order appended; the delay of 300 is 0300012C, 12C
    // being 300 in hex, and the rest of the line is zero-filled.
    EXPECT_EQ(ls[9], u"\t\t\tAllAction=" + allAction(u"41000000"
                                                     u"0300012C"
                                                     u"41800000"));
}

// With no sets only the header and the zero set count are written.
TEST(MacroLibraryFile, EmptyLibraryIsTwoLines) {
    EXPECT_EQ(formatMacroLibrary(MacroLibrary{}), u"[MacroLibrary]\nMacroSetNum=0\n");
}

// Builds 0-4 sets, each with 0-4 macros whose loop type, loop count and command count are random
// bytes and which hold 0-336 random actions.
MacroLibrary randomLibrary(std::mt19937& rng) {
    std::uniform_int_distribution<int> small(0, 4), byte(0, 255), count(0, 336);
    MacroLibrary lib;
    const int sets = small(rng);
    for (int s = 0; s < sets; ++s) {
        std::u16string setName = u"Set";
        for (int c = small(rng); c > 0; --c)
            setName.push_back(static_cast<char16_t>(u'=' + byte(rng) * 97));  // any BMP text
        MacroSet& set = lib.appendSet(setName);
        const int macros = small(rng);
        for (int k = 0; k < macros; ++k) {
            // Macro names differ by `k` within a set and each holds a non-ASCII character.
            Macro& m = set.appendMacro(u"宏" + std::u16string(1, static_cast<char16_t>(u'a' + k)));
            m.loopType = static_cast<std::uint8_t>(byte(rng));
            m.loopCount = static_cast<std::uint8_t>(byte(rng));
            m.commandCount = static_cast<std::uint8_t>(byte(rng));
            const int used = count(rng);
            for (int i = 0; i < used; ++i)
                m.appendAction(MacroAction{
                    {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                     static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng))}});
        }
    }
    return lib;
}

TEST(MacroLibraryFile, RandomLibrariesRoundTripByteForByte) {
    // A fixed seed makes a failing round repeat the same way.
    std::mt19937 rng(20261208);
    TempDir dir;
    const fs::path first = dir.path() / "a.mlf";
    const fs::path second = dir.path() / "b.mlf";
    for (int round = 0; round < 40; ++round) {
        const MacroLibrary lib = randomLibrary(rng);
        ASSERT_TRUE(saveMacroLibrary(lib, first));
        MacroLibrary loaded;
        // A set already held by `loaded` must be gone afterwards, as the load replaces the whole
        // library.
        loaded.appendSet(u"left over");
        const MacroFileResult r = loadMacroLibrary(loaded, first);
        ASSERT_TRUE(r) << "round " << round << ": " << int(r.error) << " at line " << r.line;
        EXPECT_EQ(loaded, lib) << "round " << round;
        ASSERT_TRUE(saveMacroLibrary(loaded, second));
        // Saving what was loaded must give the very same bytes, so nothing is lost or reordered on
        // the way through the file.
        EXPECT_EQ(readBytes(first), readBytes(second)) << "round " << round;
    }
}

// A line break in a name is written as a blank, so '\n' and '\r' each read back as ' '; an empty
// name is written as one blank, since an empty value is refused on loading (EmptyValue).
TEST(MacroLibraryFile, NamesAlwaysStayOnTheirLineAndReadBack) {
    MacroLibrary lib;
    MacroSet& set = lib.appendSet(u"two\nlines\r");
    set.appendMacro(u"");
    set.appendMacro(u"a=b");
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    ASSERT_TRUE(saveMacroLibrary(lib, path));
    MacroLibrary loaded;
    ASSERT_TRUE(loadMacroLibrary(loaded, path));
    EXPECT_EQ(loaded.setAt(0)->name, u"two lines ");
    EXPECT_EQ(loaded.setAt(0)->macroAt(0)->name, u" ")
        << "an empty name must not make the file unreadable";
    EXPECT_EQ(loaded.setAt(0)->macroAt(1)->name, u"a=b") << "only the first = separates";
}

// Values are read by line position whatever their keys; a number is read up to the first non-digit
// and cut to its field, e.g. loop type 258 keeps its low byte 2 and command count -1 becomes 255,
// while the action count is held between 0 and 336.
TEST(MacroLibraryFile, ReaderIsPositionalAndTakesLowBits) {
    auto ls = oneMacroLines();
    ls[2] = u"anything=My Set";
    ls[5] = u"x=258";       // loop type keeps its low 8 bits
    ls[6] = u"=7 repeats";  // an empty key is fine, the number stops at the blank
    ls[7] = u"n=99999";     // more than the slots: held at 336
    ls[8] = u"c=-1";
    // Action 0 is 41000000, action 1 is 03FFFFFF, and action 2 begins with "zz", which reads as 0.
    ls[9] = u"AllAction=" + allAction(u"4100000003FFFFFFzz");
    ls.push_back(u"lines after the last macro are not read");
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    writeText(path, joined(ls));
    MacroLibrary lib;
    ASSERT_TRUE(loadMacroLibrary(lib, path));
    const Macro& m = *lib.setAt(0)->macroAt(0);
    EXPECT_EQ(lib.setAt(0)->name, u"My Set");
    EXPECT_EQ(m.loopType, 2);
    EXPECT_EQ(m.loopCount, 7);
    EXPECT_EQ(m.actionCount, 336);
    EXPECT_EQ(m.commandCount, 255);
    EXPECT_EQ(m.actionAt(0), makeKey(0x41, false));
    EXPECT_EQ(m.actionAt(1), makeDelay(0xFFFFFF));
    EXPECT_EQ(m.actionAt(2), MacroAction{}) << "non-hex digits read as 0";

    // A negative action count is held at 0, so the macro has no action to remove.
    ls[7] = u"n=-40";
    writeText(path, joined(ls));
    ASSERT_TRUE(loadMacroLibrary(lib, path));
    EXPECT_EQ(lib.setAt(0)->macroAt(0)->actionCount, 0);
    EXPECT_FALSE(lib.setAt(0)->macroAt(0)->removeAction(0));
}

// A zero set count ends the library right after its header, and loading it clears what `lib` held
// before.
TEST(MacroLibraryFile, ZeroCountsLoadEmptyAndMoveOn) {
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    writeText(path, u"[MacroLibrary]\nMacroSetNum=0\n");
    MacroLibrary lib;
    lib.appendSet(u"old");
    EXPECT_TRUE(loadMacroLibrary(lib, path));
    EXPECT_TRUE(lib.empty());

    // The first set declares no macros, so the next line is the second set's name.
    auto ls = oneMacroLines();
    ls[1] = u"MacroSetNum=2";
    // Puts the empty first set ahead of the existing set, whose lines keep their names S and M.
    ls.insert(ls.begin() + 2, {u"\tMacroSet0Name=Empty", u"\t\tMacroKeyNum=0"});
    writeText(path, joined(ls));
    ASSERT_TRUE(loadMacroLibrary(lib, path));
    ASSERT_EQ(lib.setCount(), 2u);
    EXPECT_EQ(lib.setAt(0)->macroCount(), 0u);
    EXPECT_EQ(lib.setAt(1)->name, u"S");
    EXPECT_EQ(lib.setAt(1)->macroAt(0)->name, u"M");
}

// One damaged file: a label for messages, its text, and the error and 1-based line that loading
// must report.
struct Damage {
    const char* what;
    std::u16string text;
    MacroFileError error;
    int line;
};

std::vector<Damage> damagedFiles() {
    std::vector<Damage> d;
    // `with` replaces line `index` of the one-macro file; `cut` keeps only its first `count`
    // lines.
    auto with = [](int index, std::u16string line) {
        auto ls = oneMacroLines();
        ls[static_cast<std::size_t>(index)] = std::move(line);
        return joined(ls);
    };
    auto cut = [](std::size_t count) {
        auto ls = oneMacroLines();
        ls.resize(count);
        return joined(ls);
    };
    d.push_back({"wrong header", with(0, u"[MacroLibrary] "), MacroFileError::BadHeader, 1});
    d.push_back({"empty file", u"", MacroFileError::Truncated, 1});
    d.push_back({"no equals", with(3, u"\t\tMacroKeyNum 1"), MacroFileError::MissingEquals, 4});
    d.push_back({"empty set name", with(2, u"\tMacroSet0Name="), MacroFileError::EmptyValue, 3});
    d.push_back({"empty count", with(7, u"MacroActionNum="), MacroFileError::EmptyValue, 8});
    d.push_back({"short actions", with(9, u"AllAction=" + allAction().substr(1)),
                 MacroFileError::BadActionLength, 10});
    d.push_back({"long actions", with(9, u"AllAction=" + allAction() + u"0"),
                 MacroFileError::BadActionLength, 10});
    d.push_back({"ends in a macro", cut(8), MacroFileError::Truncated, 9});
    d.push_back({"ends before a set", with(1, u"MacroSetNum=2"), MacroFileError::Truncated, 11});
    return d;
}

TEST(MacroLibraryFile, EveryDamageFailsWithItsReasonAndLine) {
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    for (const Damage& d : damagedFiles()) {
        writeText(path, d.text);
        MacroLibrary lib;
        lib.appendSet(u"stale");
        const MacroFileResult r = loadMacroLibrary(lib, path);
        EXPECT_EQ(r.error, d.error) << d.what;
        EXPECT_EQ(r.line, d.line) << d.what;
        // Every failed load must empty `lib`, here seeded with a stale set, and every error has a
        // description.
        EXPECT_TRUE(lib.empty()) << d.what << ": a failed load leaves nothing half-read";
        EXPECT_FALSE(describeMacroFileError(r.error).empty());
    }
    MacroLibrary lib;
    EXPECT_EQ(loadMacroLibrary(lib, dir.path() / "missing.mlf").error, MacroFileError::CannotOpen);
    // A folder path gives Unreadable, reported apart from the CannotOpen of a missing file.
    EXPECT_EQ(loadMacroLibrary(lib, dir.path()).error, MacroFileError::Unreadable)
        << "a folder is not a library";
}

// loadWorkingMacroLibrary fails without touching the disk: the bad file keeps its bytes, no `.bad`
// copy appears and a missing file is not created, while the library is still emptied.
TEST(MacroLibraryFile, WorkingPolicyWritesNothing) {
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    writeText(path, u"garbage\n");
    const std::string before = readBytes(path);
    MacroLibrary lib;
    lib.appendSet(u"open in the manager");
    const MacroFileResult r = loadWorkingMacroLibrary(lib, path);
    EXPECT_FALSE(r);
    EXPECT_TRUE(lib.empty());
    EXPECT_FALSE(r.rewritten);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(fs::exists(dir.path() / "m.mlf.bad"));
    EXPECT_FALSE(loadWorkingMacroLibrary(lib, dir.path() / "none.mlf"));
    EXPECT_FALSE(fs::exists(dir.path() / "none.mlf"));
}

// On a damaged main library, loadMainMacroLibrary copies the file byte for byte to `<name>.bad`,
// writes an empty library in its place, and reports both in keptDamaged and rewritten.
TEST(MacroLibraryFile, MainPolicyKeepsTheDamagedFileAndWritesAnEmptyOne) {
    TempDir dir;
    const fs::path path = dir.path() / "MacroLibraryFile.mlf";
    auto damaged = oneMacroLines();
    damaged.resize(9);  // the user's macro, cut short by a crash elsewhere
    writeText(path, joined(damaged));
    const std::string before = readBytes(path);

    MacroLibrary lib;
    lib.appendSet(u"previous run");
    const MacroFileResult r = loadMainMacroLibrary(lib, path);
    EXPECT_EQ(r.error, MacroFileError::Truncated);
    EXPECT_TRUE(r.keptDamaged);
    EXPECT_TRUE(r.rewritten);
    EXPECT_TRUE(lib.empty());
    EXPECT_EQ(readBytes(dir.path() / "MacroLibraryFile.mlf.bad"), before);
    MacroLibrary reread;
    EXPECT_TRUE(loadMacroLibrary(reread, path));
    // The rewritten file is exactly the empty library: the mark plus two bytes per code unit.
    EXPECT_EQ(readBytes(path).size(), 2 + 2 * formatMacroLibrary(MacroLibrary{}).size());

    // A missing file is written empty, with nothing to keep.
    const fs::path fresh = dir.path() / "fresh.mlf";
    // A missing main file is created empty; keptDamaged stays false, as nothing existed to keep.
    const MacroFileResult missing = loadMainMacroLibrary(lib, fresh);
    EXPECT_EQ(missing.error, MacroFileError::CannotOpen);
    EXPECT_FALSE(missing.keptDamaged);
    EXPECT_TRUE(missing.rewritten);
    EXPECT_TRUE(loadMacroLibrary(reread, fresh));
}

// A file that loads is not rewritten, so lines the reader never reads, such as the extra one here,
// survive.
TEST(MacroLibraryFile, MainPolicyLeavesAGoodFileAlone) {
    TempDir dir;
    const fs::path path = dir.path() / "m.mlf";
    writeText(path, u"[MacroLibrary]\nMacroSetNum=0\nextra line kept as it is\n");
    const std::string before = readBytes(path);
    MacroLibrary lib;
    const MacroFileResult r = loadMainMacroLibrary(lib, path);
    EXPECT_TRUE(r);
    EXPECT_FALSE(r.rewritten);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(fs::exists(dir.path() / "m.mlf.bad"));
}

// Importing a file that fails to load (three sets declared, none present) leaves both the working
// library and the library file as they were; a good import replaces both, and the library file
// then matches the imported one byte for byte.
TEST(MacroLibraryFile, ImportReplacesOnlyWithALibraryThatLoads) {
    TempDir dir;
    const fs::path library = dir.path() / "MacroLibraryFile.mlf";
    const fs::path other = dir.path() / "other.mlf";
    MacroLibrary working;
    working.appendSet(u"mine").appendMacro(u"keep me");
    ASSERT_TRUE(saveMacroLibrary(working, library));
    const std::string before = readBytes(library);

    writeText(other, u"[MacroLibrary]\nMacroSetNum=3\n");
    const MacroLibrary kept = working;
    EXPECT_EQ(importMacroLibrary(working, other, library).error, MacroFileError::Truncated);
    EXPECT_EQ(working, kept);
    EXPECT_EQ(readBytes(library), before);

    MacroLibrary theirs;
    theirs.appendSet(u"theirs");
    ASSERT_TRUE(saveMacroLibrary(theirs, other));
    const MacroFileResult r = importMacroLibrary(working, other, library);
    EXPECT_TRUE(r);
    EXPECT_TRUE(r.rewritten);
    EXPECT_EQ(working, theirs);
    EXPECT_EQ(readBytes(library), readBytes(other));
}

TEST(MacroLibraryFile, SaveFailsWhenTheFolderIsMissing) {
    TempDir dir;
    // Saving does not create the missing folders and reports the failure.
    EXPECT_FALSE(saveMacroLibrary(MacroLibrary{}, dir.path() / "no" / "such" / "m.mlf"));
}

// A file far larger than any library is refused by its size, before anything
// is read; the main library keeps such a file and is not replaced by it.
TEST(MacroLibraryFile, AFileFarLargerThanAnyLibraryIsRefused) {
    TempDir dir;
    const fs::path path = dir.path() / "MacroLibraryFile.mlf";
    writeText(path, u"[MacroLibrary]\nMacroSetNum=0\n");
    // Zero bytes added past the valid text put the file one byte over the limit; its size alone
    // makes it TooLarge, and the description names the limit.
    fs::resize_file(path, kMaxMacroLibraryBytes + 1);
    MacroLibrary lib;
    const MacroFileResult r = loadMacroLibrary(lib, path);
    EXPECT_EQ(r.error, MacroFileError::TooLarge);
    EXPECT_NE(toUtf8(describeMacroFileError(r.error)).find("32 MiB"), std::string::npos);
}

// A main library that exists but cannot be read is neither copied to `.bad` nor rewritten, so the
// user's file keeps its bytes.
TEST(MacroLibraryFile, MainPolicyLeavesAnUnreadableOrSpecialFileAlone) {
    TempDir dir;
    const fs::path path = dir.path() / "MacroLibraryFile.mlf";
    MacroLibrary lib;
    lib.appendSet(u"Mine");
    ASSERT_TRUE(saveMacroLibrary(lib, path));
    const std::string before = readBytes(path);
    const int outcome = test::runWithUnreadableFile(dir.path(), path, [&] {
        MacroLibrary loaded;
        const MacroFileResult r = loadMainMacroLibrary(loaded, path);
        // The callback passes its verdict back as 0 for the expected outcome and 1 otherwise.
        return r.error == MacroFileError::Unreadable && !r.rewritten && !r.keptDamaged ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(fs::exists(dir.path() / "MacroLibraryFile.mlf.bad"));

    const fs::path fifo = dir.path() / "fifo.mlf";
    // A FIFO is likewise Unreadable and is left in place as a FIFO, not replaced by a regular
    // file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadMainMacroLibrary(lib, fifo).error, MacroFileError::Unreadable);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace vantor
