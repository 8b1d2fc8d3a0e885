#include "platform/x_keycode_to_vk.h"

#include <linux/input-event-codes.h>

#include <array>

namespace vantor {
namespace {

struct KeyVk {
    std::uint32_t evdev;
    std::uint8_t vk;
};

// Where the program has a code of its own for a key that Windows names
// without a USB usage (keypad Enter, the ISO and Japanese/Korean keys), the
// key gets that code, so the mouse can replay it.
constexpr KeyVk kKeys[] = {
    // Main block, row by row.
    {KEY_ESC, 0x1B},
    {KEY_1, 0x31},
    {KEY_2, 0x32},
    {KEY_3, 0x33},
    {KEY_4, 0x34},
    {KEY_5, 0x35},
    {KEY_6, 0x36},
    {KEY_7, 0x37},
    {KEY_8, 0x38},
    {KEY_9, 0x39},
    {KEY_0, 0x30},
    {KEY_MINUS, 0xBD},
    {KEY_EQUAL, 0xBB},
    {KEY_BACKSPACE, 0x08},
    {KEY_TAB, 0x09},
    {KEY_Q, 'Q'},
    {KEY_W, 'W'},
    {KEY_E, 'E'},
    {KEY_R, 'R'},
    {KEY_T, 'T'},
    {KEY_Y, 'Y'},
    {KEY_U, 'U'},
    {KEY_I, 'I'},
    {KEY_O, 'O'},
    {KEY_P, 'P'},
    {KEY_LEFTBRACE, 0xDB},
    {KEY_RIGHTBRACE, 0xDD},
    {KEY_ENTER, 0x0D},
    {KEY_CAPSLOCK, 0x14},
    {KEY_A, 'A'},
    {KEY_S, 'S'},
    {KEY_D, 'D'},
    {KEY_F, 'F'},
    {KEY_G, 'G'},
    {KEY_H, 'H'},
    {KEY_J, 'J'},
    {KEY_K, 'K'},
    {KEY_L, 'L'},
    {KEY_SEMICOLON, 0xBA},
    {KEY_APOSTROPHE, 0xDE},
    {KEY_GRAVE, 0xC0},
    {KEY_BACKSLASH, 0xDC},  // also the ISO key beside Enter: the kernel gives both this code
    {KEY_102ND, 0xF3},      // the ISO key beside left Shift
    {KEY_Z, 'Z'},
    {KEY_X, 'X'},
    {KEY_C, 'C'},
    {KEY_V, 'V'},
    {KEY_B, 'B'},
    {KEY_N, 'N'},
    {KEY_M, 'M'},
    {KEY_COMMA, 0xBC},
    {KEY_DOT, 0xBE},
    {KEY_SLASH, 0xBF},
    {KEY_SPACE, 0x20},

    // Modifiers, left and right apart. AltGr is the right Alt key; xkb's
    // extra level-3 key (evdev 84) is what XTEST clients press for it.
    {KEY_LEFTSHIFT, 0xA0},
    {KEY_RIGHTSHIFT, 0xA1},
    {KEY_LEFTCTRL, 0xA2},
    {KEY_RIGHTCTRL, 0xA3},
    {KEY_LEFTALT, 0xA4},
    {KEY_RIGHTALT, 0xA5},
    {84, 0xA5},
    {KEY_LEFTMETA, 0x5B},
    {KEY_RIGHTMETA, 0x5C},
    {KEY_COMPOSE, 0x5D},  // the menu key

    // Function keys.
    {KEY_F1, 0x70},
    {KEY_F2, 0x71},
    {KEY_F3, 0x72},
    {KEY_F4, 0x73},
    {KEY_F5, 0x74},
    {KEY_F6, 0x75},
    {KEY_F7, 0x76},
    {KEY_F8, 0x77},
    {KEY_F9, 0x78},
    {KEY_F10, 0x79},
    {KEY_F11, 0x7A},
    {KEY_F12, 0x7B},
    {KEY_F13, 0x7C},
    {KEY_F14, 0x7D},
    {KEY_F15, 0x7E},
    {KEY_F16, 0x7F},
    {KEY_F17, 0x80},
    {KEY_F18, 0x81},
    {KEY_F19, 0x82},
    {KEY_F20, 0x83},
    {KEY_F21, 0x84},
    {KEY_F22, 0x85},
    {KEY_F23, 0x86},
    {KEY_F24, 0x87},

    // Editing and navigation block.
    {KEY_SYSRQ, 0x2C},  // Print Screen
    {KEY_SCROLLLOCK, 0x91},
    {KEY_PAUSE, 0x13},
    {KEY_INSERT, 0x2D},
    {KEY_HOME, 0x24},
    {KEY_PAGEUP, 0x21},
    {KEY_DELETE, 0x2E},
    {KEY_END, 0x23},
    {KEY_PAGEDOWN, 0x22},
    {KEY_LEFT, 0x25},
    {KEY_UP, 0x26},
    {KEY_RIGHT, 0x27},
    {KEY_DOWN, 0x28},
    {KEY_HELP, 0x2F},

    // Keypad.
    {KEY_NUMLOCK, 0x90},
    {KEY_KPSLASH, 0x6F},
    {KEY_KPASTERISK, 0x6A},
    {KEY_KPMINUS, 0x6D},
    {KEY_KPPLUS, 0x6B},
    {KEY_KPENTER, 0x0E},
    {KEY_KPDOT, 0x6E},
    {KEY_KPCOMMA, 0xF4},
    {KEY_KP0, 0x60},
    {KEY_KP1, 0x61},
    {KEY_KP2, 0x62},
    {KEY_KP3, 0x63},
    {KEY_KP4, 0x64},
    {KEY_KP5, 0x65},
    {KEY_KP6, 0x66},
    {KEY_KP7, 0x67},
    {KEY_KP8, 0x68},
    {KEY_KP9, 0x69},

    // Japanese and Korean keys.
    {KEY_RO, 0xF5},
    {KEY_KATAKANAHIRAGANA, 0xF6},
    {KEY_YEN, 0xF7},
    {KEY_HENKAN, 0xF8},
    {KEY_MUHENKAN, 0xF9},
    {KEY_HANGEUL, 0xFA},
    {KEY_HANJA, 0xFB},

    // System keys.
    {KEY_POWER, 0xF0},
    {KEY_WAKEUP, 0xF1},
    {KEY_SLEEP, 0x5F},

    // Browser, media and launch keys.
    {KEY_BACK, 0xA6},
    {KEY_FORWARD, 0xA7},
    {KEY_REFRESH, 0xA8},
    {KEY_STOP, 0xA9},
    {KEY_SEARCH, 0xAA},
    {KEY_BOOKMARKS, 0xAB},
    {KEY_HOMEPAGE, 0xAC},
    {KEY_MUTE, 0xAD},
    {KEY_VOLUMEDOWN, 0xAE},
    {KEY_VOLUMEUP, 0xAF},
    {KEY_NEXTSONG, 0xB0},
    {KEY_PREVIOUSSONG, 0xB1},
    {KEY_STOPCD, 0xB2},
    {KEY_PLAYPAUSE, 0xB3},
    {KEY_MAIL, 0xB4},
    {KEY_MEDIA, 0xB5},
    {KEY_COMPUTER, 0xB6},
    {KEY_CALC, 0xB7},
};

constexpr std::uint32_t kXKeycodeCount = 256;

constexpr std::array<std::uint8_t, kXKeycodeCount> BuildTable() {
    std::array<std::uint8_t, kXKeycodeCount> table{};
    for (const KeyVk& k : kKeys)
        table[k.evdev + kXKeycodeOffset] = k.vk;
    return table;
}

constexpr auto kTable = BuildTable();

constexpr bool EachKeyOnce() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        for (std::size_t j = i + 1; j < std::size(kKeys); ++j)
            if (kKeys[i].evdev == kKeys[j].evdev)
                return false;
    return true;
}
static_assert(EachKeyOnce(), "a key is listed twice");

constexpr bool NoMouseCodes() {
    for (const KeyVk& k : kKeys)
        if (k.vk >= 0xE0 && k.vk <= 0xE7)
            return false;
    return true;
}
static_assert(NoMouseCodes(), "0xE0-0xE7 are the macro mouse codes, never a key's");

}  // namespace

std::uint8_t VirtualKeyForXKeycode(std::uint32_t xKeycode) {
    return xKeycode < kXKeycodeCount ? kTable[xKeycode] : 0;
}

}  // namespace vantor
