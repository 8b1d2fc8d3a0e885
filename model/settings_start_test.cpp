// The start-up load both programs make: a file this user may not read stops
// it before anything is written, whichever file it is; damage is told once
// with the kept copy.
#include "model/settings_start.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "macro/macro_library_file.h"
#include "model/profile_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unreadable_file.h"

namespace vantor {
namespace {

using namespace test;
namespace fs = std::filesystem;

// A load by a caller that does not hold the folder's lock.
const FolderLock kNoLock;

std::map<fs::path, std::string> folderBytes(const fs::path& folder) {
    std::map<fs::path, std::string> all;
    for (const auto& entry : fs::directory_iterator(folder))
        all[entry.path()] = readBytes(entry.path());
    return all;
}

// The library is damaged and a profile may not be read: the refusal comes
// before the library is kept aside and replaced, and before config.ini,
// also damaged, is replaced by defaults.
TEST(SettingsStart, AnUnreadableFileStopsTheLoadBeforeAnyDamageIsReplaced) {
    for (const std::string unreadable : {"default2.psf", "MacroLibraryFile.mlf"}) {
        TempDir dir;  // the unreadable file's helper hands the folder over to another user
        const fs::path& data = dir.path();
        const fs::path macroFile = data / "MacroLibraryFile.mlf";
        {
            SettingsModel model;
            MacroLibrary macros;
            ASSERT_TRUE(
                loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock));
        }
        writeBytes(macroFile, unreadable == "default2.psf" ? "damaged" : "mine");
        writeBytes(data / "config.ini", "damaged");
        const auto before = folderBytes(data);
        const fs::path file = data / unreadable;
        const int outcome = runWithUnreadableFile(data, file, [&] {
            SettingsModel model;
            MacroLibrary macros;
            const SettingsStart start =
                loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock);
            return !start && start.refusal.file == file &&
                           describeRefusal(start.refusal).find("cannot read " + file.string()) == 0
                       ? 0
                       : 1;
        });
        EXPECT_EQ(outcome, 0) << unreadable;
        // Compared without printing the files' bytes.
        EXPECT_TRUE(folderBytes(data) == before)
            << unreadable << ": nothing kept aside or replaced";
    }
}

TEST(SettingsStart, DamageReplacedByDefaultsIsToldWithItsCopy) {
    TempDir dir;
    const fs::path& data = dir.path();
    const fs::path macroFile = data / "MacroLibraryFile.mlf";
    SettingsModel model;
    MacroLibrary macros;
    ASSERT_TRUE(
        loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock).notices.empty())
        << "missing files are no damage";
    writeBytes(macroFile, "damaged library");
    writeBytes(data / "default1.psf", "damaged profile");
    const SettingsStart start =
        loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock);
    ASSERT_TRUE(start);
    ASSERT_EQ(start.notices.size(), 2u);
    EXPECT_NE(start.notices[0].find(macroFile.string() + ".bad"), std::string::npos)
        << start.notices[0];
    EXPECT_NE(start.notices[1].find((data / "default1.psf.bad").string()), std::string::npos)
        << start.notices[1];
    EXPECT_EQ(readBytes(data / "default1.psf.bad"), "damaged profile");
    EXPECT_TRUE(
        loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock).notices.empty())
        << "told once";
}

// A gigabyte where config.ini, a slot file and the library should be (a hole,
// so it takes no room): each is kept whole by renaming it, not copied into a
// gigabyte of real disk, and the defaults replace it.
TEST(SettingsStart, OversizedDamagedFilesAreKeptByNameNotCopied) {
    TempDir dir;
    const fs::path& data = dir.path();
    const fs::path macroFile = data / "MacroLibraryFile.mlf";
    SettingsModel model;
    MacroLibrary macros;
    ASSERT_TRUE(loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock));
    constexpr off_t kGiB = 1024 * 1024 * 1024;
    const std::vector<fs::path> oversized = {data / "config.ini", data / "default2.psf", macroFile};
    for (const fs::path& file : oversized)
        ASSERT_EQ(::truncate(file.c_str(), kGiB), 0) << file;

    const SettingsStart start =
        loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock);
    ASSERT_TRUE(start);
    EXPECT_EQ(start.notices.size(), oversized.size());
    for (const fs::path& file : oversized) {
        fs::path kept = file;
        kept += ".bad";
        EXPECT_EQ(fs::file_size(kept), static_cast<std::uintmax_t>(kGiB)) << kept;
        struct stat st {};
        ASSERT_EQ(::stat(kept.c_str(), &st), 0);
        EXPECT_LT(st.st_blocks * 512, 1024 * 1024) << kept << ": a dense copy";
        EXPECT_LT(fs::file_size(file), 64u * 1024u) << file << ": the defaults replace it";
        const bool told = std::any_of(start.notices.begin(), start.notices.end(), [&](auto& n) {
            return n.find("kept as " + kept.string()) != std::string::npos;
        });
        EXPECT_TRUE(told) << kept;
    }
}

// A save killed between writing and renaming leaves NAME.XXXXXX behind. The
// holder of the folder's lock knows no save of ours is under way there, so it
// removes every one of them, however new; a load without the lock leaves the
// new ones alone, and files that are not ours stay.
TEST(SettingsStart, TheFolderLockHolderRemovesEveryTemporaryFileOfOurs) {
    TempDir dir;
    TempDir elsewhere;
    const fs::path& data = dir.path();
    const fs::path macroFile = data / "MacroLibraryFile.mlf";
    SettingsModel model;
    MacroLibrary macros;
    ASSERT_TRUE(loadSettingsFolder(model, macros, testLanguage(), data, macroFile, kNoLock));
    const std::vector<std::string> ours = {"default0.psf.aB3xZ9", "config.ini.000000",
                                           "MacroLibraryFile.mlf.Qq1234"};
    const std::vector<std::string> notOurs = {"notes.txt.aB3xZ9", "default1.psf.abc",
                                              "default2.psf.ab-cde"};
    for (const auto& names : {ours, notOurs})
        for (const std::string& name : names)
            writeBytes(data / name, "left behind just now");

    const FolderLock otherFolder =
        FolderLock::acquire(elsewhere.path(), "test", std::chrono::milliseconds(0));
    ASSERT_TRUE(otherFolder.held());
    for (const FolderLock* lock : {&kNoLock, &otherFolder}) {
        ASSERT_TRUE(loadSettingsFolder(model, macros, testLanguage(), data, macroFile, *lock));
        for (const std::string& name : ours)
            EXPECT_TRUE(fs::exists(data / name)) << name << ": the folder is not held";
    }

    const FolderLock held = FolderLock::acquire(data, "test", std::chrono::milliseconds(0));
    ASSERT_TRUE(held.held());
    ASSERT_TRUE(loadSettingsFolder(model, macros, testLanguage(), data, macroFile, held));
    for (const std::string& name : ours)
        EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : notOurs)
        EXPECT_TRUE(fs::exists(data / name)) << name << ": not ours";
}

}  // namespace
}  // namespace vantor
