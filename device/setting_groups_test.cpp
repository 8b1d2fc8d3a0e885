/*
 * Checks each setting-group builder against byte sequences written out by hand, starting from the
 * default test profile or small edits to it. The DPI tests build their own step table and compare
 * whole payloads or their leading bytes through `head`. The lighting tests start from zoneInMode,
 * which puts speed and brightness at 1 in every mode, so the level byte is 0x22 unless a test
 * changes it. Each test builds its own inputs and shares no state.
 */
#include "device/setting_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/testing/test_profile.h"

namespace vantor {
namespace {

using test::makeProfile;
using test::setText;
using Bytes = std::vector<std::uint8_t>;

// Copies the first n bytes of an array into a vector so whole prefixes compare in one assertion. n
// must not exceed N.
template <std::size_t N>
Bytes head(const std::array<std::uint8_t, N>& a, std::size_t n) {
    return Bytes(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(SettingGroups, DpiPayloadOfTheDefaultLevels) {
    DpiStepTable table;
    BuildDpiStepTable(0x3335, table);
    const ProfileSettings p = makeProfile();
    const DpiLevelsPayload payload = buildDpiLevelsPayload(p.dpi, table);
    // 0x26 is (level 1 + 1) << 4 with popcount(0x3F) = 6. Then come six register codes, low byte
    // first, and four zero bytes.
    const Bytes expected = {0x26, 0x3F, 0x07, 0x00, 0x0F, 0x00, 0x1F, 0x00, 0x3F,
                            0x00, 0x77, 0x00, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(payload.begin(), payload.end()), expected);
}

TEST(SettingGroups, DpiLevelByteCountsEveryEnabledBitAndUsesTheSensorsCodes) {
    DpiStepTable table;
    BuildDpiStepTable(0x3325, table);  // register code = step + 1
    DpiSettings dpi;
    dpi.onOffFlags = 0xFF;
    dpi.currentLevel = 7;
    dpi.levelCodes = {6, 58, 300, 0, 1, 2, 3, 4};
    const DpiLevelsPayload payload = buildDpiLevelsPayload(dpi, table);
    // Level 7 becomes 8 in the high nibble, and all eight enabled bits give 8 in the low nibble.
    EXPECT_EQ(payload[0], 0x88);
    // Steps 6 and 58 give 7 and 59. Step 300 lies past the table, so it also gives 59.
    EXPECT_EQ(head(payload, 8), (Bytes{0x88, 0xFF, 7, 0, 59, 0, 59, 0}))
        << "a step past the table takes the last step";
    // Byte 14 follows the six two-byte codes (2 + 12 = 14).
    EXPECT_EQ(payload[14], 0) << "levels 7 and 8 are not sent";
    // A 16-bit register code goes low byte first.
    BuildDpiStepTable(0x3370, table);
    dpi.levelCodes[0] = 289;
    // Step 289 of this table gives register code 0x0121.
    EXPECT_EQ(head(buildDpiLevelsPayload(dpi, table), 4), (Bytes{0x88, 0xFF, 0x21, 0x01}));
}

TEST(SettingGroups, ColoursGoRedGreenBlue) {
    ProfileSettings p = makeProfile();
    p.dpi.levelColors[0] = makeColour(0x11, 0x22, 0x33);
    const DpiColoursPayload c = buildDpiColoursPayload(p.dpi);
    // Level 1's default colour follows level 0's three bytes.
    EXPECT_EQ(head(c, 6), (Bytes{0x11, 0x22, 0x33, 0x00, 0xFF, 0x00}));
    // Byte 23 is the last byte of the eighth colour.
    EXPECT_EQ(c[23], 0xFF);
}

TEST(SettingGroups, SingleByteSettings) {
    ProfileSettings p = makeProfile();
    // Index 9 is outside 0-3, so it is sent as the fastest rate, 1 ms.
    const std::pair<int, int> polling[] = {{0, 8}, {1, 4}, {2, 2}, {3, 1}, {9, 1}};
    for (auto [index, interval] : polling) {
        p.pollingRateValue[0] = static_cast<std::uint8_t>(index);
        EXPECT_EQ(buildPollingByte(p), interval) << "rate index " << index;
    }
    const std::pair<int, int> lift[] = {{0, 2}, {1, 1}, {2, 2}, {3, 2}};
    for (auto [value, sent] : lift) {
        setText(p, test::kRowLiftDetection, value);
        EXPECT_EQ(buildLiftOffByte(p), sent) << "LiftDetectionHeight " << value;
    }
    setText(p, test::kRowKeyDebounce, 300);
    EXPECT_EQ(buildDebounceByte(p), 300 & 0xFF);
    setText(p, test::kRowPowerDownTime, 10);
    setText(p, test::kRowMoveLighting, 0);
    EXPECT_EQ(buildPowerPayload(p), (PowerPayload{10, 0}));
}

TEST(SettingGroups, KeyBytesSwapDeviceButtonsThreeAndFour) {
    ProfileSettings p = makeProfile();
    for (int k = 0; k < kButtonCount; ++k)
        p.keys[static_cast<std::size_t>(k)].code = {0x70, static_cast<std::uint8_t>(k), 0xA0};
    const KeyBytes b = buildKeyBytes(p);
    const int expectedKey[] = {0, 1, 2, 4, 3, 5, 6};
    for (int j = 0; j < kButtonCount; ++j) {
        EXPECT_EQ(b[static_cast<std::size_t>(3 * j)], 0x70);
        EXPECT_EQ(b[static_cast<std::size_t>(3 * j + 1)], expectedKey[j]) << "device button " << j;
        EXPECT_EQ(b[static_cast<std::size_t>(3 * j + 2)], 0xA0);
    }
}

LightingZone1 zoneInMode(int mode) {
    LightingZone1 z = makeProfile().lighting1;
    z.modeValue[0] = static_cast<std::uint8_t>(mode);
    // Speed and brightness 1 send as 2 in each nibble, giving 0x22.
    z.speed.fill(1);
    z.brightness.fill(1);
    return z;
}

TEST(SettingGroups, LightingModeTwoLeavesOutBlackAndUnselectedSlots) {
    LightingZone1 z = zoneInMode(2);
    for (int k = 0; k < 7; ++k) {
        z.colorSelected[2][static_cast<std::size_t>(k)] = 1;
        z.fixedColor[2][static_cast<std::size_t>(k)] =
            makeColour(static_cast<std::uint8_t>(k + 1), 0, 0);
    }
    // Slot 4 is black, so it is left out. Six colours remain, giving L = 3 + 18 = 21, a count of 6
    // and a level byte of 0x43 from brightness 3 and speed 2.
    z.fixedColor[2][4] = 0;     // black
    z.colorSelected[2][7] = 1;  // slot 7 is never used by mode 2
    z.fixedColor[2][7] = makeColour(9, 9, 9);
    z.speed[2] = 2;
    z.brightness[2] = 3;
    const LightingArea a = buildLightingArea(z);
    EXPECT_EQ(a[0], 21) << "L = 3n + 3";
    EXPECT_EQ(head(a, 4), (Bytes{21, 2, 0x43, 6}));
    EXPECT_EQ(Bytes(a.begin() + 4, a.begin() + 22),
              (Bytes{1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 6, 0, 0, 7, 0, 0}));
    EXPECT_EQ(a[22], 0) << "padding";

    z.colorSelected[2].fill(0);
    // With nothing selected, only the mode, level and count bytes remain: L = 3 and n = 0.
    EXPECT_EQ(head(buildLightingArea(z), 4), (Bytes{3, 2, 0x43, 0})) << "no colours: n = 0";
}

TEST(SettingGroups, LightingBlockOfEachMode) {
    for (int m : {0, 4, 5, 8, 9}) {
        LightingZone1 z = zoneInMode(m);
        z.speed[static_cast<std::size_t>(m)] = 15;  // (s + 1) & 0x0F wraps to 0
        // Brightness 0 sends 1 in the high nibble, giving 0x10.
        z.brightness[static_cast<std::size_t>(m)] = 0;
        EXPECT_EQ(head(buildLightingArea(z), 4), (Bytes{2, static_cast<std::uint8_t>(m), 0x10, 0}))
            << "mode " << m;
    }
    LightingZone1 z = zoneInMode(1);
    z.direction[1] = 1;
    // L = 3: the mode, level and direction bytes.
    EXPECT_EQ(head(buildLightingArea(z), 5), (Bytes{3, 1, 0x22, 1, 0}));

    z = zoneInMode(3);
    z.colorSelected[3][0] = 0;  // used whether selected or not
    z.fixedColor[3][0] = makeColour(0xAA, 0xBB, 0xCC);
    // L = 5: the mode, level and one colour.
    EXPECT_EQ(head(buildLightingArea(z), 7), (Bytes{5, 3, 0x22, 0xAA, 0xBB, 0xCC, 0}));

    z = zoneInMode(6);
    for (int k = 0; k < 7; ++k)
        z.fixedColor[6][static_cast<std::size_t>(k)] =
            makeColour(0x10, 0x20, static_cast<std::uint8_t>(k));
    z.colorSelected[6] = {1, 0, 1, 1, 1, 1, 1, 1, 0, 0};
    LightingArea a = buildLightingArea(z);
    // Place 1 is unselected, so its three bytes stay 0 while the other places keep their offsets.
    // L is the block maximum, 23.
    EXPECT_EQ(head(a, 9), (Bytes{23, 6, 0x22, 0x10, 0x20, 0, 0, 0, 0})) << "place 1 unselected";
    // Place 6 fills bytes 21-23, and byte 24 is padding.
    EXPECT_EQ(Bytes(a.begin() + 21, a.end()), (Bytes{0x10, 0x20, 6, 0})) << "place 6 fixed";

    z = zoneInMode(7);
    z.colorSelected[7] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    z.fixedColor[7][0] = makeColour(0x50, 0x60, 0x70);
    z.fixedColor[7][1] = makeColour(0x80, 0x90, 0xA0);
    // Place 2 is selected, but mode 7 sends only places 0 and 1, so its colour never appears.
    z.fixedColor[7][2] = makeColour(1, 1, 1);  // places 2-6 stay 0
    a = buildLightingArea(z);
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 10),
              (Bytes{23, 7, 0x22, 0x00, 0x60, 0x70, 0x80, 0x90, 0xA0, 0}))
        << "colour 0's red is blanked";
    // From byte 9 on, everything is zero.
    EXPECT_EQ(Bytes(a.begin() + 9, a.end()), Bytes(16, 0));
}

TEST(SettingGroups, LightingModeOutsideTheTablesIsSentAsModeZero) {
    // Mode 200 is sent as mode 0, using slot 0's speed and brightness.
    LightingZone1 z = zoneInMode(200);
    z.speed[0] = 1;
    z.brightness[0] = 1;
    EXPECT_EQ(head(buildLightingArea(z), 3), (Bytes{2, 0, 0x22}));
}

}  // namespace
}  // namespace vantor
