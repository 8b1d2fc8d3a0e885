/*
 * Checks the DPI rules by their visible effects. Refused edits leave the ProfileSettings equal to
 * a saved copy and name the problem in 1-based terms, while accepted ones ask for a settings
 * write. The enable tests follow the current level by turning the stored ordinal back into a bit
 * with absoluteCurrentLevel, including a seeded random sweep. The DpiValue fixture gives each test
 * a fresh step table and a default profile.
 */
#include "edit/dpi_rules.h"

#include <gtest/gtest.h>

#include <random>

namespace vantor::edit {
namespace {

// Sets only the enable mask and the current ordinal on a default profile; the ordinal must stay
// below the number of set bits for a real level to be current.
ProfileSettings withLevels(std::uint8_t mask, std::uint8_t ordinal) {
    ProfileSettings p;
    p.dpi.onOffFlags = mask;
    p.dpi.currentLevel = ordinal;
    return p;
}

TEST(DpiEnable, TheLastEnabledLevelStaysOn) {
    ProfileSettings p = withLevels(0b100, 0);
    const ProfileSettings before = p;
    const EditResult r = setLevelEnabled(p, 2, false);
    EXPECT_EQ(r.refusal, Refusal::LastEnabledLevel);
    EXPECT_FALSE(r.pending.settings);
    EXPECT_NE(r.message.find("level 3"), std::string::npos) << r.message;
    EXPECT_EQ(p, before);
}

TEST(DpiEnable, TheCurrentLevelFollowsTheSamePhysicalLevel) {
    // Levels 1-3 on, level 3 current.
    ProfileSettings p = withLevels(0b111, 2);
    // Disabling the current bit 2 hands over to bit 1, which is ordinal 1 in 0b011.
    EXPECT_TRUE(setLevelEnabled(p, 2, false).pending.settings);
    EXPECT_EQ(p.dpi.onOffFlags, 0b011);
    EXPECT_EQ(p.dpi.currentLevel, 1) << "level 2 becomes current";

    p = withLevels(0b111, 2);
    // Removing bit 0 below the current one lowers the ordinal from 2 to 1 while the bit stays 2.
    setLevelEnabled(p, 0, false);
    EXPECT_EQ(p.dpi.currentLevel, 1) << "level 3 stays current";
    EXPECT_EQ(absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel), 2);

    // Levels 2 and 4 on, level 2 current: enabling level 1 keeps level 2.
    p = withLevels(0b1010, 0);
    setLevelEnabled(p, 0, true);
    EXPECT_EQ(p.dpi.currentLevel, 1);
    EXPECT_EQ(absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel), 1);

    // Disabling the lowest current level hands over to the next one above.
    p = withLevels(0b1010, 0);
    // With bit 1 current at ordinal 0, disabling it leaves ordinal 0, which now lands on bit 3.
    setLevelEnabled(p, 1, false);
    EXPECT_EQ(absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel), 3);
}

TEST(DpiEnable, AnyOtherLevelKeepsTheCurrentOneCurrent) {
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        // OR-ing in one random bit below 6 guarantees at least one enabled level.
        const auto mask = static_cast<std::uint8_t>((rng() & 0x3F) | 1u << (rng() % 6));
        const int enabled = __builtin_popcount(mask);
        // The ordinal is drawn below the popcount so that a real level is current.
        const auto ordinal = static_cast<std::uint8_t>(rng() % enabled);
        const int level = static_cast<int>(rng() % kShownDpiLevels);
        ProfileSettings p = withLevels(mask, ordinal);
        const int current = absoluteCurrentLevel(mask, ordinal);
        // The current level is skipped because disabling it moves the current level on purpose.
        // Toggling any other level cannot hit the last-level refusal, since the current one stays
        // enabled.
        if (level == current)
            continue;
        const bool on = (mask >> level & 1) == 0;
        ASSERT_TRUE(setLevelEnabled(p, level, on).accepted());
        EXPECT_EQ(absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel), current)
            << "mask " << int(mask) << " ordinal " << int(ordinal) << " level " << level;
    }
}

