/*
 * Tests the lighting-page rules on a profile reset to defaults: each effect keeps its own values,
 * the menu refuses effects it leaves out, hidden settings are refused, and the colour rules keep
 * the selected, lit, shown colours an effect needs. A last test covers the performance setters'
 * ranges. Effects are switched through chooseEffect, since the setters read the current effect
 * from the profile's mode value.
 */
#include "edit/lighting_rules.h"

#include <gtest/gtest.h>

#include "device/setting_groups.h"
#include "edit/performance_rules.h"
#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"

namespace vantor::edit {
namespace {

class LightingRules : public ::testing::Test {
protected:
    LightingRules() { resetProfileDefaults(p, 0, language, kDefaultSensor); }
    // Fails the test when chooseEffect refuses the effect.
    void effect(int m) { ASSERT_TRUE(chooseEffect(p, m, language).accepted()); }

    LanguageTable language = vantor::test::testLanguage();
    ProfileSettings p;
};

TEST_F(LightingRules, EachEffectKeepsItsOwnValues) {
    effect(2);
    ASSERT_TRUE(setLightingColour(p, 4, makeColour(1, 2, 3)).accepted());
    ASSERT_TRUE(setLightingSpeed(p, 3).accepted());
    // The per-effect arrays are indexed by effect number, so the changes made under effect 1 go to
    // index 1 and leave index 2 as this snapshot holds it.
    const LightingZone1 inTwo = p.lighting1;
    effect(1);
    ASSERT_TRUE(setLightingSpeed(p, 0).accepted());
    ASSERT_TRUE(setLightingDirection(p, 0).accepted());
    effect(2);
    EXPECT_EQ(p.lighting1.fixedColor[2], inTwo.fixedColor[2]);
    EXPECT_EQ(p.lighting1.colorSelected[2], inTwo.colorSelected[2]);
    EXPECT_EQ(p.lighting1.speed[2], 3);
    // Effect 2 maps to language entry 101, since effects 1-9 take entries 100-108.
    EXPECT_EQ(p.lighting1.name, language[101]);
    EXPECT_EQ(p.lighting1.modeValue, (std::array<std::uint8_t, 3>{2, 0, 0}));
}

TEST_F(LightingRules, TheMenuOffersEffectsOneToSixNineAndZero) {
    effect(0);
    EXPECT_EQ(p.lighting1.name, language[109]);
    const ProfileSettings before = p;
    // Effect 7 exists but the menu leaves it out, and 10 is past effect 9; both are refused, and
    // the profile stays equal to the snapshot.
    EXPECT_EQ(chooseEffect(p, 7, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(chooseEffect(p, 10, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(p, before);
}

TEST_F(LightingRules, SettingsTheEffectDoesNotShowAreRefused) {
    effect(3);
    EXPECT_EQ(setLightingSpeed(p, 1).refusal, Refusal::NotForEffect);
    EXPECT_EQ(setLightingDirection(p, 1).refusal, Refusal::NotForEffect);
    // Effect 3 shows one colour slot, so slot 1 is outside it. Brightness steps run 0-3, so step 4
    // is out of range.
    EXPECT_EQ(setLightingColour(p, 1, 0).refusal, Refusal::OutOfRange) << "effect 3 has one colour";
    EXPECT_TRUE(setLightingBrightness(p, 3).accepted());
    EXPECT_EQ(setLightingBrightness(p, 4).refusal, Refusal::OutOfRange);
    effect(4);
    EXPECT_EQ(setLightingColour(p, 0, 0).refusal, Refusal::NotForEffect);
    EXPECT_EQ(setLightingBrightness(p, 0).refusal, Refusal::NotForEffect);
    // Speed steps run 0 to kLightingSpeedSteps - 1, so 5 is one past the last.
    EXPECT_EQ(setLightingSpeed(p, kLightingSpeedSteps).refusal, Refusal::OutOfRange);
}

TEST_F(LightingRules, TheUnselectRuleKeepsTheColoursAnEffectNeeds) {
    effect(6);  // slots 0-7 selected by default
    // Leaves slots 0 and 1 selected and slots 2-7 unselected: exactly the two that effect 6 keeps,
    // so slot 0 cannot go until slot 2 makes three.
    for (int slot = 0; slot < 5; ++slot)
        p.lighting1.colorSelected[6][static_cast<std::size_t>(slot)] = slot < 2;
    p.lighting1.colorSelected[6][5] = p.lighting1.colorSelected[6][6] = 0;
    p.lighting1.colorSelected[6][7] = 0;
    const ProfileSettings two = p;
    EXPECT_EQ(setColourSelected(p, 0, false).refusal, Refusal::LastSelectedColour);
    EXPECT_EQ(p, two);
    ASSERT_TRUE(setColourSelected(p, 2, true).accepted());
    EXPECT_TRUE(setColourSelected(p, 0, false).accepted()) << "three selected: one may go";

    effect(3);
    EXPECT_EQ(setColourSelected(p, 0, false).refusal, Refusal::LastSelectedColour);

    // Writing byte 0 directly bypasses chooseEffect, and the rules follow the effect found there.
    // Effect 7 keeps one colour, so slot 0 may go, and slot 1, then the last, is refused.
    p.lighting1.modeValue[0] = 7;  // not in the menu, but a file may hold it
    ASSERT_TRUE(setColourSelected(p, 0, false).accepted());
    EXPECT_EQ(setColourSelected(p, 1, false).refusal, Refusal::LastSelectedColour);

    effect(2);
    // Effect 2 keeps one colour, so slots 0-5 may go, which leaves slot 6 as the last.
    for (int slot = 0; slot < 6; ++slot)
        ASSERT_TRUE(setColourSelected(p, slot, false).accepted()) << slot;
    EXPECT_EQ(setColourSelected(p, 6, false).refusal, Refusal::LastSelectedColour);
    EXPECT_TRUE(setColourSelected(p, 6, true).accepted()) << "selecting is always allowed";
}

// Only what the page shows and the mouse lights counts: the hidden
// multi-colour slots selected by default, and black colours, which the
// breathing block leaves out.
TEST_F(LightingRules, TheColoursKeptAreOnesTheUserSeesAndTheMouseLights) {
    effect(6);  // slots 0-7 selected by default, 5-7 not shown
    ASSERT_EQ(effectControls(6).colourSlots, 5);
    // Leaves slots 3 and 4 as the two shown selected colours. Hidden slots 5-7 stay selected but
    // do not count.
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(setColourSelected(p, slot, false).accepted()) << slot;
    const ProfileSettings twoShown = p;
    EXPECT_EQ(setColourSelected(p, 3, false).refusal, Refusal::LastSelectedColour)
        << "two shown colours stay, whatever the hidden slots hold";
    EXPECT_EQ(setLightingColour(p, 4, 0).refusal, Refusal::LastSelectedColour)
        << "black would leave one colour to see";
    EXPECT_EQ(p, twoShown);
    ASSERT_TRUE(setLightingColour(p, 0, 0).accepted()) << "an unselected slot may be black";
    ASSERT_TRUE(setColourSelected(p, 0, true).accepted());
    // Slot 0 is selected again but black, so slots 3 and 4 are still the only lit ones.
    EXPECT_EQ(setColourSelected(p, 3, false).refusal, Refusal::LastSelectedColour)
        << "a selected black colour is not one the user sees";
    EXPECT_TRUE(setColourSelected(p, 0, false).accepted()) << "a black one may go";

    effect(2);
    for (int slot = 1; slot < 7; ++slot)
        ASSERT_TRUE(setLightingColour(p, slot, 0).accepted()) << slot;
    const ProfileSettings oneLit = p;
    EXPECT_EQ(setColourSelected(p, 0, false).refusal, Refusal::LastSelectedColour);
    EXPECT_EQ(setLightingColour(p, 0, 0).refusal, Refusal::LastSelectedColour);
    EXPECT_EQ(p, oneLit);
    EXPECT_TRUE(setColourSelected(p, 6, false).accepted()) << "black ones may be unselected";
    EXPECT_TRUE(setLightingColour(p, 0, makeColour(0, 0, 9)).accepted());
    // The mouse is sent the one colour left.
    const LightingArea area = buildLightingArea(p.lighting1);
    EXPECT_EQ(area[0], 6) << "length: effect, level, count, one colour";
    // The count is 1 because only slot 0 is selected and lit; area[6] is 9, the last component of
    // makeColour(0, 0, 9).
    EXPECT_EQ(area[3], 1);
    EXPECT_EQ(area[6], 9);
}

TEST_F(LightingRules, PerformanceValuesStayWithinTheirRanges) {
    ASSERT_TRUE(setPollingRate(p, 1).pending.settings);
    EXPECT_EQ(p.pollingRateName, u"250HZ");
    EXPECT_EQ(p.pollingRateValue, (std::array<std::uint8_t, 3>{1, 0, 0}));
    ASSERT_TRUE(setSleepTime(p, 10).pending.power);
    ASSERT_TRUE(setDebounce(p, 20).pending.settings);
    EXPECT_EQ(textInt(p, TextSetting::KeyDebounce), 20);
    const ProfileSettings before = p;
    // Each value lies just outside its range: rate index 4 is past 0-3, sleep 2 and 11 are outside
    // 3-10, debounce 13 is odd and 256 is past 254, and lift-off 3 is neither 1 nor 2.
    EXPECT_FALSE(setPollingRate(p, 4).accepted());
    EXPECT_FALSE(setSleepTime(p, 2).accepted());
    EXPECT_FALSE(setSleepTime(p, 11).accepted());
    EXPECT_FALSE(setDebounce(p, 13).accepted());
    EXPECT_FALSE(setDebounce(p, 256).accepted());
    EXPECT_FALSE(setLiftOff(p, 3).accepted());
    EXPECT_EQ(p, before);
}

}  // namespace
}  // namespace vantor::edit
