/*
 * Checks that resetProfileDefaults overwrites every field of a profile with the factory defaults,
 * that the DPI codes follow the sensor table, that a factory reset keeps only the name, and the
 * rules by which text settings and storeFromWindow turn numbers into stored strings. Most tests
 * start from a RandomProfiles profile with a fixed seed, so a field the reset forgets keeps random
 * content and the comparison fails; a default-constructed profile could hide that. The test
 * language renders language entry n as "L<n>", which is why default names are checked as "L87",
 * "L100" and the like.
 */
#include <gtest/gtest.h>

#include "model/profile_defaults.h"
#include "model/profile_test_support.h"
#include "model/text_settings.h"
#include "model/window_settings.h"

namespace vantor {
namespace {

using test::RandomProfiles;
using test::testLanguage;

// Slot 2 picks language entry 85 + 2 = 87, so the name reads "L87".
TEST(ProfileDefaults, NewProfileTextSettingsAndName) {
    const LanguageTable language = testLanguage();
    RandomProfiles random(1);
    ProfileSettings p = random.profile();
    resetProfileDefaults(p, 2, language, 0x3335);

    EXPECT_EQ(textValue(p, TextSetting::ProfileName), u"L87");
    // values[i] belongs to keys[i]; the three GameFile rows default to empty strings.
    const char16_t* values[] = {u"",  u"",  u"",  u"6", u"5", u"1", u"2", u"0", u"2",
                                u"4", u"4", u"1", u"1", u"1", u"1", u"6", u"2", u"12"};
    const char16_t* keys[] = {u"GameFile0",
                              u"GameFile1",
                              u"GameFile2",
                              u"DoubleClickSpeed",
                              u"PointerSpeed",
                              u"AccelerationEnable",
                              u"ScrollWheelSpeed",
                              u"ScrollWheelPageEnable",
                              u"TiltSpeed",
                              u"Sensitivity_X",
                              u"Sensitivity_Y",
                              u"XYSynchronous",
                              u"X_DPI",
                              u"Y_DPI",
                              u"MoveLightingOnOffMode",
                              u"PowerDownTime",
                              u"LiftDetectionHeight",
                              u"KeyDebounce"};
    // Row 0 is always the profile name, so the 18 other rows are checked from index 1 onward.
    EXPECT_EQ(p.textSettings[0].key, u"ProfileName");
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(p.textSettings[i + 1].key, keys[i]) << "row " << i + 1;
        EXPECT_EQ(p.textSettings[i + 1].value, values[i]) << "row " << i + 1;
    }
    // Slot 7 lies outside entries 85-89, so the name is "Profile" followed by 7 + 1.
    ProfileSettings other;
    resetProfileDefaults(other, 7, language, 0x3335);
    EXPECT_EQ(textValue(other, TextSetting::ProfileName), u"Profile8");
    // Resetting the same profile again for slot 0 must replace the earlier "Profile8" with entry
    // 85.
    resetProfileDefaults(other, 0, language, 0x3335);
    EXPECT_EQ(textValue(other, TextSetting::ProfileName), u"L85");
}

TEST(ProfileDefaults, ButtonsPollingAndLighting) {
    const LanguageTable language = testLanguage();
    RandomProfiles random(2);
    ProfileSettings p = random.profile();
    resetProfileDefaults(p, 0, language, 0x3335);

    // These are entries 20, 21, 22, 23, 24, 42 and 33 of kDefaultButtonNameEntries, in button
    // order.
    const char16_t* names[] = {u"L20", u"L21", u"L22", u"L23", u"L24", u"L42", u"L33"};
    const KeyCode codes[] = {{0x10, 1, 0}, {0x10, 2, 0},    {0x10, 4, 0},   {0x10, 0x10, 0},
                             {0x10, 8, 0}, {0x40, 0x01, 0}, {0x60, 0x04, 0}};
    for (std::size_t b = 0; b < kButtonCount; ++b) {
        EXPECT_EQ(p.keys[b].name, names[b]) << "button " << b + 1;
        EXPECT_EQ(p.keys[b].code, codes[b]) << "button " << b + 1;
        // A reset empties every macro, whatever the random profile held.
        EXPECT_EQ(p.keys[b].macro, Macro{}) << "button " << b + 1;
    }
    // The default rate is the third entry of kPollingRates, stored under the name "500HZ".
    EXPECT_EQ(p.pollingRateName, u"500HZ");
    EXPECT_EQ(p.pollingRateValue, (std::array<std::uint8_t, 3>{2, 0, 0}));

    const auto& z1 = p.lighting1;
    EXPECT_EQ(z1.onOff, 1);
    EXPECT_EQ(z1.name, u"L100");
    EXPECT_EQ(z1.modeValue, (std::array<std::uint8_t, 3>{1, 0, 0}));
    for (std::size_t m = 0; m < kLightingModeCount; ++m) {
        EXPECT_EQ(z1.speed[m], 1) << "mode " << m;
        // Only mode 3 starts at brightness 3 and only mode 1 at direction 1; every other mode has
        // brightness 1 and direction 0.
        EXPECT_EQ(z1.brightness[m], m == 3 ? 3 : 1) << "mode " << m;
        EXPECT_EQ(z1.direction[m], m == 1 ? 1 : 0) << "mode " << m;
    }
    // Used colour slots per mode, with the mode's colours as red, green, blue.
    const std::vector<std::vector<Colour>> used = {
        {},
        {},
        {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF},
        {0xFF00FF},
        {},
        {},
        {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFA00FA, 0xFFFFFF, 0xFF46FA},
        {0x00FF00, 0x6A00FA},
        {},
        {}};
    // Slots past a mode's list in used must be both unselected and colour 0, so no colour from the
    // random profile survives the reset.
    for (std::size_t m = 0; m < kLightingModeCount; ++m) {
        for (std::size_t s = 0; s < kColourSlotCount; ++s) {
            const bool inUse = s < used[m].size();
            EXPECT_EQ(z1.colorSelected[m][s], inUse ? 1 : 0) << "mode " << m << " slot " << s;
            EXPECT_EQ(z1.fixedColor[m][s], inUse ? used[m][s] : 0u)
                << "mode " << m << " slot " << s;
        }
    }
    // Zone 2 shares name entry 100 with zone 1 but starts switched off.
    EXPECT_EQ(p.lighting2, (LightingZone2{0, u"L100", {1, 0, 0}, 0, 0, 0}));
}

TEST(ProfileDefaults, DpiDefaultsFollowTheSensor) {
    using Codes = std::array<std::uint16_t, kDpiLevelCount>;
    // Only these sensors have codes; levels 7 and 8 usually repeat a lower code.
    const std::vector<std::pair<SensorId, Codes>> table = {
        {0x3325, {6, 14, 30, 50, 54, 58, 58, 50}},   {0x3327, {8, 14, 22, 30, 48, 58, 58, 58}},
        {0x3335, {7, 15, 31, 63, 119, 159, 59, 59}}, {0x3360, {9, 15, 23, 31, 49, 59, 59, 59}},
        {0x3389, {9, 15, 23, 31, 49, 59, 59, 59}},   {0x3370, {23, 47, 95, 191, 289, 59, 59, 59}},
    };
    RandomProfiles random(3);
    // A new random profile per sensor, so codes left from the previous round cannot pass for the
    // sensor's own.
    for (const auto& [sensor, codes] : table) {
        ProfileSettings p = random.profile();
        applySensorDpiDefaults(p, sensor);
        EXPECT_EQ(p.dpi.levelCodes, codes) << "sensor " << sensor;
        EXPECT_EQ(p.dpi.onOffFlags, 0x3F);
        EXPECT_EQ(p.dpi.currentLevel, 1);
        // The first default colour is makeColour(255, 0, 0), expected here as 0x0000FF, so in
        // these literals red sits in the low byte.
        EXPECT_EQ(p.dpi.levelColors,
                  (std::array<Colour, 8>{0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0x00FFFF, 0xFFFF00,
                                         0xFFFFFF, 0xFFFFFF}));
        EXPECT_EQ(p.angleSnap, 0);
        EXPECT_EQ(p.liftDetection, 2);
    }
    // An unknown sensor keeps whatever codes the profile held; the rest resets.
    ProfileSettings p = random.profile();
    // 0x1234 is not in the table, so the codes held before must come through the reset unchanged
    // while the flags still reset to 0x3F.
    const Codes before = p.dpi.levelCodes;
    resetProfileDefaults(p, 1, testLanguage(), 0x1234);
    EXPECT_EQ(p.dpi.levelCodes, before);
    EXPECT_EQ(p.dpi.onOffFlags, 0x3F);
    EXPECT_FALSE(sensorDpiDefaults(0x1234));
}

// Resetting five different random profiles must give a result equal to resetting a fresh one, so
// no field may depend on what the profile held before.
TEST(ProfileDefaults, ResetLeavesNothingOfThePreviousProfile) {
    const LanguageTable language = testLanguage();
    ProfileSettings fresh;
    resetProfileDefaults(fresh, 4, language, 0x3360);
    RandomProfiles random(4);
    for (int i = 0; i < 5; ++i) {
        ProfileSettings p = random.profile();
        resetProfileDefaults(p, 4, language, 0x3360);
        EXPECT_EQ(p, fresh);
    }
}

// The expected profile is a plain reset with only the name set back, so every other field must
// match the defaults.
TEST(ProfileDefaults, FactoryResetKeepsTheName) {
    RandomProfiles random(5);
    ProfileSettings p = random.profile();
    setTextValue(p, TextSetting::ProfileName, u"Sniper");
    factoryResetProfile(p, 3, testLanguage(), 0x3335);
    ProfileSettings expected;
    resetProfileDefaults(expected, 3, testLanguage(), 0x3335);
    setTextValue(expected, TextSetting::ProfileName, u"Sniper");
    EXPECT_EQ(p, expected);
}

// Leading spaces are skipped and parsing stops at the first non-digit: "  12abc" gives 12 and
// "abc" gives 0.
TEST(TextSettings, ParseAndFormatRules) {
    ProfileSettings p;
    resetProfileDefaults(p, 0, testLanguage(), 0x3335);
    setTextValue(p, TextSetting::PowerDownTime, u"  12abc");
    EXPECT_EQ(textInt(p, TextSetting::PowerDownTime), 12);
    setTextValue(p, TextSetting::PowerDownTime, u"abc");
    EXPECT_EQ(textInt(p, TextSetting::PowerDownTime), 0);
    setTextInt(p, TextSetting::TiltSpeed, -7);
    EXPECT_EQ(textValue(p, TextSetting::TiltSpeed), u"-7");

    // Any non-zero value, negative included, is stored as "1".
    setAccelerationEnable(p, 5);
    EXPECT_EQ(textValue(p, TextSetting::AccelerationEnable), u"1");
    setAccelerationEnable(p, -5);
    EXPECT_EQ(textValue(p, TextSetting::AccelerationEnable), u"1");
    setAccelerationEnable(p, 0);
    EXPECT_EQ(textValue(p, TextSetting::AccelerationEnable), u"0");
    setScrollWheelPageEnable(p, -1);
    EXPECT_EQ(textValue(p, TextSetting::ScrollWheelPageEnable), u"1");
    // Unlike the page flag, the lighting mode flag stores "0" for -1 and "1" for 3.
    setMoveLightingOnOffMode(p, -1);
    EXPECT_EQ(textValue(p, TextSetting::MoveLightingOnOffMode), u"0");
    setMoveLightingOnOffMode(p, 3);
    EXPECT_EQ(textValue(p, TextSetting::MoveLightingOnOffMode), u"1");

    setLiftDetectionHeight(p, 1);
    EXPECT_EQ(liftDetectionHeightForDevice(p), 1);
    // A stored "7" reaches the device as 2.
    setTextValue(p, TextSetting::LiftDetectionHeight, u"7");
    EXPECT_EQ(liftDetectionHeightForDevice(p), 2);

    // A stored debounce of 12 puts the slider at position 6; below, position 4 is stored as "8".
    setTextValue(p, TextSetting::KeyDebounce, u"12");
    EXPECT_EQ(debounceSliderPosition(p), 6);
    // Options 0 and 6 are kept; 7 and -1 come back as 6.
    EXPECT_EQ(keptXDpiOption(6), 6);
    EXPECT_EQ(keptXDpiOption(0), 0);
    EXPECT_EQ(keptXDpiOption(7), 6);
    EXPECT_EQ(keptXDpiOption(-1), 6);
}

// Each control of the window is written into the profile, and some of them are first clamped or
// mapped, as the expectations show.
TEST(StoreFromWindow, WritesEveryControlWithItsRule) {
    ProfileSettings p;
    resetProfileDefaults(p, 0, testLanguage(), 0x3335);
    // Mode 6 chosen here makes the window's lighting speed, brightness and direction land in index
    // 6 of the per-mode arrays.
    p.lighting1.modeValue[0] = 6;
    WindowSettings w;
    w.xDpi = 3;
    w.scrollWheelPageEnable = 9;
    w.moveLightingOnOffMode = -2;
    w.powerDownTime = 10;
    w.scrollWheelSpeed = 3;
    w.tiltSpeed = 4;
    w.pointerSpeed = 8;
    w.doubleClickSpeed = 9;
    w.currentLevel = 2;
    w.levelEnabled = {true, false, true, false, false, false, false, true};
    w.lightingSpeed = 5;
    w.lightingBrightness = 4;
    w.lightingDirection = 1;
    w.accelerationEnable = 0;
    w.liftDetectionHeight = 3;
    w.debounceSliderPosition = 4;
    storeFromWindow(p, w);

    EXPECT_EQ(textValue(p, TextSetting::XDpi), u"3");
    EXPECT_EQ(textValue(p, TextSetting::ScrollWheelPageEnable), u"1");
    EXPECT_EQ(textValue(p, TextSetting::MoveLightingOnOffMode), u"0");
    EXPECT_EQ(textValue(p, TextSetting::PowerDownTime), u"10");
    EXPECT_EQ(textValue(p, TextSetting::ScrollWheelSpeed), u"3");
    EXPECT_EQ(textValue(p, TextSetting::TiltSpeed), u"4");
    EXPECT_EQ(textValue(p, TextSetting::PointerSpeed), u"8");
    EXPECT_EQ(textValue(p, TextSetting::DoubleClickSpeed), u"9");
    EXPECT_EQ(textValue(p, TextSetting::AccelerationEnable), u"0");
    // The window's lift height of 3 is stored as "2".
    EXPECT_EQ(textValue(p, TextSetting::LiftDetectionHeight), u"2");
    EXPECT_EQ(textValue(p, TextSetting::KeyDebounce), u"8");
    EXPECT_EQ(p.dpi.currentLevel, 2);
    // Enabled levels 1, 3 and 8 set bits 0, 2 and 7: 1 + 4 + 128 = 0x85.
    EXPECT_EQ(p.dpi.onOffFlags, 0x85);
    EXPECT_EQ(p.lighting1.speed[6], 5);
    EXPECT_EQ(p.lighting1.brightness[6], 4);
    EXPECT_EQ(p.lighting1.direction[6], 1);

    // With no slider position the debounce is stored as "12", the default, and the "8" written
    // above does not survive.
    w.debounceSliderPosition.reset();
    storeFromWindow(p, w);
    EXPECT_EQ(textValue(p, TextSetting::KeyDebounce), u"12");
}

TEST(StoreFromWindow, EachLightingModeKeepsItsOwnSettings) {
    ProfileSettings p;
    resetProfileDefaults(p, 0, testLanguage(), 0x3335);
    p.lighting1.modeValue[0] = 2;
    WindowSettings w;
    w.lightingSpeed = 3;
    w.lightingBrightness = 2;
    w.lightingDirection = 1;
    storeFromWindow(p, w);
    const LightingZone1 afterMode2 = p.lighting1;

    // Switching to mode 6 and storing again must write only index 6 and leave mode 2's speed,
    // brightness, direction and colours as they were.
    p.lighting1.modeValue[0] = 6;
    w.lightingSpeed = 9;
    w.lightingBrightness = 8;
    w.lightingDirection = 0;
    storeFromWindow(p, w);
    p.lighting1.modeValue[0] = 2;
    EXPECT_EQ(p.lighting1.speed[2], 3);
    EXPECT_EQ(p.lighting1.brightness[2], 2);
    EXPECT_EQ(p.lighting1.direction[2], 1);
    EXPECT_EQ(p.lighting1.colorSelected[2], afterMode2.colorSelected[2]);
    EXPECT_EQ(p.lighting1.fixedColor[2], afterMode2.fixedColor[2]);
    EXPECT_EQ(p.lighting1.speed[6], 9);

    // A mode index from a hand-edited file beyond the ten modes writes nowhere.
    p.lighting1.modeValue[0] = 0xC8;
    // Everything in zone 1 is compared, so a write through the out-of-range mode index at any
    // field shows up.
    const LightingZone1 before = p.lighting1;
    storeFromWindow(p, w);
    EXPECT_EQ(p.lighting1, before);
}

}  // namespace
}  // namespace vantor