TEST(DpiCurrent, AnEnabledLevelBecomesCurrentCountedAmongTheEnabledOnes) {
    // Levels 2, 4 and 6 on, level 2 current.
    ProfileSettings p = withLevels(0b101010, 0);
    // Bit 5 has two enabled bits below it, so the stored ordinal becomes 2.
    EXPECT_TRUE(setCurrentLevel(p, 5).pending.settings);
    EXPECT_EQ(p.dpi.currentLevel, 2);
    EXPECT_EQ(absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel), 5);

    const ProfileSettings before = p;
    const EditResult disabled = setCurrentLevel(p, 2);
    EXPECT_FALSE(disabled.accepted());
    EXPECT_NE(disabled.message.find("enabled levels are 2, 4, 6"), std::string::npos)
        << disabled.message;
    EXPECT_FALSE(setCurrentLevel(p, 6).accepted());
    EXPECT_FALSE(setCurrentLevel(p, -1).accepted());
    EXPECT_EQ(p, before);
}

TEST(DpiEnable, LevelsOutsideTheShownSixAreRefused) {
    ProfileSettings p;
    const ProfileSettings before = p;
    // Covers a negative level, the first one past the shown six and one further out; each message
    // quotes the 1-6 range.
    for (int level : {-1, 6, 8}) {
        const EditResult r = setLevelEnabled(p, level, true);
        EXPECT_EQ(r.refusal, Refusal::OutOfRange) << level;
        EXPECT_NE(r.message.find("1-6"), std::string::npos) << r.message;
    }
    EXPECT_EQ(p, before);
}

class DpiValue : public ::testing::Test {
protected:
    DpiStepTable table;
    ProfileSettings p;
};

TEST_F(DpiValue, AnExactDpiTakesItsStep) {
    ASSERT_TRUE(BuildDpiStepTable(0x3325, table));
    ASSERT_TRUE(setLevelDpi(p, 0, 800, table).pending.settings);
    EXPECT_EQ(p.dpi.levelCodes[0], 6);
    ASSERT_TRUE(setLevelDpi(p, 5, 10000, table).accepted());
    EXPECT_EQ(p.dpi.levelCodes[5], 58);
}

TEST_F(DpiValue, AnotherDpiIsRefusedNamingTheNearestSteps) {
    ASSERT_TRUE(BuildDpiStepTable(0x3335, table));
    const ProfileSettings before = p;
    // 850 falls between two steps, so both neighbours are named.
    EditResult r = setLevelDpi(p, 0, 850, table);
    EXPECT_EQ(r.refusal, Refusal::DpiNotOnSensor);
    EXPECT_NE(r.message.find("800 or 900"), std::string::npos) << r.message;
    // 20000 is above every step of this table, so only the one below is named.
    r = setLevelDpi(p, 0, 20000, table);
    EXPECT_NE(r.message.find("nearest: 16000"), std::string::npos) << r.message;
    EXPECT_EQ(p, before);

    ASSERT_TRUE(BuildDpiStepTable(0x3360, table));
    r = setLevelDpi(p, 0, 12100, table);
    EXPECT_NE(r.message.find("12000 or 24000"), std::string::npos) << r.message;
}

TEST_F(DpiValue, StepsAndColoursStayWithinTheirRanges) {
    ASSERT_TRUE(BuildDpiStepTable(0x3325, table));
    EXPECT_EQ(setLevelStep(p, 0, 59, table).refusal, Refusal::OutOfRange);
    EXPECT_TRUE(setLevelStep(p, 0, 58, table).accepted());
    EXPECT_EQ(setLevelDpi(p, 0, 800, DpiStepTable{}).refusal, Refusal::UnknownSensor);
    ASSERT_TRUE(setLevelColour(p, 2, 0xFF123456).accepted());
    EXPECT_EQ(p.dpi.levelColors[2], 0x123456u) << "only red, green and blue are kept";
}

}  // namespace
}  // namespace vantor::edit
