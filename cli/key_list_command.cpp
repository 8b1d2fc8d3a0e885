// keys: every key name a key combination (and a macro step) accepts.
#include "app/text.h"
#include "cli/commands.h"
#include "cli/function_syntax.h"
#include "model/key_names.h"
#include "model/keyboard_assignment.h"

namespace vantor::ctl {

namespace {

// Takes no arguments. Walks every virtual key code and keeps the usable ones that have a name. For
// each kept code it scans the whole alias table and collects every spelling with that code.
JsonValue keysCommand(Context&, const Args& a) {
    expectArgs(a, 0, 0, "keys");
    JsonValue keys = JsonValue::array();
    for (int vk = 0; vk < kVirtualKeyCount; ++vk) {
        const auto code = static_cast<std::uint8_t>(vk);
        // A code without a name cannot be typed.
        if (classifyShortcutKey(code) != ShortcutKey::Usable || keyName(code) == u"Undefined")
            continue;
        JsonValue aliases = JsonValue::array();
        for (const KeyAlias& alias : keyAliases())
            if (alias.vk == code)
                aliases.push(toUtf8(std::u16string(alias.alias)));
        keys.push(JsonValue::object()
                      .set("name", toUtf8(keyName(code)))
                      .set("aliases", std::move(aliases)));
    }
    JsonValue modifiers = JsonValue::array();
    for (const char* m : kModifierNames)
        modifiers.push(m);
    // Macro steps also press the mouse buttons.
    JsonValue buttons = JsonValue::array();
    // Only aliases whose code lies from 0xE0 to 0xE4 are reported as mouse buttons, each spelling
    // as its own entry.
    for (const KeyAlias& alias : keyAliases())
        if (alias.vk >= 0xE0 && alias.vk <= 0xE4)
            buttons.push(toUtf8(std::u16string(alias.alias)));
    return JsonValue::object()
        .set("modifiers", std::move(modifiers))
        .set("mouse-buttons", std::move(buttons))
        .set("keys", std::move(keys));
}

// One entry: the command word, its usage line, its help text and the handler; listCommands hands
// the table out as a span.
constexpr Command kCommands[] = {
    {"keys", "keys",
     "Lists the modifiers, the mouse buttons of macro steps and every key name\n"
     "`button N key:...` and `macro create` accept, with the other\n"
     "spellings each key is also known by. Case, spaces and underscores do not matter\n"
     "(Page Up, PageUp, pgup).",
     keysCommand},
};

}  // namespace

std::span<const Command> listCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
