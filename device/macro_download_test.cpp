/*
 * Checks the macro download code against exact bytes: how each kind of action and its delay packs
 * into groups, and how action and command counts are clamped. It also checks the image header, its
 * split into 0x0E frames, and the slot numbering of macro buttons. The helpers build raw 4-byte
 * actions and read back one group, and the fixture gives the button tests a language table and a
 * profile.
 */
#include "device/macro_download.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/testing/test_profile.h"

namespace vantor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte 1 is 0x80 for a release, and packGroup keeps it as the group's top bit.
MacroAction key(std::uint8_t vk, bool release = false) {
    return {{vk, static_cast<std::uint8_t>(release ? 0x80 : 0x00), 0, 0}};
}
// Opcode 3, with the milliseconds as a 24-bit big-endian number in bytes 1-3.
MacroAction delay(std::uint32_t ms) {
    return {{0x03, static_cast<std::uint8_t>(ms >> 16), static_cast<std::uint8_t>(ms >> 8),
             static_cast<std::uint8_t>(ms)}};
}
// The signed amount sits in byte 3, which packGroup copies as the movement or wheel value.
MacroAction move(std::uint8_t code, std::int8_t amount) {
    return {{code, 0, 0, static_cast<std::uint8_t>(amount)}};
}
Bytes group(const PackedMacro& p, int i) {
    const auto at = p.groups.begin() + 3 * i;
    return Bytes(at, at + 3);
}

TEST(MacroPacking, GroupsByKindWithTheFollowingDelay) {
    Macro m(u"m");
    m.appendAction(key(0x41));  // A press, then 5000 ms: capped
    m.appendAction(delay(5000));
    m.appendAction(key(0x41, true));  // A release, 300 ms
    m.appendAction(delay(300));
    m.appendAction(key(0xA0));        // left Shift -> usage 0xE1, modifier bit 1
    m.appendAction(key(0xE1, true));  // right mouse button release -> 0xF1
    m.appendAction(move(0xE5, -3));   // pointer left 3
    m.appendAction(move(0xE6, 4));
    m.appendAction(move(0xE7, -1));   // wheel up
    m.appendAction(delay(0x123456));  // big-endian 24 bits, capped
    const PackedMacro p = packMacro(m);
    // Ten actions, three of them delays, leave seven groups, because each delay rides on the
    // action before it.
    ASSERT_EQ(p.commandCount, 7);
    EXPECT_EQ(group(p, 0), (Bytes{0x3F, 0xFF, 0x04}));
    // 300 ms is 0x12C, so byte 0 is 0x01 | release 0x80 | key kind 0x30 = 0xB1, and byte 1 is
    // 0x2C.
    EXPECT_EQ(group(p, 1), (Bytes{0xB1, 0x2C, 0x04}));
    EXPECT_EQ(group(p, 2), (Bytes{0x20, 0x00, 0x02}));
    EXPECT_EQ(group(p, 3), (Bytes{0x90, 0x00, 0x02}));
    EXPECT_EQ(group(p, 4), (Bytes{0x40, 0x00, 0xFD}));
    EXPECT_EQ(group(p, 5), (Bytes{0x50, 0x00, 0x04}));
    // The wheel's -1 is 0xFF, and the capped 0xFFF delay fills 0x0F and 0xFF.
    EXPECT_EQ(group(p, 6), (Bytes{0x6F, 0xFF, 0xFF}));
}

TEST(MacroPacking, LeadingDelayIsDroppedAndOnlyOpcodeThreeIsADelay) {
    Macro m(u"m");
    m.appendAction(delay(100));
    m.appendAction(key(0x31));
    m.appendAction({{0x04, 0x00, 0x00, 0x10}});  // shown as a delay, packed as a key
    const PackedMacro p = packMacro(m);
    // The leading delay has no action before it and is skipped, while opcode 4 still counts as an
    // action.
    ASSERT_EQ(p.commandCount, 2);
    EXPECT_EQ(group(p, 0), (Bytes{0x30, 0x00, 0x1E}));
    EXPECT_EQ(group(p, 1), (Bytes{0x30, 0x00, 0x00})) << "virtual key 4 has no usage";
}

