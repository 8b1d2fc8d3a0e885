/*
 * Exercises SettingsSaver against real temporary folders. The tests check that its files match the
 * synchronous saveSettings byte for byte, that an unchanged file keeps its inode while a changed
 * one is replaced, and that a burst of saves ends with the last text. They also check that a
 * blocked folder is reported once and retried, that each save's callback fires once with the right
 * result, and that destruction writes the queue. Failures are forced by a plain file standing
 * where a folder should be, and drain() is used to wait for the thread before the disk is checked.
 */
#include "model/settings_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "model/profile_test_support.h"
#include "model/settings_model.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::testLanguage;

// Returns 0 when stat fails, so a missing file compares as inode 0.
ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Collects what the saver reports, from its thread.
struct Reports {
    // The handler runs on the saver thread while the test reads on its own, hence the lock.
    std::mutex mutex;
    std::vector<SettingsSaver::Failure> seen;
    // The lambda captures this, so each test declares its Reports before the saver, which then
    // outlives it.
    SettingsSaver::FailureHandler handler() {
        return [this](const SettingsSaver::Failure& f) {
            std::lock_guard lock(mutex);
            seen.push_back(f);
        };
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return seen.size();
    }
};

TEST(SettingsSaver, SavesTheModelAsTheSynchronousSaveWould) {
    TempDir dir;
    SettingsModel model;
    // The files settingsTexts returns lie in dir, as the check of default3.psf below relies on.
    loadAppConfig(model, testLanguage(), dir.path());
    // Profile 3 is changed and made current so the reread checks both a slot file and the
    // configuration.
    model.store.profiles[3].textSettings[0].value = u"Saved by the thread";
    model.store.currentProfile = 3;

    Reports reports;
    SettingsSaver saver(reports.handler());
    saver.save(settingsTexts(model));
    EXPECT_TRUE(saver.drain());

    SettingsModel reread;
    loadAppConfig(reread, testLanguage(), dir.path());
    EXPECT_EQ(reread.store.currentProfile, 3);
    EXPECT_EQ(reread.store.profiles, model.store.profiles);

    // The same files as the synchronous save writes, byte for byte.
    TempDir other;
    // The twin keeps the same profiles with every path turned to other, so saveSettings writes the
    // same content to a second folder.
    SettingsModel twin = model;
    twin.configFile = configFilePath(other.path());
    twin.config.dataFolder = other.path();
    for (int n = 0; n < kProfileCount; ++n)
        twin.config.setSlotPath(n, other.path() / ("default" + std::to_string(n) + ".psf"));
    ASSERT_TRUE(saveSettings(twin));
    EXPECT_EQ(test::readBytes(dir.path() / "default3.psf"),
              test::readBytes(other.path() / "default3.psf"));
    EXPECT_EQ(reports.count(), 0u);
}

TEST(SettingsSaver, LeavesUnchangedFilesAloneAndWritesTheLastOfQuickSaves) {
    TempDir dir;
    const fs::path a = dir.path() / "a.txt";
    const fs::path b = dir.path() / "b.txt";
    Reports reports;
    SettingsSaver saver(reports.handler());
    saver.save({{a, u"one"}, {b, u"one"}});
    ASSERT_TRUE(saver.drain());
    // Taken after the first drain; a rewrite by rename gives the file a new inode, an untouched
    // file keeps its own.
    const ino_t aBefore = inodeOf(a);
    const ino_t bBefore = inodeOf(b);

    saver.save({{a, u"one"}, {b, u"two"}});
    ASSERT_TRUE(saver.drain());
    EXPECT_EQ(inodeOf(a), aBefore) << "a file holding the text is not rewritten";
    EXPECT_NE(inodeOf(b), bBefore) << "a changed file is replaced by rename";

    // Whether each of these saves merges into a queued entry depends on the thread's timing;
    // either way the last text must win.
    for (int i = 0; i < 200; ++i)
        saver.save({{a, u"quick " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26))}});
    saver.save({{a, u"last"}});
    ASSERT_TRUE(saver.drain());
    EXPECT_TRUE(fileHoldsText(a, u"last"));
    EXPECT_TRUE(fileHoldsText(b, u"two"));
}

