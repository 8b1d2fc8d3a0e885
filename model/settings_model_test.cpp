/*
 * Tests the config.ini format and the start-up load and saves of SettingsModel against a temporary
 * data folder. defaultConfigText spells out the expected default config.ini, configLines splits it
 * into its eighteen lines, and writeConfig writes an edited list back. This lets each case change
 * one line and check how parseAppConfigFile or loadAppConfig answers. The load tests go from a
 * first start through existing, damaged and sensor-changed folders. The save tests use inode
 * numbers to see which files were replaced, and a file size limit to show that a failed write
 * leaves the old file.
 */
#include "model/settings_model.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using namespace test;

std::u16string u16(const std::string& s) {
    return fromUtf8(s);
}

// The default configuration for a data folder, spelled out line by line.
std::string defaultConfigText(const std::filesystem::path& data) {
    // PreST=0xCCCA is the complement of Sensor=0x3335 (~0x3335 & 0xFFFF), so a folder holding this
    // text loads without a sensor change.
    std::string t =
        "[Setting]\nNeedPassword=1\nSensor=0x3335\nPreST=0xCCCA\nMac_ID=0xFFFFFFFF\n"
        "DataChange=0x1234\nCurrentProfile=0\nProfileShowCount=2\nProfileShowList0=0\n"
        "ProfileShowList1=1\nProfileShowList2=2\nProfileShowList3=3\nProfileShowList4=4\n";
    // Slot n defaults to the full path data/defaultN.psf.
    for (int n = 0; n < 5; ++n)
        t += "ProfileSlot" + std::to_string(n) + "URL=" + data.string() + "/default" +
             std::to_string(n) + ".psf\n";
    return t;
}

