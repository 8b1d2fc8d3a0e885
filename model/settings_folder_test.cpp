// The settings folder as a careless or hostile user leaves it: slot paths
// naming other places, files this user may not read, files that are not
// regular files. Nothing outside the folder is ever written, and nothing a
// user may not read is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <map>

#include "app/damaged_file.h"
#include "app/stdio_file_ex.h"
#include "model/key_code.h"
#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/settings_model.h"
#include "model/stored_text.h"
#include "model/text_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unreadable_file.h"

namespace vantor {
namespace {

using namespace test;
namespace fs = std::filesystem;

// A configuration whose slot values are the given texts, the rest defaults.
void writeConfigWithSlots(const fs::path& folder, const std::vector<std::u16string>& slots) {
    // Starts from the defaults, so every pair the slot texts do not cover keeps its default text
    // and only the slot values differ.
    AppConfig config = AppConfig::defaults(folder);
    for (std::size_t n = 0; n < slots.size(); ++n)
        config.pairs[static_cast<std::size_t>(ConfigKey::ProfileSlot0URL) + n].value = slots[n];
    ASSERT_TRUE(writeAppConfig(config, configFilePath(folder)));
}

TEST(SlotPaths, NeverLeaveTheSettingsFolder) {
    TempDir dir;
    TempDir outside;
    const fs::path victim = outside.path() / "x.psf";
    writeBytes(victim, "keep me");
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    writeBytes(outside.path() / "up.psf", "keep me too");
    // The five values try a full path into the other folder, a parent-relative name, a device, a
    // bare parent reference and a hidden name under /tmp.
    writeConfigWithSlots(
        data, {pathText(victim), u"../up.psf", u"/dev/zero", u"../", u"/tmp/.hidden.psf"});

    SettingsModel model;
    // The slot paths settle to names inside data where no file exists yet; the streamed reason
    // shows what was refused if the assertion fails.
    const ConfigLoadResult loaded = loadAppConfig(model, testLanguage(), data);
    ASSERT_FALSE(loaded.refusal) << loaded.refusal.reason;
    setTextValue(model.store.profiles[0], TextSetting::ProfileName, u"Mine");
    // The save writes every slot file; the two checks below show it wrote over neither file
    // outside data.
    ASSERT_TRUE(saveSettings(model));

    EXPECT_EQ(readBytes(victim), "keep me");
    EXPECT_EQ(readBytes(outside.path() / "up.psf"), "keep me too");
    // Only the file name survives: x.psf and up.psf are joined to data, so these slots now point
    // at files inside it.
    EXPECT_EQ(model.config.slotPath(0), data / "x.psf");
    EXPECT_EQ(model.config.slotPath(1), data / "up.psf");
    // Names that are no plain profile file name mean the slot's own default.
    EXPECT_EQ(model.config.slotPath(2), data / "default2.psf");
    // A bare "../" has no file name and ".hidden.psf" starts with a dot; both end on the slot
    // default like /dev/zero.
    EXPECT_EQ(model.config.slotPath(3), data / "default3.psf");
    EXPECT_EQ(model.config.slotPath(4), data / "default4.psf");
    // The configuration keeps full paths into this folder, the form it has
    // always held.
    SettingsModel reread;
    // Converting to true needs a clean config.ini read and no refusal, so the saved file parsed
    // without error.
    ASSERT_TRUE(loadAppConfig(reread, testLanguage(), data));
    // Stored as data/x.psf in full, not as the outside path it was first read with.
    EXPECT_EQ(reread.config.value(ConfigKey::ProfileSlot0URL), pathText(data / "x.psf"));
    EXPECT_EQ(textValue(reread.store.profiles[0], TextSetting::ProfileName), u"Mine");
}

TEST(SlotPaths, ACopiedFolderWritesOnlyIntoItself) {
    TempDir dir;
    const fs::path original = dir.path() / "original";
    const fs::path copy = dir.path() / "copy";
    // Only original exists at this first start, so it gets the default config.ini, whose slot
    // values are full paths into original, and the slot files there.
    fs::create_directory(original);
    SettingsModel first;
    ASSERT_FALSE(loadAppConfig(first, testLanguage(), original).refusal);
    // The copy carries those full paths into original along with it.
    fs::copy(original, copy);
    // Slot 1's bytes in original, kept to prove below that saving the copy never touched them.
    const std::string before = readBytes(original / "default1.psf");

    SettingsModel model;
    // Loading from copy joins each stored slot file name to copy, so the paths into original are
    // not followed.
    ASSERT_TRUE(loadAppConfig(model, testLanguage(), copy));
    setTextValue(model.store.profiles[1], TextSetting::ProfileName, u"Copied");
    ASSERT_TRUE(saveSettings(model));
    EXPECT_EQ(readBytes(original / "default1.psf"), before);
    SettingsModel reread;
    ASSERT_TRUE(loadAppConfig(reread, testLanguage(), copy));
    // The change went into copy's own slot 1 file.
    EXPECT_EQ(textValue(reread.store.profiles[1], TextSetting::ProfileName), u"Copied");
}

TEST(SettingsWrites, OnlyRegularFilesAreReplacedAndLinksStayLinks) {
    TempDir dir;
    const fs::path data = dir.path();
    SettingsModel model;
    // The first start creates default0.psf to default4.psf in data, which the steps below swap for
    // links.
    ASSERT_FALSE(loadAppConfig(model, testLanguage(), data).refusal);

    // A slot file that is a link to a device is refused, never replaced.
    fs::remove(data / "default2.psf");
    fs::create_symlink("/dev/null", data / "default2.psf");
    // writeProfile is called directly, so the refusal comes from the write itself and not from a
    // load check.
    EXPECT_FALSE(writeProfile(model.store.profiles[2], data / "default2.psf"));
    EXPECT_TRUE(fs::is_symlink(data / "default2.psf"));
    // /dev/null is still a character device, so nothing was written or renamed over it either.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A link to a regular file is written through to it.
    const fs::path target = dir.path() / "kept-elsewhere.psf";
    // The real slot file moves out and a link takes its place, giving a link to a regular file
    // that holds profile content.
    fs::rename(data / "default3.psf", target);
    fs::create_symlink(target, data / "default3.psf");
    setTextValue(model.store.profiles[3], TextSetting::ProfileName, u"Through");
    ASSERT_TRUE(writeProfile(model.store.profiles[3], data / "default3.psf"));
    // The write went to the target and did not replace the link with a new regular file.
    EXPECT_TRUE(fs::is_symlink(data / "default3.psf"));
    ProfileSettings read;
    // Reading the target directly shows the new name arrived there.
    ASSERT_TRUE(parseProfileFile(target, read));
    EXPECT_EQ(textValue(read, TextSetting::ProfileName), u"Through");
}

// Exit codes of the unprivileged loads.
constexpr int kRefusedAsExpected = 0;
constexpr int kNotRefused = 1;
constexpr int kWrongFile = 2;

TEST(UnreadableSettings, AreRefusedAndNothingIsReplaced) {
    // One case for each refusal path: an unreadable config.ini stops the load before any slot is
    // looked at, and default2.psf stops it in the slot check loop.
    for (const char* name : {"config.ini", "default2.psf"}) {
        TempDir dir;
        const fs::path& data = dir.path();
        {
            SettingsModel model;
            ASSERT_FALSE(loadAppConfig(model, testLanguage(), data).refusal);
            setTextValue(model.store.profiles[2], TextSetting::ProfileName, u"Precious");
            // A non-default current profile and profile name make any rewrite with defaults show
            // up as changed bytes.
            model.store.currentProfile = 2;
            ASSERT_TRUE(saveSettings(model));
        }
        // Keys are full paths, so a new file such as a .bad copy or a recreated default would also
        // change the map.
        std::map<fs::path, std::string> before;
        for (const auto& entry : fs::directory_iterator(data))
            before[entry.path()] = readBytes(entry.path());

        const fs::path unreadable = data / name;
        // The load's verdict comes back as one of the three codes above, and only the outcome is
        // asserted here.
        const int outcome = runWithUnreadableFile(data, unreadable, [&] {
            SettingsModel model;
            const ConfigLoadResult loaded = loadAppConfig(model, testLanguage(), data);
            if (!loaded.refusal)
                return kNotRefused;
            // !loaded already follows from a set refusal, since ConfigLoadResult converts to true
            // only without one; the file and the non-empty reason are the real checks.
            return loaded.refusal.file == unreadable && !loaded && !loaded.refusal.reason.empty()
                       ? kRefusedAsExpected
                       : kWrongFile;
        });
        EXPECT_EQ(outcome, kRefusedAsExpected) << name;
        std::map<fs::path, std::string> after;
        for (const auto& entry : fs::directory_iterator(data))
            after[entry.path()] = readBytes(entry.path());
        // Comparing whole maps checks the contents and the set of names at once.
        EXPECT_EQ(after, before) << name << ": no file replaced, no copy or default written";
    }
}

TEST(UnreadableSettings, AFifoSlotFileIsRefusedNotReplaced) {
    TempDir dir;
    SettingsModel model;
    // The first load creates default4.psf so that it can be swapped for a named pipe.
    ASSERT_FALSE(loadAppConfig(model, testLanguage(), dir.path()).refusal);
    fs::remove(dir.path() / "default4.psf");
    ASSERT_EQ(::mkfifo((dir.path() / "default4.psf").c_str(), 0600), 0);
    SettingsModel again;
    // The pipe is not a regular file, so the load is refused before it reads or replaces anything.
    const ConfigLoadResult loaded = loadAppConfig(again, testLanguage(), dir.path());
    EXPECT_EQ(loaded.refusal.file, dir.path() / "default4.psf");
    EXPECT_TRUE(fs::is_fifo(dir.path() / "default4.psf"));
    // No damaged copy was made of the pipe.
    EXPECT_FALSE(fs::exists(dir.path() / "default4.psf.bad"));
}

// Damage replaced by defaults is told with the kept copy, and a second damage
// keeps its copy beside the first one instead of overwriting it.
TEST(DamagedSettings, AreToldAndEveryCopyIsKept) {
    TempDir dir;
    const fs::path& data = dir.path();
    SettingsModel model;
    ASSERT_FALSE(loadAppConfig(model, testLanguage(), data).refusal);
    // A default ConfigLoadResult records no error and no repair, so it yields no notice.
    EXPECT_TRUE(damageNotices(ConfigLoadResult{}, model).empty());

    // Both files are ruined in each round, so config.ini goes through the lost-configuration path,
    // where slot 1 is found damaged, kept and reset.
    for (const std::string damage : {"first damage", "second damage"}) {
        writeBytes(data / "default1.psf", damage);
        writeBytes(data / "config.ini", damage);
        SettingsModel again;
        const ConfigLoadResult loaded = loadAppConfig(again, testLanguage(), data);
        const std::vector<std::string> notices = damageNotices(loaded, again);
        // The config notice comes first and the slots follow in order; the reset slot 1 needs no
        // repair, so there are exactly two.
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_NE(notices[0].find((data / "config.ini").string()), std::string::npos);
        EXPECT_NE(notices[0].find(loaded.keptCopy.path.string()), std::string::npos) << notices[0];
        EXPECT_NE(notices[1].find((data / "default1.psf").string()), std::string::npos);
        EXPECT_NE(notices[1].find(loaded.profiles[1].keptCopy.path.string()), std::string::npos)
            << notices[1];
    }
    // The first round took the plain .bad name; the second found it taken and used .1.bad instead.
    EXPECT_EQ(readBytes(data / "config.ini.bad"), "first damage");
    EXPECT_EQ(readBytes(data / "config.ini.1.bad"), "second damage");
    EXPECT_EQ(readBytes(data / "default1.psf.bad"), "first damage");
    EXPECT_EQ(readBytes(data / "default1.psf.1.bad"), "second damage");

    // Once every name is taken nothing more is copied, and nothing overwritten.
    for (int n = 2; n < kMaxDamagedCopies; ++n)
        writeBytes(data / ("default1.psf." + std::to_string(n) + ".bad"), "old");
    writeBytes(data / "default1.psf", "third damage");
    // An empty KeptFile means no copy was made.
    EXPECT_TRUE(keepDamagedFile(data / "default1.psf", kMaxSettingsFileBytes).empty());
    EXPECT_EQ(readBytes(data / "default1.psf.1.bad"), "second damage");
}

// A stored profile that would leave the mouse unusable is mended at load and
// the user told; a usable one is left exactly as it was.
TEST(StoredProfiles, AreMadeUsableAtLoadAndSaidSo) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel model;
    ASSERT_FALSE(loadAppConfig(model, language, dir.path()).refusal);
    // Profile 1 is left as loaded, and the load must give it back equal.
    const ProfileSettings usable = model.store.profiles[1];
    ProfileSettings broken = model.store.profiles[2];
    // Clears the left click from every key that had it; the next line turns all DPI levels off.
    for (KeyAssignment& key : broken.keys)
        if (key.code == kPrimaryClick)
            key.code = KeyCode{};
    broken.dpi.onOffFlags = 0;
    ASSERT_TRUE(writeProfile(broken, model.config.slotPath(2)));
    ProfileSettings pastLevels = model.store.profiles[3];
    pastLevels.dpi.onOffFlags = 0x05;  // levels 1 and 3
    // Current level 4 names a bit that is not set in 0x05.
    pastLevels.dpi.currentLevel = 4;
    ASSERT_TRUE(writeProfile(pastLevels, model.config.slotPath(3)));