TEST(SettingsSaver, AFailedFileIsToldOnceKeptAndWrittenWhenTheFolderWorksAgain) {
    TempDir dir;
    // A file where the folder should be: nothing can be created inside, even as root.
    const fs::path folder = dir.path() / "profiles";
    test::writeBytes(folder, "in the way");
    const fs::path good = dir.path() / "config.ini";
    const fs::path blocked = folder / "default0.psf";

    Reports reports;
    SettingsSaver saver(reports.handler());
    saver.save({{blocked, u"first"}, {good, u"config"}});
    // False because blocked stays in failed_.
    EXPECT_FALSE(saver.drain());
    EXPECT_TRUE(fileHoldsText(good, u"config")) << "a failed file does not stop the others";
    ASSERT_EQ(reports.count(), 1u);
    EXPECT_EQ(reports.seen[0].file, blocked);
    EXPECT_EQ(reports.seen[0].folder, folder);
    EXPECT_EQ(saver.failedCount(), 1u);

    // The next saves fail again: retried, but not told again.
    saver.save({{good, u"config 2"}});
    // Retries the kept file alone; it fails again, but reported_ is still set, so nothing new is
    // reported.
    saver.save({});
    EXPECT_FALSE(saver.drain());
    EXPECT_EQ(reports.count(), 1u);
    EXPECT_TRUE(fileHoldsText(good, u"config 2"));

    // The folder works again: a save without that file still writes it.
    fs::remove(folder);
    fs::create_directory(folder);
    // Only good is listed, yet the kept text of blocked is queued ahead of it.
    saver.save({{good, u"config 3"}});
    EXPECT_TRUE(saver.drain());
    EXPECT_TRUE(fileHoldsText(blocked, u"first")) << "the kept text is not lost";
    EXPECT_EQ(saver.failedCount(), 0u);

    // After a recovery a new failure is told again; a newer text replaces
    // the kept one.
    fs::remove_all(folder);
    test::writeBytes(folder, "in the way again");
    // The recovery above reset reported_, so this failure is the second report.
    saver.save({{blocked, u"second"}});
    EXPECT_FALSE(saver.drain());
    EXPECT_EQ(reports.count(), 2u);
    // This replaces the kept "second" in failed_ and brings no new report while reported_ stays
    // set.
    saver.save({{blocked, u"third"}});
    EXPECT_FALSE(saver.drain());
    fs::remove(folder);
    fs::create_directory(folder);
    // An empty save is enough to retry the kept text once the folder exists again.
    saver.save({});
    EXPECT_TRUE(saver.drain());
    EXPECT_TRUE(fileHoldsText(blocked, u"third"));
    EXPECT_EQ(reports.count(), 2u);
}

// A save that waits to hear of its files hears once, when each holds its
// text (or a newer one) on disk, and hears of a failure.
TEST(SettingsSaver, TellsWhenTheFilesOfASaveAreWritten) {
    TempDir dir;
    const fs::path a = dir.path() / "a.txt";
    const fs::path b = dir.path() / "b.txt";
    // With no handler, run() checks onFailure_ before calling it.
    SettingsSaver saver(nullptr);
    std::mutex mutex;
    std::vector<std::string> heard;
    // The inner lambda copies who, because the outer parameter ends when tell returns.
    auto tell = [&](std::string who) {
        return [&, who](bool allWritten) {
            // What was said to be written is there when it is said.
            const bool onDisk = fileHoldsText(b, u"two") || who != "second";
            std::lock_guard lock(mutex);
            heard.push_back(who + (allWritten ? " written" : " failed") + (onDisk ? "" : " early"));
        };
    };
    // Fifty rounds vary the timing between save() and the saver thread; the text of a differs from
    // the round before, so it is rewritten each time.
    for (int round = 0; round < 50; ++round) {
        heard.clear();
        saver.save({{a, u"one " + std::u16string(1, char16_t(u'a' + round % 26))}, {b, u"one"}},
                   tell("first"));
        saver.save({{b, u"two"}}, tell("second"));
        // This callback runs inside save() on this thread, before the saver settles the other two.
        saver.save({}, tell("empty"));
        ASSERT_TRUE(saver.drain());
        std::lock_guard lock(mutex);
        // Sorted because the callbacks come from two threads in no fixed order.
        std::sort(heard.begin(), heard.end());
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"empty written", "first written", "second written"}))
            << "round " << round;
    }

    const fs::path blocked = dir.path() / "in-the-way" / "c.txt";
    test::writeBytes(dir.path() / "in-the-way", "a file, not a folder");
    heard.clear();
    // a is written and blocked fails, so the single callback reports false.
    saver.save({{a, u"three"}, {blocked, u"never"}}, tell("third"));
    EXPECT_FALSE(saver.drain());
    EXPECT_EQ(heard, std::vector<std::string>{"third failed"});
}

TEST(SettingsSaver, DestroyingTheSaverWritesWhatIsQueued) {
    TempDir dir;
    std::vector<FileText> files;
    for (int n = 0; n < 6; ++n)
        files.push_back(
            {dir.path() / ("f" + std::to_string(n)), u"text " + std::u16string(n, u'x')});
    {
        // No drain(): the destructor alone must write all six files.
        SettingsSaver saver(nullptr);
        saver.save(files);
    }
    for (const FileText& f : files)
        EXPECT_TRUE(fileHoldsText(f.path, f.text)) << f.path;
}

}  // namespace
}  // namespace vantor