// The final newline ends the last line without leaving an empty element: one header, twelve pairs
// and five slot lines, eighteen in all.
std::vector<std::string> configLines(const std::filesystem::path& data) {
    std::vector<std::string> lines;
    std::string t = defaultConfigText(data);
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\n') {
            lines.push_back(t.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

void writeConfig(const std::filesystem::path& data, const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines)
        t += l + "\n";
    writeText(data / "config.ini", u16(t));
}

// 0x3335 is the default configuration's sensor, so this matches a profile reset at a first start.
ProfileSettings defaultProfile(int slot, SensorId sensor = 0x3335) {
    ProfileSettings p;
    resetProfileDefaults(p, slot, testLanguage(), sensor);
    return p;
}

TEST(AppConfigFile, DefaultConfigurationIsByteExact) {
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    ASSERT_TRUE(writeAppConfig(AppConfig::defaults(dir.path()), path));
    EXPECT_EQ(readBytes(path), utf16File(u16(defaultConfigText(dir.path()))));
    EXPECT_EQ(configLines(dir.path()).size(), 18u);
}

TEST(AppConfig, TypedAccessorsParseAndFormat) {
    AppConfig c = AppConfig::defaults("/data");
    // With NeedPassword=1 showPermitted is false; "0" permits but "00" does not, so the value is
    // not read as a number.
    EXPECT_FALSE(c.showPermitted());
    c.setValue(ConfigKey::NeedPassword, u"0");
    EXPECT_TRUE(c.showPermitted());
    c.setValue(ConfigKey::NeedPassword, u"00");
    EXPECT_FALSE(c.showPermitted());

    EXPECT_EQ(c.sensor(), 0x3335);
    EXPECT_EQ(c.preST(), 0xCCCA);
    c.setSensor(0x123);
    EXPECT_EQ(c.value(ConfigKey::Sensor), u"0x 123");  // blank padded to four
    EXPECT_EQ(c.sensor(), 0x123);
    c.setPreST(0x0FFF);  // the complement of sensor 0xF000 reads back too
    EXPECT_EQ(c.value(ConfigKey::PreST), u"0x FFF");
    EXPECT_EQ(c.preST(), 0x0FFF);
    // Upper-case X and two blanks of padding read back as 0x12.
    c.setValue(ConfigKey::PreST, u"0X  12");
    EXPECT_EQ(c.preST(), 0x12);
    // Four hex digits need no padding.
    c.setPreST(0xCC8F);
    EXPECT_EQ(c.value(ConfigKey::PreST), u"0xCC8F");
    c.setValue(ConfigKey::Sensor, u"0x13370");  // kept to 16 bits
    EXPECT_EQ(c.sensor(), 0x3370);

    c.setCurrentProfile(3);
    EXPECT_EQ(c.value(ConfigKey::CurrentProfile), u"3");
    EXPECT_EQ(c.currentProfile(), 3);
    c.setProfileShowCount(5);
    EXPECT_EQ(c.profileShowCount(), 5);
    c.setProfileShowList(4, 0);
    EXPECT_EQ(c.profileShowList(4), 0);
    c.setProfileShowList(5, 9);  // no such position
    EXPECT_EQ(c.profileShowList(5), 0);
    // pairs[11] is ProfileShowList4; it still holds the 0 set above, so the 9 landed nowhere.
    EXPECT_EQ(c.pairs[11].value, u"0");

    EXPECT_EQ(c.slotPath(2), std::filesystem::path("/data/default2.psf"));
    // Slots run 0 to 4; any other index gives an empty path.
    EXPECT_TRUE(c.slotPath(5).empty());
    EXPECT_TRUE(c.slotPath(-1).empty());
    // Only the file name counts: the slot files are in the data folder,
    // whatever the working directory or the folder the value names.
    c.pairs[13].value = u"mine/p1.psf";
    EXPECT_EQ(c.slotPath(1), std::filesystem::path("/data/p1.psf"));
    // A configuration copied from Windows keeps its files in the data folder.
    c.pairs[14].value = u"C:\\Program Files\\Mouse\\config\\default2.psf";
    EXPECT_EQ(c.slotPath(2), std::filesystem::path("/data/default2.psf"));
    c.pairs[14].value = u"\\\\server\\share\\p.psf";
    EXPECT_EQ(c.slotPath(2), std::filesystem::path("/data/p.psf"));
    // setSlotPath keeps only the file name too, so the accented name ends up under /data.
    c.setSlotPath(1, "/elsewhere/\u00E9.psf");
    EXPECT_EQ(c.slotPath(1), std::filesystem::path("/data/\u00E9.psf"));
}

TEST(AppConfigFile, ReadRulesAndFailures) {
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    const auto good = configLines(dir.path());
    struct Case {
        std::vector<std::string> lines;
        ConfigReadError error;
        int line;
    };
    auto with = [&](std::size_t i, const std::string& l) {
        auto lines = good;
        lines[i] = l;
        return lines;
    };
    // plus appends a 19th line, one more than the format's 18, so even an empty one is
    // TooManyLines.
    auto plus = [&](const std::string& l) {
        auto lines = good;
        lines.push_back(l);
        return lines;
    };
    const Case cases[] = {
        {with(0, "[Settings]"), ConfigReadError::BadHeader, 1},
        {with(6, "CurrentProfile="), ConfigReadError::BadLine, 7},
        {with(6, "=0"), ConfigReadError::BadLine, 7},
        {with(6, "CurrentProfile"), ConfigReadError::BadLine, 7},
        {plus("Extra=1"), ConfigReadError::TooManyLines, 19},
        {plus(""), ConfigReadError::TooManyLines, 19},
    };
    for (const Case& c : cases) {
        writeConfig(dir.path(), c.lines);
        AppConfig config = AppConfig::defaults(dir.path());
        const AppConfig before = config;
        const auto result = parseAppConfigFile(path, config);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.line, c.line);
        // A failed read leaves config exactly as it was, with no pair taken from the lines before
        // the fault.
        EXPECT_EQ(config, before);
    }
    writeBytes(path, "");
    AppConfig config;
    EXPECT_EQ(parseAppConfigFile(path, config).error, ConfigReadError::Empty);
    writeBytes(path, "\xFF\xFE");
    EXPECT_EQ(parseAppConfigFile(path, config).error, ConfigReadError::Empty);
    // A missing file is CannotOpen, which the load treats as a first start rather than as damage.
    EXPECT_EQ(parseAppConfigFile(dir.path() / "none.ini", config).error,
              ConfigReadError::CannotOpen);

    // Keys are taken as they stand; values keep everything after the first "=".
    writeConfig(dir.path(), with(2, "Sensorish=0x3370=x"));
    config = AppConfig::defaults(dir.path());
    ASSERT_TRUE(parseAppConfigFile(path, config));
    EXPECT_EQ(config.pairs[1].key, u"Sensorish");
    EXPECT_EQ(config.pairs[1].value, u"0x3370=x");
    // The key is stored as written, yet sensor() still reads pairs[1], so pairs go by position;
    // the trailing =x is not part of the number.
    EXPECT_EQ(config.sensor(), 0x3370);
}