TEST(MacroPacking, ActionCountFromAFileIsClampedAndCommandsStopAt168) {
    Macro m(u"m");
    for (auto& a : m.actions)
        a = key(0x41);
    m.actionCount = 100000;  // a damaged file
    const PackedMacro p = packMacro(m);
    // Every action is a key with no delay, so the 168-group limit alone stops packing.
    EXPECT_EQ(p.commandCount, 168);
    const MacroImage image = buildMacroImage(0, m);
    EXPECT_EQ(image[3], 168);
    // The last group ends at image byte 4 + 504 - 1 = 507, which holds A's device code 0x04.
    EXPECT_EQ(image[4 + 3 * 167 + 2], 0x04);
    EXPECT_EQ(image[4 + 3 * 168], 0) << "nothing past the last group";

    m.actionCount = -5;
    EXPECT_EQ(packMacro(m).commandCount, 0);
    m.actionCount = 2;
    m.actions[1] = delay(7);
    EXPECT_EQ(packMacro(m).commandCount, 1) << "a delay past the count is not read";
    m.actions[2] = delay(9);
    // actions[1] lies inside the count of 2 and gives the key its 7 ms; actions[2] is never read.
    EXPECT_EQ(group(packMacro(m), 0), (Bytes{0x30, 0x07, 0x04}));
}

TEST(MacroImage, HeaderGroupsAndPackets) {
    Macro m(u"m");
    for (int i = 0; i < 10; ++i)
        m.appendAction(key(static_cast<std::uint8_t>(0x41 + i)));
    const MacroImage image = buildMacroImage(2, m);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 7),
              (Bytes{0x09, 0x90, 3, 10, 0x30, 0x00, 0x04}));

    const std::vector<FeatureReport> packets = buildMacroPackets(image);
    ASSERT_EQ(packets.size(), 2u);
    const FeatureReport& first = packets[0];
    // Report 0x0C, marker 1, command 0x0E, reserved and sequence bytes 0, packet 0 of 2, length
    // 26, slot 3.
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 8),
              (Bytes{0x0C, 0x01, 0x0E, 0x00, 0x00, 0x02, 26, 3}));
    EXPECT_TRUE(std::equal(first.begin() + 8, first.end(), image.begin() + 4));
    const FeatureReport& second = packets[1];
    EXPECT_EQ(second[5], 0x12);
    EXPECT_EQ(second[6], 6) << "5 remaining bytes + the slot byte";
    EXPECT_EQ(second[7], 3);
    EXPECT_TRUE(std::equal(second.begin() + 8, second.end(), image.begin() + 29));
}

TEST(MacroImage, EmptyMacroIsOnePacketAndTheLongestStaysInsideTheImage) {
    const std::vector<FeatureReport> empty = buildMacroPackets(buildMacroImage(0, Macro(u"e")));
    ASSERT_EQ(empty.size(), 1u);
    // No groups still make one packet, and its length byte counts only the slot byte.
    EXPECT_EQ(empty[0][5], 0x01);
    EXPECT_EQ(empty[0][6], 1);

    Macro m(u"long");
    for (int i = 0; i < 168; ++i)
        m.appendAction(key(0x42));
    MacroImage image = buildMacroImage(6, m);
    const std::vector<FeatureReport> packets = buildMacroPackets(image);
    ASSERT_EQ(packets.size(), 21u);  // 504 bytes
    // Packet 15 is 0xF0 | (21 & 0x0F) = 0xF5, while packet 16's index 0x10 has no room in the
    // nibble.
    EXPECT_EQ(packets[15][5], 0xF5);
    EXPECT_EQ(packets[16][5], 0x05) << "packet index nibble wraps past 15";
    const FeatureReport& last = packets[20];
    // 504 - 20 * 25 = 4 group bytes remain, plus the slot byte.
    EXPECT_EQ(last[6], 5);
    // Image bytes 504-507 end the last group; 508-511 are zero, and nothing
    // past byte 511 is read.
    EXPECT_EQ(Bytes(last.begin() + 8, last.begin() + 12), (Bytes{0x05, 0x30, 0x00, 0x05}));
    EXPECT_EQ(Bytes(last.begin() + 12, last.end()), Bytes(21, 0));
}

