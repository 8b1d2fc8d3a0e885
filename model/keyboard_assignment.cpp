/*
 * Classifies captured keys and builds keyboard assignments from modifier bits and an optional key.
 * classifyShortcutKey rules out the ignored modifier keys before asking vkToDeviceCode, whose zero
 * result marks a key without a device code. buildKeyboardAssignment adds each modifier's prefix
 * and bit in a fixed order, then the key's name and device code.
 */
#include "model/keyboard_assignment.h"

#include "model/key_names.h"
#include "model/vk_to_device_code.h"

namespace vantor {

bool isIgnoredShortcutKey(std::uint8_t vk) {
    return vk == 0x5B || vk == 0x5C || (vk >= 0xA0 && vk <= 0xA5);
}

ShortcutKey classifyShortcutKey(std::uint8_t vk) {
    if (isIgnoredShortcutKey(vk))
        return ShortcutKey::Ignored;
    return vkToDeviceCode(vk) == 0 ? ShortcutKey::NoDeviceCode : ShortcutKey::Usable;
}

std::optional<NamedKeyCode> buildKeyboardAssignment(std::uint8_t modifiers,
                                                    std::optional<std::uint8_t> key) {
    struct Prefix {
        std::uint8_t bit;
        const char16_t* text;
    };
    static constexpr Prefix kPrefixes[] = {
        {modifier::kCtrl, u"Ctrl+"},
        {modifier::kShift, u"Shift+"},
        {modifier::kAlt, u"Alt+"},
        {modifier::kWin, u"Win+"},
    };
    NamedKeyCode result;
    result.code.type = keytype::kKeyboard;
    // Only the four listed bits are copied into data1, so extra bits in modifiers vanish; 0x03
    // gives "Ctrl+Shift+" with data1 0x03.
    for (const Prefix& p : kPrefixes) {
        if (modifiers & p.bit) {
            result.name += p.text;
            result.code.data1 |= p.bit;
        }
    }
    if (key) {
        result.name += keyName(*key);
        result.code.data2 = vkToDeviceCode(*key);
    }
    // keyName never returns an empty name, so this is reached only with no key and no modifier
    // bit.
    if (result.name.empty())
        return std::nullopt;
    // Without a key, data2 stays 0 and the name still ends in a prefix's '+'.
    if (!key)
        result.name.pop_back();  // the last prefix's '+'
    return result;
}

}  // namespace vantor