    SettingsModel again;
    const ConfigLoadResult loaded = loadAppConfig(again, language, dir.path());
    EXPECT_EQ(again.store.profiles[1], usable);
    const ProfileSettings& mended = again.store.profiles[2];
    // Mending puts the left click back on key 0 and enables only the lowest level (0x01), with
    // current level 0.
    EXPECT_EQ(mended.keys[0].code, kPrimaryClick);
    EXPECT_EQ(mended.dpi.onOffFlags, 0x01);
    EXPECT_EQ(mended.dpi.currentLevel, 0);
    EXPECT_TRUE(profileUsabilityProblem(mended).empty());
    // Here the flags are kept and only the current level moves, to 0, the lowest set bit.
    EXPECT_EQ(again.store.profiles[3].dpi.onOffFlags, 0x05);
    EXPECT_EQ(again.store.profiles[3].dpi.currentLevel, 0);
    const std::vector<std::string> notices = damageNotices(loaded, again);
    // Slot 2's two repairs share one notice and slot 3's is the second; slot 1 and the clean
    // config.ini add none.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("default2.psf: no button had the left click"), std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find("level 1 is enabled again"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("default3.psf"), std::string::npos) << notices[1];
}

// A save killed between writing and renaming leaves its temporary file; the
// next start removes old ones of that naming and nothing else.
TEST(TemporaryFiles, StaleOnesAreRemovedAtStart) {
    TempDir dir;
    const fs::path& data = dir.path();
    SettingsModel model;
    ASSERT_FALSE(loadAppConfig(model, testLanguage(), data).refusal);
    // An hour back is well past the five-minute age the load waits for, so these files count as
    // stale.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name :
         {"default0.psf.aB3xZ9", "config.ini.000000", "MacroLibraryFile.mlf.Qq1234",
          "notes.txt.aB3xZ9", "default1.psf.abc", "default2.psf.ab-cde", "default3.psf.fresh1"}) {
        writeBytes(data / name, "left behind");
        // fresh1 keeps the current time, so it is too young to go even though its name has the
        // form of the removed ones.
        if (std::string(name) != "default3.psf.fresh1")
            fs::last_write_time(data / name, old);
    }
    SettingsModel again;
    ASSERT_TRUE(loadAppConfig(again, testLanguage(), data));
    // Each removed name is a settings ending (.psf, .ini, .mlf) followed by six letters or digits.
    for (const char* gone :
         {"default0.psf.aB3xZ9", "config.ini.000000", "MacroLibraryFile.mlf.Qq1234"})
        EXPECT_FALSE(fs::exists(data / gone)) << gone;
    // Kept: .txt is no settings ending, abc is too short, ab-cde holds a hyphen, and fresh1 is too
    // new.
    for (const char* kept :
         {"notes.txt.aB3xZ9", "default1.psf.abc", "default2.psf.ab-cde", "default3.psf.fresh1"})
        EXPECT_TRUE(fs::exists(data / kept)) << kept << ": not ours, or still being written";
}

}  // namespace
}  // namespace vantor