TEST(AppConfigFile, ShortFileKeepsDefaultsForTheMissingPairs) {
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    auto lines = configLines(dir.path());
    lines.resize(7);  // header and six pairs
    lines[6] = "CurrentProfile=4";
    writeConfig(dir.path(), lines);
    AppConfig config = AppConfig::defaults(dir.path());
    const auto result = parseAppConfigFile(path, config);
    ASSERT_TRUE(result);
    // pairsRead counts pairs, not the header: the seven lines kept give six.
    EXPECT_EQ(result.pairsRead, 6);
    EXPECT_EQ(config.currentProfile(), 4);
    // Pairs past the last line read keep their default keys and values.
    EXPECT_EQ(config.pairs[12].key, u"ProfileSlot0URL");
    EXPECT_EQ(config.slotPath(4), dir.path() / "default4.psf");

    writeConfig(dir.path(), {"[Setting]"});
    config = AppConfig::defaults(dir.path());
    ASSERT_TRUE(parseAppConfigFile(path, config));
    EXPECT_EQ(config, AppConfig::defaults(dir.path()));
}

TEST(AppConfigFile, ValuesNeverSplitTheirLine) {
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    AppConfig config = AppConfig::defaults(dir.path());
    config.setValue(ConfigKey::MacId, u"a\r\nb");
    config.setSlotPath(0, dir.path() / "odd\nname.psf");
    ASSERT_TRUE(writeAppConfig(config, path));
    AppConfig read = AppConfig::defaults(dir.path());
    const auto result = parseAppConfigFile(path, read);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.pairsRead, 17);
    // CR and LF each became a blank, so the value reads back with two blanks between a and b, and
    // no extra line was written: 17 pairs read.
    EXPECT_EQ(read.value(ConfigKey::MacId), u"a  b");
    EXPECT_EQ(read.slotPath(0), dir.path() / "odd name.psf");
}

TEST(LoadAppConfig, FirstStartCreatesEverything) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel model;
    const auto result = loadAppConfig(model, language, dir.path());
    // False because config.ini could not be opened, even though the load then wrote the defaults.
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file.error, ConfigReadError::CannotOpen);
    EXPECT_TRUE(result.defaultsWritten);
    EXPECT_FALSE(result.keptDamaged);
    EXPECT_FALSE(result.sensorChanged);
    EXPECT_EQ(model.sensor, 0x3335);
    EXPECT_EQ(model.store.currentProfile, 0);
    EXPECT_EQ(readBytes(dir.path() / "config.ini"), utf16File(u16(defaultConfigText(dir.path()))));
    for (int n = 0; n < 5; ++n) {
        // A slot whose file was missing is created without a damage record, so its read result
        // stays true.
        EXPECT_TRUE(result.profiles[static_cast<std::size_t>(n)]) << "slot " << n;
        EXPECT_EQ(model.store.profiles[static_cast<std::size_t>(n)], defaultProfile(n));
        ProfileSettings onDisk;
        EXPECT_TRUE(
            parseProfileFile(dir.path() / ("default" + std::to_string(n) + ".psf"), onDisk));
        EXPECT_EQ(onDisk, defaultProfile(n));
    }
}

