/*
 * Checks the model's fixed code tables against lists spelled out here: virtual key to device
 * usage, key names and their reverse lookup, keyboard-assignment codes and names, shortcut-key
 * classification, macro codes, consumer codes and polling-rate texts. The table tests walk all 256
 * virtual-key codes, so an extra entry fails as surely as a wrong or missing one. The expected
 * KeyCode triples fix the bytes built for each kind of assignment: keyboard codes start with 0x70,
 * macro codes with 0x90 and consumer codes with 0x80.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/text.h"
#include "model/key_code.h"
#include "model/key_names.h"
#include "model/keyboard_assignment.h"
#include "model/macro_code.h"
#include "model/polling_rate.h"
#include "model/vk_to_device_code.h"

namespace vantor {
namespace {

// Every virtual key with a HID usage, listed pair by pair; all others are 0.
const std::map<int, int> kExpectedUsages = {
    {0x08, 0x2A}, {0x09, 0x2B}, {0x0D, 0x28}, {0x0E, 0x58}, {0x13, 0x48}, {0x14, 0x39},
    {0x1B, 0x29}, {0x20, 0x2C}, {0x21, 0x4B}, {0x22, 0x4E}, {0x23, 0x4D}, {0x24, 0x4A},
    {0x25, 0x50}, {0x26, 0x52}, {0x27, 0x4F}, {0x28, 0x51}, {0x2C, 0x46}, {0x2D, 0x49},
    {0x2E, 0x4C}, {0x30, 0x27}, {0x31, 0x1E}, {0x32, 0x1F}, {0x33, 0x20}, {0x34, 0x21},
    {0x35, 0x22}, {0x36, 0x23}, {0x37, 0x24}, {0x38, 0x25}, {0x39, 0x26}, {0x3B, 0x29},
    {0x41, 0x04}, {0x42, 0x05}, {0x43, 0x06}, {0x44, 0x07}, {0x45, 0x08}, {0x46, 0x09},
    {0x47, 0x0A}, {0x48, 0x0B}, {0x49, 0x0C}, {0x4A, 0x0D}, {0x4B, 0x0E}, {0x4C, 0x0F},
    {0x4D, 0x10}, {0x4E, 0x11}, {0x4F, 0x12}, {0x50, 0x13}, {0x51, 0x14}, {0x52, 0x15},
    {0x53, 0x16}, {0x54, 0x17}, {0x55, 0x18}, {0x56, 0x19}, {0x57, 0x1A}, {0x58, 0x1B},
    {0x59, 0x1C}, {0x5A, 0x1D}, {0x5B, 0xE3}, {0x5C, 0xE7}, {0x5D, 0x65}, {0x5F, 0x82},
    {0x60, 0x62}, {0x61, 0x59}, {0x62, 0x5A}, {0x63, 0x5B}, {0x64, 0x5C}, {0x65, 0x5D},
    {0x66, 0x5E}, {0x67, 0x5F}, {0x68, 0x60}, {0x69, 0x61}, {0x6A, 0x55}, {0x6B, 0x57},
    {0x6D, 0x56}, {0x6E, 0x63}, {0x6F, 0x54}, {0x70, 0x3A}, {0x71, 0x3B}, {0x72, 0x3C},
    {0x73, 0x3D}, {0x74, 0x3E}, {0x75, 0x3F}, {0x76, 0x40}, {0x77, 0x41}, {0x78, 0x42},
    {0x79, 0x43}, {0x7A, 0x44}, {0x7B, 0x45}, {0x90, 0x53}, {0x91, 0x47}, {0xA0, 0xE1},
    {0xA1, 0xE5}, {0xA2, 0xE0}, {0xA3, 0xE4}, {0xA4, 0xE2}, {0xA5, 0xE6}, {0xBA, 0x33},
    {0xBB, 0x2E}, {0xBC, 0x36}, {0xBD, 0x2D}, {0xBE, 0x37}, {0xBF, 0x38}, {0xC0, 0x35},
    {0xDB, 0x2F}, {0xDC, 0x31}, {0xDD, 0x30}, {0xDE, 0x34}, {0xE0, 0xF0}, {0xE1, 0xF1},
    {0xE2, 0xF2}, {0xE3, 0xF3}, {0xE4, 0xF4}, {0xE5, 0xF5}, {0xE6, 0xF6}, {0xE7, 0xF7},
    {0xF0, 0x81}, {0xF1, 0x83}, {0xF2, 0x32}, {0xF3, 0x64}, {0xF4, 0x85}, {0xF5, 0x87},
    {0xF6, 0x88}, {0xF7, 0x89}, {0xF8, 0x8A}, {0xF9, 0x8B}, {0xFA, 0x90}, {0xFB, 0x91},
};

// Any code absent from kExpectedUsages must map to 0, so a stray entry in VkToDeviceCode fails as
// well as a wrong one.
TEST(VkToDeviceCode, EveryEntryMatchesTheUsageList) {
    for (int vk = 0; vk < 256; ++vk) {
        const auto it = kExpectedUsages.find(vk);
        const int expected = it == kExpectedUsages.end() ? 0 : it->second;
        EXPECT_EQ(VkToDeviceCode[static_cast<std::size_t>(vk)], expected) << "for vk " << vk;
    }
}

// Names the table gives explicitly, spelled out; the digit, letter, keypad and
// function-key runs are checked by construction below.
const std::map<int, std::string> kExpectedNames = {
    {0x01, "LBUTTON"},
    {0x02, "RBUTTON"},
    {0x03, "CANCEL"},
    {0x04, "MBUTTON"},
    {0x05, "XBUTTON1"},
    {0x06, "XBUTTON2"},
    {0x08, "Backspace"},
    {0x09, "Tab"},
    {0x0C, "Clear"},
    {0x0D, "Enter"},
    {0x0E, "Num Enter"},
    {0x10, "Shift"},
    {0x11, "Ctrl"},
    {0x12, "Alt"},
    {0x13, "Pause"},
    {0x14, "CapsLock"},
    {0x15, "Kana"},
    {0x17, "junja"},
    {0x18, "Final"},
    {0x19, "Hanja"},
    {0x1B, "Esc"},
    {0x1C, "Convert"},
    {0x1D, "Nonconvert"},
    {0x1E, "Accept"},
    {0x1F, "ModeChange"},
    {0x20, "Space"},
    {0x21, "Page Up"},
    {0x22, "Page Down"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left Arrow"},
    {0x26, "Up Arrow"},
    {0x27, "Right Arrow"},
    {0x28, "Down Arrow"},
    {0x29, "Select"},
    {0x2A, "Print"},
    {0x2B, "Execute"},
    {0x2C, "Print Screen"},
    {0x2D, "Ins"},
    {0x2E, "Del"},
    {0x2F, "Help"},
    {0x5B, "Win_L"},
    {0x5C, "Win_R"},
    {0x5D, "App"},
    {0x5F, "Sleep"},
    {0x6A, "Multiply"},
    {0x6B, "Add"},
    {0x6C, "Separator"},
    {0x6D, "Subtract"},
    {0x6E, "Decimal"},
    {0x6F, "Divide"},
    {0x90, "Num Lock"},
    {0x91, "Scroll Lock"},
    {0xA0, "Shift_L"},
    {0xA1, "Shift_R"},
    {0xA2, "Ctrl_L"},
    {0xA3, "Ctrl_R"},
    {0xA4, "Alt_L"},
    {0xA5, "Alt_R"},
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "~"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
    {0xE0, "L Key"},
    {0xE1, "R Key"},
    {0xE2, "M Key"},
    {0xE3, "K4"},
    {0xE4, "K5"},
    {0xE5, "Mouse X"},
    {0xE6, "Mouse Y"},
    {0xE7, "Mouse Wheel"},
};

TEST(KeyNames, EveryCodeHasItsNameOrUndefined) {
    // The explicit names are copied and the regular runs added: digits from 0x30, keypad digits
    // from 0x60 as "Num0" to "Num9", letters from 0x41, and F1 to F24 from 0x70 to 0x87.
    std::map<int, std::string> expected = kExpectedNames;
    for (int d = 0; d <= 9; ++d) {
        expected[0x30 + d] = std::to_string(d);
        expected[0x60 + d] = "Num" + std::to_string(d);
    }
    for (int c = 0; c < 26; ++c)
        expected[0x41 + c] = std::string(1, static_cast<char>('A' + c));
    for (int f = 1; f <= 24; ++f)
        expected[0x70 + f - 1] = "F" + std::to_string(f);

    // Counts the codes expected to read "Undefined", to check the size of the named set below.
    int undefined = 0;
    for (int vk = 0; vk < 256; ++vk) {
        const auto it = expected.find(vk);
        const std::string want = it == expected.end() ? "Undefined" : it->second;
        undefined += it == expected.end();
        EXPECT_EQ(toUtf8(keyName(static_cast<std::uint8_t>(vk))), want) << "for vk " << vk;
    }
    // 78 explicit names plus 10 digits, 10 keypad digits, 26 letters and 24 function keys make 148
    // named codes, which leaves 108 undefined.
    EXPECT_EQ(undefined, 256 - 148);
    // The same address shows that keyName() hands back a reference into keyNameTable(), not a
    // copy.
    EXPECT_EQ(&keyNameTable()[0xBC], &keyName(0xBC));
}

TEST(KeyNames, EveryNameAndAliasReadsBackToItsKey) {
    for (int vk = 0; vk < kVirtualKeyCount; ++vk) {
        const std::u16string& name = keyName(static_cast<std::uint8_t>(vk));
        if (name == u"Undefined")
            continue;
        // keyByName() gives one code per name, so a name shared by two codes would read back as
        // the other code and fail here.
        EXPECT_EQ(keyByName(name), vk) << toUtf8(name) << " names two keys";
    }
    for (const KeyAlias& a : keyAliases()) {
        // Each alias must resolve to its own code, and that code must itself have a table name.
        EXPECT_EQ(keyByName(a.alias), a.vk) << toUtf8(std::u16string(a.alias));
        EXPECT_EQ(keyName(a.vk) == u"Undefined", false) << "alias of an unnamed code";
    }
    // Case, spaces and underscores do not matter; nothing else is guessed.
    EXPECT_EQ(keyByName(u"page up"), 0x21);
    EXPECT_EQ(keyByName(u"PAGEUP"), 0x21);
    EXPECT_EQ(keyByName(u"pgup"), 0x21);
    EXPECT_EQ(keyByName(u"win l"), 0x5B);
    EXPECT_EQ(keyByName(u"delete"), 0x2E);
    EXPECT_EQ(keyByName(u"plus"), 0xBB);
    EXPECT_EQ(keyByName(u"Undefined"), std::nullopt);
    EXPECT_EQ(keyByName(u""), std::nullopt);
    // " _ " folds to nothing and "Pag" is only a prefix of a name, so neither finds a key.
    EXPECT_EQ(keyByName(u" _ "), std::nullopt);
    EXPECT_EQ(keyByName(u"Pag"), std::nullopt);
}

TEST(KeyboardAssignment, ModifierPrefixesInFixedOrderThenKey) {
    // Bits given in any order still produce Ctrl, Shift, Alt, Win.
    auto all = buildKeyboardAssignment(
        modifier::kWin | modifier::kAlt | modifier::kShift | modifier::kCtrl, 0x41);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->name, u"Ctrl+Shift+Alt+Win+A");
    // The second byte is the OR of the modifier bits, Ctrl 1, Shift 2, Alt 4 and Win 8, giving
    // 0x0F; the third is the key's usage, 0x04 for 0x41 in the usage list.
    EXPECT_EQ(all->code, (KeyCode{0x70, 0x0F, 0x04}));

    auto ctrlShiftA = buildKeyboardAssignment(modifier::kCtrl | modifier::kShift, 0x41);
    ASSERT_TRUE(ctrlShiftA);
    EXPECT_EQ(ctrlShiftA->name, u"Ctrl+Shift+A");
    EXPECT_EQ(ctrlShiftA->code, (KeyCode{0x70, 0x03, 0x04}));

    // One modifier each: 0x43 has usage 0x06, F4 (0x73) has 0x3D and 0x44 has 0x07.
    EXPECT_EQ(buildKeyboardAssignment(modifier::kCtrl, 0x43)->code, (KeyCode{0x70, 1, 6}));
    EXPECT_EQ(buildKeyboardAssignment(modifier::kAlt, 0x73)->code, (KeyCode{0x70, 4, 0x3D}));
    EXPECT_EQ(buildKeyboardAssignment(modifier::kWin, 0x44)->code, (KeyCode{0x70, 8, 7}));

    // Without modifiers the name is the key's name alone and the second byte is 0; 0xBC has usage
    // 0x36.
    auto comma = buildKeyboardAssignment(0, 0xBC);
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->name, u",");
    EXPECT_EQ(comma->code, (KeyCode{0x70, 0, 0x36}));
}

TEST(KeyboardAssignment, ModifiersWithoutKeyLoseTheLastPlus) {
    // With no key, the trailing '+' of the modifier list is dropped and the usage byte is 0.
    auto ctrl = buildKeyboardAssignment(modifier::kCtrl, std::nullopt);
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->name, u"Ctrl");
    EXPECT_EQ(ctrl->code, (KeyCode{0x70, 1, 0}));
    EXPECT_EQ(buildKeyboardAssignment(modifier::kShift | modifier::kWin, std::nullopt)->name,
              u"Shift+Win");
    // No modifier and no key gives no assignment; 0xF0 shares no bit with 0x0F, so it counts as no
    // modifier either.
    EXPECT_FALSE(buildKeyboardAssignment(0, std::nullopt));
    // Bits outside the four modifiers are not carried into the code.
    EXPECT_FALSE(buildKeyboardAssignment(0xF0, std::nullopt));
}

TEST(KeyboardAssignment, CaptureIgnoresWindowsAndSidedModifierKeys) {
    for (int vk = 0; vk < 256; ++vk) {
        // Only the left and right Windows keys and the sided Shift, Ctrl and Alt keys 0xA0 to 0xA5
        // are ignored; the unsided 0x10 to 0x12 are not.
        const bool ignored = vk == 0x5B || vk == 0x5C || (vk >= 0xA0 && vk <= 0xA5);
        EXPECT_EQ(isIgnoredShortcutKey(static_cast<std::uint8_t>(vk)), ignored) << "for vk " << vk;
    }
}

TEST(KeyboardAssignment, CapturedKeysWithoutAKeyboardCodeAreToldApart) {
    // Usable keys have a nonzero usage: 0x41 has 0x04 and F1 has 0x3A.
    EXPECT_EQ(classifyShortcutKey(0x41), ShortcutKey::Usable);
    EXPECT_EQ(classifyShortcutKey(0x70), ShortcutKey::Usable) << "F1";
    EXPECT_EQ(classifyShortcutKey(0xA1), ShortcutKey::Ignored) << "right Shift";
    EXPECT_EQ(classifyShortcutKey(0x5B), ShortcutKey::Ignored) << "left Windows";
    // F13 is 0x7C by the function-key run above but has no entry in the usage list, so it is
    // reported apart from an ignored key; code 0 likewise.
    EXPECT_EQ(classifyShortcutKey(0x7C), ShortcutKey::NoDeviceCode) << "F13";
    EXPECT_EQ(classifyShortcutKey(0x00), ShortcutKey::NoDeviceCode);
}

TEST(MacroCode, EditingAndSentForms) {
    // The editing form keeps both arguments as raw bytes.
    EXPECT_EQ(editingMacroCode(3, 7), (KeyCode{0x90, 3, 7}));
    // Second distinct macro, loop type 2, count 5.
    EXPECT_EQ(sentMacroCode(1, 2, 5), (KeyCode{0x90, 0x22, 0x05}));
    // Other loop types carry no count.
    EXPECT_EQ(sentMacroCode(0, 1, 9), (KeyCode{0x90, 0x11, 0}));
    // The sent form packs the loop type into the high nibble and index + 1 into the low one: (1,
    // 2) gives 0x22, (0, 1) gives 0x11 and (6, 4) gives 0x47.
    EXPECT_EQ(sentMacroCode(6, 4, 9), (KeyCode{0x90, 0x47, 0}));
}

TEST(MacroCode, AssignmentNameCarriesThePrefixEntry) {
    LanguageTable language;
    language.set(kMacroAssignmentPrefixEntry, u"Macro: ");
    // The prefix comes from the language table entry, so both directions depend on the loaded
    // language.
    EXPECT_EQ(macroAssignmentName(language, u"Reload"), u"Macro: Reload");
    EXPECT_EQ(macroNameOfAssignment(language, u"Macro: Reload"), u"Reload");
    // A text that does not start with the whole prefix yields no macro name.
    EXPECT_EQ(macroNameOfAssignment(language, u"Mac"), std::nullopt);
}

TEST(KeyCodeHelpers, ConsumerUsageSplitsLowThenHigh) {
    // The 16-bit usage is split low byte first, 0x0192 becoming 0x92 then 0x01; consumerUsage()
    // joins them back.
    EXPECT_EQ(consumerCode(0x0192), (KeyCode{0x80, 0x92, 0x01}));
    EXPECT_EQ(consumerUsage(KeyCode{0x80, 0xE9, 0x00}), 0x00E9);
    EXPECT_EQ(dpiLockDpi(11), 1200);
}

TEST(PollingRate, NamesByIndex) {
    // Indexes 0 to 3 name a rate; 4 and -1 give empty text rather than an error.
    EXPECT_EQ(pollingRateDisplayText(0), u"125Hz");
    EXPECT_EQ(pollingRateDisplayText(3), u"1000Hz");
    EXPECT_TRUE(pollingRateDisplayText(4).empty());
    EXPECT_TRUE(pollingRateDisplayText(-1).empty());
}

}  // namespace
}  // namespace vantor
