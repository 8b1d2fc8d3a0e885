/*
 * Tests applySettingCommand and decodeLightingBlock. One test applies a valid payload for each
 * setting command and checks the field it lands in. One runs a table of malformed payloads and
 * checks both the violation and that the settings equal a copy taken before. One decodes a block
 * from each lighting mode family.
 */
#include "sim/command_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/lighting_block.h"

namespace vantor::sim {
namespace {

// Takes a vector so tests can pass brace lists; it converts to the span the decoder takes.
std::optional<Violation> apply(std::uint8_t command, std::vector<std::uint8_t> payload,
                               MouseSettings& s) {
    return applySettingCommand(command, payload, s);
}

TEST(CommandDecoder, EachSettingCommandLandsInItsField) {
    // Starts from factory settings, so the untouched-neighbour check has known values.
    MouseSettings s = factorySettings(0x35);

    EXPECT_FALSE(apply(0x04, {3, 0x70, 0x01, 0x06}, s));
    EXPECT_EQ(s.keys[3], (KeyCode{0x70, 0x01, 0x06}));
    // Confirms only the indexed button changed.
    EXPECT_EQ(s.keys[4], (KeyCode{0x10, 0x10, 0x00})) << "neighbour untouched";

    // Levels 1-6 on, current level 2 of 6, sensor codes 7 15 31 63 119 159.
    EXPECT_FALSE(
        apply(0x05, {0x26, 0x3F, 7, 0, 15, 0, 31, 0, 63, 0, 119, 0, 0x9F, 0x00, 0, 0, 0, 0}, s));
    // 0x26 is level 2 of 6; the bytes 0x9F 0x00 decode to 159.
    EXPECT_EQ(s.dpi.currentLevel, 2);
    EXPECT_EQ(s.dpi.enabledMask, 0x3F);
    EXPECT_EQ(s.dpi.registers, (std::array<std::uint16_t, 6>{7, 15, 31, 63, 119, 159}));
    // Register codes are little-endian 16-bit.
    EXPECT_FALSE(
        apply(0x05, {0x12, 0x41, 0x21, 0x01, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0}, s));
    EXPECT_EQ(s.dpi.registers[0], 0x0121);
    EXPECT_EQ(s.dpi.currentLevel, 1);

    std::vector<std::uint8_t> colours;
    for (std::uint8_t i = 0; i < 8; ++i)
        colours.insert(colours.end(), {i, static_cast<std::uint8_t>(0x10 + i), 0xFF});
    EXPECT_FALSE(apply(0x06, colours, s));
    EXPECT_EQ(s.dpiColours[0], makeColour(0, 0x10, 0xFF));
    EXPECT_EQ(s.dpiColours[7], makeColour(7, 0x17, 0xFF));

    // 8 ms is the 125 Hz interval.
    EXPECT_FALSE(apply(0x07, {8}, s));
    EXPECT_EQ(s.pollingIntervalMs, 8);
    EXPECT_FALSE(apply(0x09, {1, 0}, s));
    EXPECT_EQ(s.liftOff, 1);
    EXPECT_FALSE(apply(0x0A, {20}, s));
    EXPECT_EQ(s.debounceMs, 20);
    EXPECT_FALSE(apply(0x0B, {3, 0}, s));
    EXPECT_EQ(s.sleepTime, 3);
    EXPECT_EQ(s.moveLighting, 0);
}

TEST(CommandDecoder, RefusedPayloadsLeaveTheSettingsAlone) {
    struct Case {
        std::uint8_t command;
        std::vector<std::uint8_t> payload;
        Violation expected;
    };
    const std::vector<std::uint8_t> dpiOk{0x26, 0x3F, 7, 0,   15, 0, 31, 0, 63,
                                          0,    119,  0, 159, 0,  0, 0,  0, 0};
    // Copies the valid payload and changes one byte, so each case fails for a single reason.
    auto dpi = [&](std::size_t at, std::uint8_t value) {
        auto p = dpiOk;
        p[at] = value;
        return p;
    };
    // The dpi case at byte 17 sets the last tail byte. The 21-byte colour payload holds only seven
    // colours. The mode-2 lighting case declares two colours but carries one.
    const std::vector<Case> cases{
        {0x04, {7, 0x10, 0x01, 0}, Violation::BadPayload},  // no device button 7
        {0x04, {0, 0x10, 0x01}, Violation::BadLength},
        {0x05, std::vector<std::uint8_t>(dpiOk.begin(), dpiOk.end() - 1), Violation::BadLength},
        {0x05, dpi(0, 0x25), Violation::BadPayload},   // says 5 levels, mask has 6
        {0x05, dpi(0, 0x76), Violation::BadPayload},   // level 7 of 6
        {0x05, dpi(0, 0x06), Violation::BadPayload},   // level 0
        {0x05, dpi(1, 0x00), Violation::BadPayload},   // nothing enabled
        {0x05, dpi(17, 0x01), Violation::BadPayload},  // tail must be zero
        {0x06, std::vector<std::uint8_t>(21, 0), Violation::BadLength},  // seven colours
        {0x07, {3}, Violation::BadPayload},
        {0x07, {1, 0}, Violation::BadLength},
        {0x09, {0, 0}, Violation::BadPayload},
        {0x09, {2, 1}, Violation::BadPayload},
        {0x0A, {}, Violation::BadLength},
        {0x0B, {6}, Violation::BadLength},
        {0x08, {10, 0x22}, Violation::BadPayload},            // no mode 10
        {0x08, {0, 0x22, 0}, Violation::BadLength},           // mode 0 is two bytes
        {0x08, {1, 0x22}, Violation::BadLength},              // mode 1 carries its direction
        {0x08, {2, 0x22, 2, 1, 2, 3}, Violation::BadLength},  // says two colours, has one
        {0x08, {2, 0x22}, Violation::BadLength},
        {0x08, {}, Violation::BadLength},
    };
    for (const Case& c : cases) {
        // Fresh settings per case, plus a copy, so a partial write before the refusal would show
        // as a mismatch.
        MouseSettings s = factorySettings(0x35);
        const MouseSettings before = s;
        EXPECT_EQ(apply(c.command, c.payload, s), c.expected)
            << "command " << int(c.command) << ", " << c.payload.size() << " bytes";
        EXPECT_EQ(s, before) << "command " << int(c.command);
    }
}

TEST(LightingBlock, EachModeFamilyDecodes) {
    LightingState l;
    // A mode-5 block is just the mode and level bytes, with no colours.
    ASSERT_FALSE(decodeLightingBlock(std::vector<std::uint8_t>{5, 0x34}, l));
    EXPECT_EQ(l.mode, 5);
    EXPECT_EQ(l.levelByte, 0x34);
    EXPECT_TRUE(l.colours.empty());

    // Mode 1 carries a third byte, the direction.
    ASSERT_FALSE(decodeLightingBlock(std::vector<std::uint8_t>{1, 0x22, 1}, l));
    EXPECT_EQ(l.direction, 1);

    // Mode 2 with all seven colours is 24 bytes long.
    std::vector<std::uint8_t> seven{2, 0x22, 7};
    for (std::uint8_t k = 0; k < 7; ++k)
        seven.insert(seven.end(), {k, 0, 0xFF});
    // Mode 2 has a colour count, then three bytes per colour: 3 + 7×3 = 24 bytes. The raw bytes
    // are kept in l.block.
    ASSERT_FALSE(decodeLightingBlock(seven, l));
    ASSERT_EQ(l.colours.size(), 7u);
    EXPECT_EQ(l.colours[6], makeColour(6, 0, 0xFF));
    EXPECT_EQ(l.block, seven);

    // Mode 3 carries one colour after the mode and level bytes.
    ASSERT_FALSE(decodeLightingBlock(std::vector<std::uint8_t>{3, 0x42, 0xFF, 0, 0xFF}, l));
    EXPECT_EQ(l.colours, (std::vector<Colour>{makeColour(0xFF, 0, 0xFF)}));

    // Modes 6 and 7: seven places at fixed positions, unused ones black.
    std::vector<std::uint8_t> places(23, 0);
    places[0] = 7;
    places[1] = 0x22;
    // Place k sits at byte 2 + 3k, so place 1 is bytes 5-7, and seven places fill 23 bytes.
    places[5] = 0xFA;  // place 1 = (FA 00 6A)
    places[7] = 0x6A;
    ASSERT_FALSE(decodeLightingBlock(places, l));
    ASSERT_EQ(l.colours.size(), 7u);
    // Place 0 was left zero, which decodes as black, 0.
    EXPECT_EQ(l.colours[0], 0u);
    EXPECT_EQ(l.colours[1], makeColour(0xFA, 0, 0x6A));
}

}  // namespace
}  // namespace vantor::sim