TEST(LoadAppConfig, ExistingFilesLoadAsTheyAre) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    RandomProfiles random(21);
    SettingsModel saved;
    saved.configFile = configFilePath(dir.path());
    saved.config = AppConfig::defaults(dir.path());
    saved.config.setSensor(0x3360);
    // PreST is the complement of the sensor, so the load sees no sensor change and leaves the
    // profiles' DPI codes alone.
    saved.config.setPreST(static_cast<std::uint16_t>(~0x3360));
    // Profiles as the program stores them: with a left click and a DPI level.
    for (auto& p : saved.store.profiles) {
        p = random.profile();
        // Made usable here so that the load's own repair finds nothing to change.
        makeProfileUsable(p, language);
    }
    for (auto& p : saved.store.profiles)
        for (auto& k : p.keys)
            k.macro.loopType = 2;  // not stored: keep the default
    saved.store.currentProfile = 3;
    ASSERT_TRUE(saveSettings(saved));

    SettingsModel model;
    const auto result = loadAppConfig(model, language, dir.path());
    EXPECT_TRUE(result);
    EXPECT_FALSE(result.sensorChanged);
    EXPECT_EQ(model.sensor, 0x3360);
    EXPECT_EQ(model.store.currentProfile, 3);
    EXPECT_EQ(model.config, saved.config);
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(model.store.profiles[n], saved.store.profiles[n]) << "slot " << n;
}

TEST(LoadAppConfig, ChangedSensorRemakesDpiDefaultsAndOpensOnProfileZero) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel first;
    loadAppConfig(first, language, dir.path());
    first.store.profiles[2].keys[0].name = u"kept";
    // The remade defaults must replace this DPI code, while the key name above must survive.
    first.store.profiles[2].dpi.levelCodes[0] = 1;
    first.store.currentProfile = 3;
    ASSERT_TRUE(saveSettings(first));

    auto lines = configLines(dir.path());
    // The sensor changes but PreST stays 0xCCCA, whose complement 0x3335 no longer matches 0x3370.
    lines[2] = "Sensor=0x3370";
    lines[6] = "CurrentProfile=3";
    writeConfig(dir.path(), lines);

    SettingsModel model;
    const auto result = loadAppConfig(model, language, dir.path());
    EXPECT_TRUE(result);
    EXPECT_TRUE(result.sensorChanged);
    EXPECT_EQ(model.sensor, 0x3370);
    // The load saved config.ini while the current profile was still 0 and then took the index from
    // it, so CurrentProfile=3 is lost.
    EXPECT_EQ(model.store.currentProfile, 0);
    // ~0x3370 & 0xFFFF is 0xCC8F.
    EXPECT_EQ(model.config.value(ConfigKey::PreST), u"0xCC8F");
    const std::array<std::uint16_t, 8> codes{23, 47, 95, 191, 289, 59, 59, 59};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(model.store.profiles[static_cast<std::size_t>(n)].dpi.levelCodes, codes);
        ProfileSettings onDisk;
        ASSERT_TRUE(parseProfileFile(model.config.slotPath(n), onDisk));
        EXPECT_EQ(onDisk.dpi.levelCodes, codes) << "slot " << n;
    }
    EXPECT_EQ(model.store.profiles[2].keys[0].name, u"kept");

    AppConfig onDisk = AppConfig::defaults(dir.path());
    ASSERT_TRUE(parseAppConfigFile(dir.path() / "config.ini", onDisk));
    EXPECT_EQ(onDisk.value(ConfigKey::CurrentProfile), u"0");
    EXPECT_EQ(onDisk.value(ConfigKey::PreST), u"0xCC8F");

    // The next start finds them reconciled.
    SettingsModel again;
    EXPECT_FALSE(loadAppConfig(again, language, dir.path()).sensorChanged);
}

