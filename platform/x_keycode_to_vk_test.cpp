/*
 * Checks VirtualKeyForXKeycode against an independent list of the keys of a PC keyboard. Each
 * entry gives the evdev code, the name the key table should show, the expected virtual-key code
 * and the USB usage the mouse replays. AllKeys joins the single keys with letter, digit and
 * function-key runs generated from their keyboard positions. The first test looks each key up by
 * its X keycode and checks its code, its keyName and its vkToDeviceCode usage. The second checks
 * that every X keycode outside the list gives 0, including keycodes past a byte.
 */
#include "platform/x_keycode_to_vk.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QString>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/key_names.h"
#include "model/vk_to_device_code.h"

namespace vantor {
namespace {

// One expected mapping. The name is compared with keyName only when keyName gives something other
// than Undefined.
struct Key {
    int evdev;
    std::string name;  // the key-table name of the code, or what the key is when unnamed
    int vk;
    int usage;  // what the mouse replays: the key's USB usage, 0 where the program has none
};

// The keys of a PC keyboard, with the USB usages the kernel reads them from;
// the letters, digits and function keys follow as runs, below.
const Key kSingleKeys[] = {
    {KEY_ESC, "Esc", 0x1B, 0x29},
    {KEY_MINUS, "-", 0xBD, 0x2D},
    {KEY_EQUAL, "=", 0xBB, 0x2E},
    {KEY_BACKSPACE, "Backspace", 0x08, 0x2A},
    {KEY_TAB, "Tab", 0x09, 0x2B},
    {KEY_LEFTBRACE, "[", 0xDB, 0x2F},
    {KEY_RIGHTBRACE, "]", 0xDD, 0x30},
    {KEY_ENTER, "Enter", 0x0D, 0x28},
    {KEY_CAPSLOCK, "CapsLock", 0x14, 0x39},
    {KEY_SEMICOLON, ";", 0xBA, 0x33},
    {KEY_APOSTROPHE, "'", 0xDE, 0x34},
    {KEY_GRAVE, "~", 0xC0, 0x35},
    {KEY_BACKSLASH, "\\", 0xDC, 0x31},
    {KEY_102ND, "ISO key beside left Shift", 0xF3, 0x64},
    {KEY_COMMA, ",", 0xBC, 0x36},
    {KEY_DOT, ".", 0xBE, 0x37},
    {KEY_SLASH, "/", 0xBF, 0x38},
    {KEY_SPACE, "Space", 0x20, 0x2C},

    {KEY_LEFTSHIFT, "Shift_L", 0xA0, 0xE1},
    {KEY_RIGHTSHIFT, "Shift_R", 0xA1, 0xE5},
    {KEY_LEFTCTRL, "Ctrl_L", 0xA2, 0xE0},
    {KEY_RIGHTCTRL, "Ctrl_R", 0xA3, 0xE4},
    {KEY_LEFTALT, "Alt_L", 0xA4, 0xE2},
    {KEY_RIGHTALT, "Alt_R", 0xA5, 0xE6},
    {84, "Alt_R", 0xA5, 0xE6},  // xkb's level-3 key: AltGr pressed through XTEST
    {KEY_LEFTMETA, "Win_L", 0x5B, 0xE3},
    {KEY_RIGHTMETA, "Win_R", 0x5C, 0xE7},
    {KEY_COMPOSE, "App", 0x5D, 0x65},

    {KEY_SYSRQ, "Print Screen", 0x2C, 0x46},
    {KEY_SCROLLLOCK, "Scroll Lock", 0x91, 0x47},
    {KEY_PAUSE, "Pause", 0x13, 0x48},
    {KEY_INSERT, "Ins", 0x2D, 0x49},
    {KEY_HOME, "Home", 0x24, 0x4A},
    {KEY_PAGEUP, "Page Up", 0x21, 0x4B},
    {KEY_DELETE, "Del", 0x2E, 0x4C},
    {KEY_END, "End", 0x23, 0x4D},
    {KEY_PAGEDOWN, "Page Down", 0x22, 0x4E},
    {KEY_RIGHT, "Right Arrow", 0x27, 0x4F},
    {KEY_LEFT, "Left Arrow", 0x25, 0x50},
    {KEY_DOWN, "Down Arrow", 0x28, 0x51},
    {KEY_UP, "Up Arrow", 0x26, 0x52},
    {KEY_HELP, "Help", 0x2F, 0},

    {KEY_NUMLOCK, "Num Lock", 0x90, 0x53},
    {KEY_KPSLASH, "Divide", 0x6F, 0x54},
    {KEY_KPASTERISK, "Multiply", 0x6A, 0x55},
    {KEY_KPMINUS, "Subtract", 0x6D, 0x56},
    {KEY_KPPLUS, "Add", 0x6B, 0x57},
    {KEY_KPENTER, "Num Enter", 0x0E, 0x58},
    {KEY_KP1, "Num1", 0x61, 0x59},
    {KEY_KP2, "Num2", 0x62, 0x5A},
    {KEY_KP3, "Num3", 0x63, 0x5B},
    {KEY_KP4, "Num4", 0x64, 0x5C},
    {KEY_KP5, "Num5", 0x65, 0x5D},
    {KEY_KP6, "Num6", 0x66, 0x5E},
    {KEY_KP7, "Num7", 0x67, 0x5F},
    {KEY_KP8, "Num8", 0x68, 0x60},
    {KEY_KP9, "Num9", 0x69, 0x61},
    {KEY_KP0, "Num0", 0x60, 0x62},
    {KEY_KPDOT, "Decimal", 0x6E, 0x63},
    {KEY_KPCOMMA, "keypad comma", 0xF4, 0x85},

    {KEY_RO, "Ro", 0xF5, 0x87},
    {KEY_KATAKANAHIRAGANA, "Katakana/Hiragana", 0xF6, 0x88},
    {KEY_YEN, "Yen", 0xF7, 0x89},
    {KEY_HENKAN, "Henkan", 0xF8, 0x8A},
    {KEY_MUHENKAN, "Muhenkan", 0xF9, 0x8B},
    {KEY_HANGEUL, "Hangeul", 0xFA, 0x90},
    {KEY_HANJA, "Hanja key", 0xFB, 0x91},

    // The system keys replay as the mouse's system control codes.
    {KEY_POWER, "Power", 0xF0, 0x81},
    {KEY_SLEEP, "Sleep", 0x5F, 0x82},
    {KEY_WAKEUP, "Wake Up", 0xF1, 0x83},

    {KEY_BACK, "Browser Back", 0xA6, 0},
    {KEY_FORWARD, "Browser Forward", 0xA7, 0},
    {KEY_REFRESH, "Browser Refresh", 0xA8, 0},
    {KEY_STOP, "Browser Stop", 0xA9, 0},
    {KEY_SEARCH, "Browser Search", 0xAA, 0},
    {KEY_BOOKMARKS, "Browser Favourites", 0xAB, 0},
    {KEY_HOMEPAGE, "Browser Home", 0xAC, 0},
    {KEY_MUTE, "Mute", 0xAD, 0},
    {KEY_VOLUMEDOWN, "Volume Down", 0xAE, 0},
    {KEY_VOLUMEUP, "Volume Up", 0xAF, 0},
    {KEY_NEXTSONG, "Next Track", 0xB0, 0},
    {KEY_PREVIOUSSONG, "Previous Track", 0xB1, 0},
    {KEY_STOPCD, "Stop", 0xB2, 0},
    {KEY_PLAYPAUSE, "Play/Pause", 0xB3, 0},
    {KEY_MAIL, "Mail", 0xB4, 0},
    {KEY_MEDIA, "Media Select", 0xB5, 0},
    {KEY_COMPUTER, "My Computer", 0xB6, 0},
    {KEY_CALC, "Calculator", 0xB7, 0},
};

// Letters and digits by their place on the keyboard: evdev numbers the keys
// of a row from left to right.
void AddRow(std::vector<Key>& keys, int firstEvdev, std::string_view row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // Letters count up from usage 0x04 for A, digits 1 to 9 from 0x1E, and 0 comes after 9 at
        // 0x27. For example, Q gives 0x04 + 16 = 0x14 and 5 gives 0x1E + 4 = 0x22. Digits sort
        // below 'A' in ASCII, which separates the two cases.
        const int usage = c >= 'A' ? 0x04 + (c - 'A') : c == '0' ? 0x27 : 0x1E + (c - '1');
        // The character itself is the virtual-key code, and evdev counts up from the row's first
        // key.
        keys.push_back({firstEvdev + static_cast<int>(i), std::string(1, c), c, usage});
    }
}

std::vector<Key> AllKeys() {
    std::vector<Key> keys(std::begin(kSingleKeys), std::end(kSingleKeys));
    // The row ends with 0, so the 0 key is expected at KEY_1 + 9.
    AddRow(keys, KEY_1, "1234567890");
    AddRow(keys, KEY_Q, "QWERTYUIOP");
    AddRow(keys, KEY_A, "ASDFGHJKL");
    AddRow(keys, KEY_Z, "ZXCVBNM");
    // F13 and up have no usage the mouse knows.
    const int evdevF[] = {KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
                          KEY_F9,  KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16,
                          KEY_F17, KEY_F18, KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};
    // F1 gets code 0x6F + 1 = 0x70 and F24 gets 0x87. Usages run from 0x3A for F1 to 0x45 for F12,
    // and are 0 above that.
    for (int n = 1; n <= 24; ++n)
        keys.push_back({evdevF[n - 1], "F" + std::to_string(n), 0x6F + n, n <= 12 ? 0x39 + n : 0});
    return keys;
}

std::string Describe(const Key& key) {
    return "key \"" + key.name + "\" (evdev " + std::to_string(key.evdev) + ")";
}

TEST(XKeycodeToVk, EveryKeyGetsItsCodeAndReplaysAsItself) {
    for (const Key& key : AllKeys()) {
        // The list holds evdev codes, so each lookup adds kXKeycodeOffset; KEY_ESC, evdev 1, is
        // looked up as X keycode 9.
        const std::uint8_t vk = VirtualKeyForXKeycode(key.evdev + kXKeycodeOffset);
        EXPECT_EQ(int{vk}, key.vk) << Describe(key);
        const std::u16string& name = keyName(vk);
        // A code that keyName calls Undefined has no table name, so only the entry's descriptive
        // text stands for it and the name check is skipped.
        if (name != u"Undefined") {
            EXPECT_EQ(QString::fromStdU16String(name).toStdString(), key.name)
                << Describe(key) << " gives a code named otherwise";
        }
        // An expected usage of 0 means vkToDeviceCode must give nothing for the code, so the key
        // can never replay as some other key.
        EXPECT_EQ(int{vkToDeviceCode(vk)}, key.usage)
            << Describe(key) << " would replay as another key";
    }
}

TEST(XKeycodeToVk, KeysNotListedHaveNoCode) {
    std::set<std::uint32_t> listed;
    for (const Key& key : AllKeys())
        listed.insert(key.evdev + kXKeycodeOffset);
    // Past 255 too: an X keycode is a byte, but the caller passes what it got.
    for (std::uint32_t xKeycode = 0; xKeycode < 300; ++xKeycode) {
        // The loop covers 0 to 299, past the 256-entry table, so the range check must supply the
        // 0. The message's evdev value is negative for X keycodes below 8.
        if (listed.count(xKeycode) == 0) {
            EXPECT_EQ(int{VirtualKeyForXKeycode(xKeycode)}, 0)
                << "X keycode " << xKeycode << " (evdev " << int(xKeycode) - 8 << ")";
        }
    }
    // The largest 32-bit value is rejected by the range check too.
    EXPECT_EQ(VirtualKeyForXKeycode(0xFFFFFFFFu), 0);
}

}  // namespace
}  // namespace vantor
