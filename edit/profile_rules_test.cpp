/*
 * Tests the profile rules against a settings model rebuilt for each test: the default
 * configuration rooted in a temporary folder, with every profile reset to its defaults. Each test
 * makes one edit, then checks the returned EditResult (its refusal, its changed flags and its
 * pending writes) and the model itself; refused edits must leave the profiles and the
 * configuration exactly as they were. The import tests write profile files with writeProfile, or
 * raw bytes, into the temporary folder. The default configuration shows profiles 0 and 1, with 0
 * current, and the tests rely on that.
 */
#include "edit/profile_rules.h"

#include <gtest/gtest.h>

#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"
#include "tests/support/temp_dir.h"

namespace vantor::edit {
namespace {

using test::TempDir;

class ProfileRules : public ::testing::Test {
protected:
    // Each profile is reset with its own index, the test language and the default sensor, so every
    // test starts from known values; profile 2's first level code, for example, is 7.
    ProfileRules() {
        model.config = AppConfig::defaults(dir.path());
        for (int n = 0; n < kProfileCount; ++n)
            resetProfileDefaults(model.store.profiles[static_cast<std::size_t>(n)], n, language,
                                 kDefaultSensor);
    }
    // Reads all kProfileCount positions, not just the shown ones, so a test can see where hidden
    // profiles sit in the order.
    std::vector<int> showList() const {
        std::vector<int> list;
        for (int pos = 0; pos < kProfileCount; ++pos)
            list.push_back(model.config.profileShowList(pos));
        return list;
    }
    std::u16string name(int n) const {
        return textValue(model.store.profiles[static_cast<std::size_t>(n)],
                         TextSetting::ProfileName);
    }