TEST(LoadAppConfig, BadConfigurationIsKeptAndReplacedButGoodProfilesStay) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    RandomProfiles random(22);
    ProfileSettings mine = random.profile();
    makeProfileUsable(mine, language);
    ASSERT_TRUE(writeProfile(mine, dir.path() / "default1.psf"));
    writeText(dir.path() / "default2.psf", u"[Setting]\nbroken\n");
    auto lines = configLines(dir.path());
    // An empty value is a BadLine, which makes config.ini damaged rather than missing.
    lines[6] = "CurrentProfile=";
    writeConfig(dir.path(), lines);
    const std::string damaged = readBytes(dir.path() / "config.ini");

    SettingsModel model;
    const auto result = loadAppConfig(model, language, dir.path());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.file.error, ConfigReadError::BadLine);
    EXPECT_TRUE(result.keptDamaged);
    EXPECT_EQ(readBytes(dir.path() / "config.ini.bad"), damaged);
    EXPECT_EQ(readBytes(dir.path() / "config.ini"), utf16File(u16(defaultConfigText(dir.path()))));

    ProfileSettings expected = mine;
    // loopType is not stored, so the reloaded profile carries the Macro default.
    for (auto& k : expected.keys)
        k.macro.loopType = Macro{}.loopType;
    EXPECT_EQ(model.store.profiles[1], expected);
    // default2.psf fails to parse, so it is kept as .bad and slot 2 is reset; default0.psf was
    // missing and is simply created.
    EXPECT_EQ(model.store.profiles[2], defaultProfile(2));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "default2.psf.bad"));
    EXPECT_EQ(model.store.profiles[0], defaultProfile(0));
}

TEST(LoadAppConfig, DamagedProfileIsResetWithTheConfiguredSensor) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel first;
    loadAppConfig(first, language, dir.path());
    // Writes config.ini with sensor 0x3327 and its matching PreST, plus the five profiles.
    ASSERT_TRUE(adoptSensor(first, 0x3327));
    // A header alone lacks the profile's lines, so slot 4 reads as MissingLine.
    writeText(dir.path() / "default4.psf", u"[Setting]\n");

    SettingsModel model;
    const auto result = loadAppConfig(model, language, dir.path());
    EXPECT_TRUE(result);
    EXPECT_FALSE(result.sensorChanged);
    EXPECT_EQ(result.profiles[4].error, ProfileReadError::MissingLine);
    EXPECT_TRUE(result.profiles[4].rewritten);
    // Reset with 0x3327, because the load takes the sensor from config.ini before it reads the
    // profiles.
    EXPECT_EQ(model.store.profiles[4], defaultProfile(4, 0x3327));
}

TEST(LoadAppConfig, BlankPaddedSensorValuesStayReconciled) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel first;
    loadAppConfig(first, language, dir.path());
    ASSERT_TRUE(adoptSensor(first, 0xF000));  // "PreST" becomes "0x FFF"
    setTextValue(first.store.profiles[0], TextSetting::ProfileName, u"mine");
    first.store.profiles[0].dpi.levelCodes[0] = 77;
    ASSERT_TRUE(saveSettings(first));

    SettingsModel model;
    // "0x FFF" parses back to 0x0FFF, whose complement is 0xF000, so the load sees no change and
    // the 77 below survives.
    EXPECT_FALSE(loadAppConfig(model, language, dir.path()).sensorChanged);
    EXPECT_EQ(model.sensor, 0xF000);
    EXPECT_EQ(model.store.profiles[0].dpi.levelCodes[0], 77);
}

