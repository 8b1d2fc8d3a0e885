/*
 * Checks CStdioFileEx against exact bytes on disk: the mark and UTF-16LE units it writes, how it
 * splits odd, tiny and very long input into lines, byte mode for text-mode opens without a mark,
 * and that only Close() lets a write reach the target.
 */
#include "app/stdio_file_ex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::readBytes;
using test::TempDir;
using test::utf16File;
using test::writeBytes;

// A failed Open is reported, but the loop still runs and gives an empty list.
std::vector<std::u16string> readAll(const std::filesystem::path& p, unsigned flags) {
    CStdioFileEx f;
    EXPECT_TRUE(f.Open(p, flags));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (f.ReadString(line))
        lines.push_back(line);
    f.Close();
    return lines;
}

TEST(StdioFileEx, UnicodeWriteHasBomAndLineFeeds) {
    TempDir dir;
    const auto path = dir.path() / "a.txt";
    CStdioFileEx f;
    ASSERT_TRUE(f.Open(path, CStdioFileEx::kOpenForWrite));
    EXPECT_TRUE(f.WriteString(u"[Setting]\n"));
    EXPECT_TRUE(f.WriteString(u"0=中\n"));
    ASSERT_TRUE(f.Close());
    // Two bytes of mark plus two for each of the 14 code units written make 30 in all.
    EXPECT_EQ(readBytes(path), std::string("\xFF\xFE[\0S\0e\0t\0t\0i\0n\0g\0]\0\n\0"
                                           "0\0=\0\x2D\x4E\n\0",
                                           30));
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead),
              (std::vector<std::u16string>{u"[Setting]", u"0=中"}));
}

TEST(StdioFileEx, ReadKeepsCarriageReturnAndSurrogates) {
    TempDir dir;
    const auto path = dir.path() / "b.txt";
    // The emoji is a surrogate pair of two units, so its line loses the line feed; last ends the
    // file with no line end.
    std::u16string content = u"ab\r\n\U0001F600\n\nlast";
    writeBytes(path, utf16File(content));
    // A line holding only a line feed keeps it: only longer lines lose it.
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead),
              (std::vector<std::u16string>{u"ab\r", u"\U0001F600", u"\n", u"last"}));
}

TEST(StdioFileEx, OddAndTinyFilesDoNotCrash) {
    TempDir dir;
    const auto path = dir.path() / "c.txt";
    // The mark, one unit A and a lone byte B that forms no unit: only A comes back.
    writeBytes(path, std::string("\xFF\xFE"
                                 "A\0B",
                                 5));
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead), (std::vector<std::u16string>{u"A"}));
    writeBytes(path, "\xFF");
    EXPECT_TRUE(readAll(path, CStdioFileEx::kOpenForRead).empty());
    writeBytes(path, "");
    EXPECT_TRUE(readAll(path, CStdioFileEx::kOpenForRead).empty());
    // The mark, a NUL unit and a line feed make two units, so the line feed goes and a line
    // holding one NUL remains.
    writeBytes(path, std::string("\xFF\xFE\0\0\n\0", 6));
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead),
              (std::vector<std::u16string>{std::u16string(1, u'\0')}));
}

TEST(StdioFileEx, LongLineReadWhole) {
    TempDir dir;
    const auto path = dir.path() / "d.txt";
    // 300000 units (600000 bytes), written in one call and expected back as one line.
    const std::u16string longLine(300000, u'x');
    {
        CStdioFileEx f;
        ASSERT_TRUE(f.Open(path, CStdioFileEx::kOpenForWrite));
        f.WriteString(longLine + u"\nend\n");
        ASSERT_TRUE(f.Close());
    }
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead),
              (std::vector<std::u16string>{longLine, u"end"}));
}

TEST(StdioFileEx, TextModeDetectsBomOnlyForReadOnlyOpen) {
    TempDir dir;
    const auto path = dir.path() / "e.txt";
    writeBytes(path, std::string("\xFF\xFEZ\0\n\0", 6));
    CStdioFileEx f;
    // kTypeText alone has no write or create bit, so this is a read-only text-mode open, and the
    // FF FE start switches Unicode on.
    ASSERT_TRUE(f.Open(path, CStdioFileEx::kTypeText));
    EXPECT_TRUE(f.IsUnicode());
    f.Close();
    writeBytes(path, "plain\r\nline\n");
    EXPECT_EQ(readAll(path, CStdioFileEx::kTypeText),
              (std::vector<std::u16string>{u"plain", u"line"}));
}

TEST(StdioFileEx, UncommittedOrFailedWriteKeepsOldFile) {
    TempDir dir;
    const auto path = dir.path() / "f.txt";
    writeBytes(path, "old");
    {
        CStdioFileEx f;
        ASSERT_TRUE(f.Open(path, CStdioFileEx::kOpenForWrite));
        f.WriteString(u"new\n");
        // destroyed without Close(): discarded
    }
    EXPECT_EQ(readBytes(path), "old");
    {
        CStdioFileEx f;
        ASSERT_TRUE(f.Open(path, CStdioFileEx::kOpenForWrite));
        f.WriteString(u"new\n");
        f.Abort();
    }
    EXPECT_EQ(readBytes(path), "old");
    // Counting entries shows that both writes also removed their temporary files, since those sit
    // in the same folder as the target.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";
}

TEST(StdioFileEx, UnwritableFolderFailsOpen) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempDir dir;
    // With read and search access only, the temporary file cannot be created beside the target, so
    // Open fails before anything is written.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CStdioFileEx f;
    EXPECT_FALSE(f.Open(dir.path() / "g.txt", CStdioFileEx::kOpenForWrite));
    // Write access is restored so the folder's contents can be removed afterwards.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

TEST(StdioFileEx, ReadOnlyFileStillReads) {
    TempDir dir;
    const auto path = dir.path() / "h.txt";
    writeBytes(path, std::string("\xFF\xFEQ\0", 4));
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(readAll(path, CStdioFileEx::kOpenForRead), (std::vector<std::u16string>{u"Q"}));
}

}  // namespace
}  // namespace vantor