    TempDir dir;
    LanguageTable language = vantor::test::testLanguage();
    SettingsModel model;
};

// All five are shown and 1 is made current so that 0 may be removed: {0,1,2,3,4} becomes
// {1,2,3,4,0} and the shown count drops from 5 to 4.
TEST_F(ProfileRules, RemovingMovesTheProfileToTheEndOfTheShowList) {
    model.config.setProfileShowCount(5);
    ASSERT_TRUE(switchProfile(model, 1).accepted());
    const EditResult r = removeProfile(model, 0);
    ASSERT_TRUE(r.accepted()) << r.message;
    EXPECT_TRUE(r.configChanged);
    EXPECT_EQ(showList(), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(model.config.profileShowCount(), 4);
}

// The whole configuration is compared, so neither refusal may touch the show list or the shown
// count.
TEST_F(ProfileRules, TheCurrentOrAHiddenProfileIsNotRemoved) {
    const AppConfig before = model.config;
    EXPECT_EQ(removeProfile(model, 0).refusal, Refusal::CurrentProfile);
    EXPECT_EQ(removeProfile(model, 3).refusal, Refusal::NotShown) << "only 0 and 1 are shown";
    EXPECT_EQ(model.config, before);
}

TEST_F(ProfileRules, AddingNamesTheFirstHiddenProfile) {
    textValue(model.store.profiles[2], TextSetting::ProfileName);
    // Marks profile 2 so that the reset done by addProfile can be seen: 99 must return to 7.
    model.store.profiles[2].dpi.levelCodes[0] = 99;
    int added = -1;
    const EditResult r = addProfile(model, u"Sniper", language, &added);
    ASSERT_TRUE(r.accepted()) << r.message;
    EXPECT_EQ(added, 2);
    EXPECT_EQ(name(2), u"Sniper");
    EXPECT_EQ(model.store.profiles[2].dpi.levelCodes[0], 7) << "reset to its defaults";
    EXPECT_EQ(model.config.profileShowCount(), 3);
    // The added profile is not current, so there is nothing to send.
    EXPECT_FALSE(r.pending.keys) << "profile 0 is current: nothing to send";

    // With all five shown there is no hidden profile left to add.
    model.config.setProfileShowCount(5);
    EXPECT_EQ(addProfile(model, u"Six", language).refusal, Refusal::AllShown);
}

// The refusals come first, and the profiles and configuration are compared after them; the
// accepted rename follows.
TEST_F(ProfileRules, NamesMustBeOneLineOfOneToTwentyFourCharacters) {
    const SettingsModel before = model;
    EXPECT_EQ(renameProfile(model, 1, u"").refusal, Refusal::BadName);
    EXPECT_EQ(renameProfile(model, 1, std::u16string(25, u'x')).refusal, Refusal::BadName);
    EXPECT_EQ(renameProfile(model, 1, u"a\nb").refusal, Refusal::BadName);
    EXPECT_EQ(addProfile(model, u"", language).refusal, Refusal::BadName);
    EXPECT_EQ(model.store.profiles, before.store.profiles);
    EXPECT_EQ(model.config, before.config);
    // Twenty-four spaces pass the length check but fail the Unseen check.
    EXPECT_EQ(renameProfile(model, 1, std::u16string(24, u' ')).refusal, Refusal::BadName)
        << "a blank name cannot be seen in the list";
    // One space, 'a', 21 spaces and 'b' make 24 characters, the limit; the leading and inner
    // spaces must be kept.
    const std::u16string spaced = u" a" + std::u16string(21, u' ') + u"b";
    ASSERT_TRUE(renameProfile(model, 1, spaced).profilesChanged);
    EXPECT_EQ(name(1), spaced) << "no trimming";
}

TEST(ProfileNames, TheProblemIsNamedForTheDialogsNotices) {
    EXPECT_EQ(profileNameProblem(u""), ProfileNameProblem::Empty);
    EXPECT_EQ(profileNameProblem(std::u16string(25, u'x')), ProfileNameProblem::TooLong);
    EXPECT_EQ(profileNameProblem(u"one\rtwo"), ProfileNameProblem::LineBreak);
    EXPECT_EQ(profileNameProblem(std::u16string(24, u'x')), ProfileNameProblem::None);
    EXPECT_EQ(profileNameProblem(u" "), ProfileNameProblem::Unseen);
}

TEST_F(ProfileRules, SwitchingFlagsKeysAndSettingsButNotPower) {
    // Under the default show count of 2, profile 4 is hidden.
    EXPECT_EQ(switchProfile(model, 4).refusal, Refusal::NotShown);
    const EditResult r = switchProfile(model, 1);
    ASSERT_TRUE(r.accepted());
    EXPECT_TRUE(r.pending.keys);
    EXPECT_TRUE(r.pending.settings);
    EXPECT_FALSE(r.pending.power);
    EXPECT_EQ(model.store.currentIndex(), 1);
    // The configuration takes the current profile when it is formatted.
    appConfigText(model);
    EXPECT_EQ(model.config.currentProfile(), 1);
}

TEST_F(ProfileRules, ImportAndExportRoundTripAndABadFileChangesNothing) {
    // Marks profile 0 so that a copy into profile 1 differs from what profile 1 held before.
    model.store.profiles[0].dpi.levelCodes[3] = 42;
    const auto file = dir.path() / "out.psf";
    ASSERT_TRUE(exportProfile(model, 0, file).accepted());
    const ProfileSettings before = model.store.profiles[1];
    ASSERT_TRUE(importProfile(model, 1, file).profilesChanged);
    EXPECT_EQ(model.store.profiles[1], model.store.profiles[0]);

    // Profile 1 is restored first, so comparing against before proves the bad file changed
    // nothing.
    model.store.profiles[1] = before;
    vantor::test::writeBytes(dir.path() / "bad.psf", "not a profile");
    const EditResult r = importProfile(model, 1, dir.path() / "bad.psf");
    EXPECT_EQ(r.refusal, Refusal::FileFailed);
    EXPECT_EQ(model.store.profiles[1], before);
    // The folder does not exist, so the export cannot create its file.
    EXPECT_EQ(exportProfile(model, 0, dir.path() / "no" / "such" / "x.psf").refusal,
              Refusal::FileFailed);
}

// A profile without a left click or without an enabled DPI level would leave
// the user unable to use the mouse once sent: it is refused with the reason.
TEST_F(ProfileRules, ImportRefusesAProfileThatLeavesTheMouseUnusable) {
    TempDir dir;
    ProfileSettings noClick = model.store.profiles[0];
    // Clears every key whose code is the primary click.
    for (KeyAssignment& key : noClick.keys)
        if (key.code == kPrimaryClick)
            key.code = KeyCode{};
    ProfileSettings noLevel = model.store.profiles[0];
    // A zero mask enables no DPI level.
    noLevel.dpi.onOffFlags = 0;
    ASSERT_TRUE(writeProfile(noClick, dir.path() / "noclick.psf"));
    ASSERT_TRUE(writeProfile(noLevel, dir.path() / "nolevel.psf"));

    const ProfileSettings before = model.store.profiles[1];
    ImportDetails details;
    EditResult r = importProfile(model, 1, dir.path() / "noclick.psf", &details);
    EXPECT_EQ(r.refusal, Refusal::FileFailed);
    EXPECT_NE(r.message.find("left click"), std::string::npos) << r.message;
    EXPECT_EQ(details.problem, ImportProblem::NoPrimaryClick);
    r = importProfile(model, 1, dir.path() / "nolevel.psf", &details);
    EXPECT_NE(r.message.find("no DPI level"), std::string::npos) << r.message;
    EXPECT_EQ(details.problem, ImportProblem::NoDpiLevel);
    EXPECT_EQ(model.store.profiles[1], before);

    // The window words each refusal itself: it is told which one it was.
    importProfile(model, 1, dir.path() / "missing.psf", &details);
    EXPECT_EQ(details.problem, ImportProblem::CannotOpen);
    vantor::test::writeBytes(dir.path() / "bad.psf", "not a profile");
    importProfile(model, 1, dir.path() / "bad.psf", &details);
    EXPECT_EQ(details.problem, ImportProblem::NotAProfile);
    EXPECT_EQ(model.store.profiles[1], before);
}

// A current level past the enabled ones is mended as the file is imported,
// not only at the next load: the profile may reach the mouse before then.
TEST_F(ProfileRules, ImportMendsACurrentLevelThatNamesNoLevel) {
    ProfileSettings pastTheLevels = model.store.profiles[0];
    // 0x07 enables levels 0 to 2; a current level of 5 names none of them, so the import must set
    // it to 0, the first enabled level.
    pastTheLevels.dpi.onOffFlags = 0x07;  // three levels
    pastTheLevels.dpi.currentLevel = 5;
    ASSERT_TRUE(writeProfile(pastTheLevels, dir.path() / "past.psf"));
    ImportDetails details;
    ASSERT_TRUE(importProfile(model, 1, dir.path() / "past.psf", &details).accepted());
    EXPECT_TRUE(details.currentLevelRepaired);
    EXPECT_EQ(model.store.profiles[1].dpi.currentLevel, 0);
    EXPECT_EQ(model.store.profiles[1].dpi.onOffFlags, 0x07);

    // Level 2 lies within 0x07, so it is kept and no repair is reported.
    pastTheLevels.dpi.currentLevel = 2;  // the third enabled level: kept
    ASSERT_TRUE(writeProfile(pastTheLevels, dir.path() / "third.psf"));
    ASSERT_TRUE(importProfile(model, 1, dir.path() / "third.psf", &details).accepted());
    EXPECT_FALSE(details.currentLevelRepaired);
    EXPECT_EQ(model.store.profiles[1].dpi.currentLevel, 2);
}

TEST_F(ProfileRules, ResetKeepsTheName) {
    ASSERT_TRUE(renameProfile(model, 0, u"Mine").accepted());
    // With one level enabled, the reset must bring back the default mask 0x3F while keeping the
    // name; profile 0 is current, so its power settings are also pending.
    model.store.profiles[0].dpi.onOffFlags = 1;
    const EditResult r = resetProfile(model, 0, language);
    EXPECT_TRUE(r.pending.power) << "the current profile goes to the mouse";
    EXPECT_EQ(name(0), u"Mine");
    EXPECT_EQ(model.store.profiles[0].dpi.onOffFlags, 0x3F);
}

}  // namespace
}  // namespace vantor::edit