TEST(SaveSettings, WritesConfigurationWithTheCurrentProfileAndAllSlots) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel model;
    loadAppConfig(model, language, dir.path());
    model.store.currentProfile = 2;
    setTextValue(model.store.profiles[4], TextSetting::ProfileName, u"Sniper");
    ASSERT_TRUE(saveSettings(model));
    EXPECT_EQ(model.config.value(ConfigKey::CurrentProfile), u"2");

    SettingsModel reloaded;
    EXPECT_TRUE(loadAppConfig(reloaded, language, dir.path()));
    EXPECT_EQ(reloaded.store.currentProfile, 2);
    EXPECT_EQ(textValue(reloaded.store.profiles[4], TextSetting::ProfileName), u"Sniper");

    // A slot whose file cannot be written is reported; the others are still saved.
    std::filesystem::create_directory(dir.path() / "p.psf");
    model.config.setSlotPath(1, dir.path() / "p.psf");
    setTextValue(model.store.profiles[3], TextSetting::ProfileName, u"Late");
    // False because of slot 1, but saveAllProfiles goes on, so slot 3 is still written.
    EXPECT_FALSE(saveAllProfiles(model));
    ProfileSettings slot3;
    ASSERT_TRUE(parseProfileFile(model.config.slotPath(3), slot3));
    EXPECT_EQ(textValue(slot3, TextSetting::ProfileName), u"Late");
}

ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st {};
    // 0 when stat fails, as for a missing file.
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(SaveSettings, OnlyChangedFilesAreWrittenAgain) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel model;
    loadAppConfig(model, language, dir.path());
    std::array<ino_t, 5> before{};
    for (int n = 0; n < 5; ++n)
        before[static_cast<std::size_t>(n)] = inodeOf(model.config.slotPath(n));
    const ino_t configBefore = inodeOf(model.configFile);

    // Same length, one character different: still a change.
    setTextValue(model.store.profiles[3], TextSetting::PowerDownTime, u"7");
    ASSERT_TRUE(saveSettings(model));
    for (int n = 0; n < 5; ++n) {
        const bool rewritten =
            inodeOf(model.config.slotPath(n)) != before[static_cast<std::size_t>(n)];
        // Only slot 3 gets a new inode: unchanged files are left in place, and a changed one is
        // written as a new file.
        EXPECT_EQ(rewritten, n == 3) << "slot " << n;
    }
    // config.ini's text is unchanged, since the current profile is still 0.
    EXPECT_EQ(inodeOf(model.configFile), configBefore);
    ProfileSettings slot3;
    ASSERT_TRUE(parseProfileFile(model.config.slotPath(3), slot3));
    EXPECT_EQ(textValue(slot3, TextSetting::PowerDownTime), u"7");

    // A slot file deleted behind the program's back is written again.
    std::filesystem::remove(model.config.slotPath(1));
    EXPECT_TRUE(saveAllProfiles(model));
    EXPECT_TRUE(std::filesystem::exists(model.config.slotPath(1)));
    // A damaged file of the right size is noticed too.
    std::string bytes = readBytes(model.config.slotPath(0));
    // Flips the lowest bit of byte 100, so the size stays the same but the content differs.
    bytes[100] ^= 1;
    writeBytes(model.config.slotPath(0), bytes);
    EXPECT_TRUE(saveAllProfiles(model));
    ProfileSettings slot0;
    ASSERT_TRUE(parseProfileFile(model.config.slotPath(0), slot0));
    EXPECT_EQ(slot0, model.store.profiles[0]);

    model.store.currentProfile = 1;
    ASSERT_TRUE(saveAppConfig(model));
    // A new CurrentProfile changes config.ini's text, so the file is replaced.
    EXPECT_NE(inodeOf(model.configFile), configBefore);
}

TEST(SaveSettings, FailedConfigurationWriteKeepsTheOldFile) {
    TempDir dir;
    const LanguageTable language = testLanguage();
    SettingsModel model;
    loadAppConfig(model, language, dir.path());
    const std::string before = readBytes(dir.path() / "config.ini");

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Past the size limit the system sends SIGXFSZ, which would end the test process; with the
    // signal ignored, the write fails with an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 100 bytes is less than the config.ini text, so the new file cannot be completed.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    model.store.currentProfile = 4;
    const bool saved = saveAppConfig(model);
    // The limit and the handler are restored before the checks, so a failed expectation does not
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    // The failed write left config.ini with its old bytes.
    EXPECT_EQ(readBytes(dir.path() / "config.ini"), before);
}

}  // namespace
}  // namespace vantor