// Entry 190 holds the prefix that assign() puts before each name, and entry 34 the name an
// unmatched button gets. a and b differ in their loop settings.
struct MacroButtons : ::testing::Test {
    void SetUp() override {
        language.set(190, u"Macro:");
        language.set(34, u"None");
        a.loopType = 2;
        a.loopCount = 5;
        b.loopType = 1;
        b.loopCount = 9;
        profile = test::makeProfile();
    }
    void assign(int button, const std::u16string& name) {
        KeyAssignment& k = profile.keys[static_cast<std::size_t>(button)];
        k.name = u"Macro:" + name;
        k.code = {0x90, 0, 0};
        k.macro.name = name;
    }
    LanguageTable language;
    Macro a{u"alpha"}, b{u"beta"}, c{u"gamma"};
    ProfileSettings profile;
};

TEST_F(MacroButtons, DistinctMacrosGetSlotsInButtonOrder) {
    assign(1, u"beta");
    assign(3, u"alpha");
    assign(5, u"beta");
    const DeviceMacroList list = {&a, &b, &c};
    EXPECT_TRUE(HasMacroAssignment(profile));
    const MacroSlots slots = AssignMacroSlots(profile, list, language);
    // beta is reached first, at button 1, and takes slot 0; alpha takes slot 1, and unused gamma
    // stays -1.
    EXPECT_EQ(slots, (MacroSlots{1, 0, -1}));
    EXPECT_EQ(profile.keys[1].code, (KeyCode{0x90, 0x11, 0x00}));
    EXPECT_EQ(profile.keys[5].code, profile.keys[1].code) << "one slot for both buttons";
    EXPECT_EQ(profile.keys[3].code, (KeyCode{0x90, 0x22, 0x05})) << "second slot, loop 2 x 5";
    EXPECT_EQ(profile.keys[0].code, (KeyCode{0x10, 0x01, 0x00})) << "other buttons untouched";
}

TEST_F(MacroButtons, UnmatchedButtonsLoseTheirAssignment) {
    assign(0, u"Alpha");  // names are case-sensitive
    assign(2, u"delta");  // not in the first set
    assign(4, u"gamma");
    profile.keys[6].name = u"Ma";  // shorter than the prefix
    profile.keys[6].code = {0x90, 0, 0};
    const MacroSlots slots = AssignMacroSlots(profile, {&a, &b, &c}, language);
    // Buttons 0 and 2 fail to match and use no slot, so gamma at button 4 gets slot 0.
    EXPECT_EQ(slots, (MacroSlots{-1, -1, 0}));
    for (int k : {0, 2, 6}) {
        const KeyAssignment& key = profile.keys[static_cast<std::size_t>(k)];
        EXPECT_EQ(key.name, u"None") << "button " << k;
        EXPECT_EQ(key.code, KeyCode{}) << "button " << k;
        EXPECT_TRUE(key.macro.name.empty());
    }
    EXPECT_EQ(profile.keys[4].code, (KeyCode{0x90, 0x21, 0x01}));

    assign(1, u"beta");
    // An empty list gives an empty slot vector and clears buttons 1 and 4 alike.
    EXPECT_TRUE(AssignMacroSlots(profile, {}, language).empty());
    EXPECT_FALSE(HasMacroAssignment(profile)) << "an empty list clears every macro button";
}

}  // namespace
}  // namespace vantor
