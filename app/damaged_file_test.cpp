#include "app/damaged_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;
namespace fs = std::filesystem;

constexpr std::uintmax_t kGiB = 1024 * 1024 * 1024;

// A file of `size` bytes that takes no room on disk (a hole), as a damaged
// or hostile settings file may be.
void makeSparse(const fs::path& path, std::uintmax_t size) {
    writeBytes(path, "damaged");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

std::uintmax_t bytesOnDisk(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_blocks) * 512 : 0;
}

ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(KeepDamagedFile, MovesTheFileAsideAndNeverOverAnEarlierOne) {
    TempDir dir;
    const auto path = dir.path() / "default0.psf";
    EXPECT_TRUE(keepDamagedFile(path, 100).empty()) << "nothing to keep";
    writeBytes(path, "first");
    const ino_t first = inodeOf(path);
    const KeptFile kept = keepDamagedFile(path, 100);
    EXPECT_EQ(kept.path, dir.path() / "default0.psf.bad");
    EXPECT_EQ(kept.cutAt, 0u);
    EXPECT_EQ(inodeOf(kept.path), first) << "renamed, not copied";
    EXPECT_FALSE(fs::exists(path)) << "free for the defaults";
    writeBytes(path, "second");
    EXPECT_EQ(keepDamagedFile(path, 100).path, dir.path() / "default0.psf.1.bad");
    EXPECT_EQ(readBytes(dir.path() / "default0.psf.bad"), "first");
    EXPECT_EQ(readBytes(dir.path() / "default0.psf.1.bad"), "second");
    EXPECT_EQ(describeKeptFile(kept), "it was kept as " + kept.path.string());
}

// A file far larger than any we write is kept whole by its name: no byte of
// it is copied, so a gigabyte costs neither room nor time.
TEST(KeepDamagedFile, AnOversizedFileIsRenamedNotCopied) {
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    makeSparse(path, kGiB);
    const KeptFile kept = keepDamagedFile(path, 1024 * 1024);
    ASSERT_EQ(kept.path, dir.path() / "config.ini.bad");
    EXPECT_EQ(kept.cutAt, 0u);
    EXPECT_EQ(fs::file_size(kept.path), kGiB);
    EXPECT_LT(bytesOnDisk(kept.path), 1024u * 1024u);
}

// A link stays a link (the defaults are written through it), so the file it
// names is kept as a copy: only its first bytes, up to the reader's limit,
// and the description says so.
TEST(KeepDamagedFile, ALinkIsKeptAsACopyOfItsStartOnly) {
    TempDir dir;
    const auto target = dir.path() / "elsewhere.psf";
    makeSparse(target, kGiB);
    const auto path = dir.path() / "default1.psf";
    fs::create_symlink(target, path);
    const KeptFile kept = keepDamagedFile(path, 4096);
    ASSERT_EQ(kept.path, dir.path() / "default1.psf.bad");
    EXPECT_EQ(kept.cutAt, 4096u);
    EXPECT_FALSE(fs::is_symlink(kept.path));
    EXPECT_EQ(fs::file_size(kept.path), 4096u);
    EXPECT_EQ(readBytes(kept.path).substr(0, 7), "damaged");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::file_size(target), kGiB) << "the file the link names is left alone";
    EXPECT_EQ(describeKeptFile(kept), "its first 4096 bytes were kept as " + kept.path.string());

    // A small one is copied whole and not called cut.
    writeBytes(target, "small");
    const KeptFile whole = keepDamagedFile(path, 4096);
    EXPECT_EQ(whole.cutAt, 0u);
    EXPECT_EQ(readBytes(whole.path), "small");
}

}  // namespace
}  // namespace vantor
