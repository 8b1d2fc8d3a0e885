/*
 * Reads and prints the word syntax for macro actions. parseMacroActions splits each argument on
 * whitespace and feeds every word to a Builder. The Builder turns each word into one or more
 * MacroActions, tracks which keys are held, and counts commands against the macro limits. finish
 * then refuses any key still held. macroActionsText walks the stored actions back into words,
 * folding a press, a click-length delay and the matching release into one bare key name, so its
 * output reads back to the same actions.
 */
#include "cli/macro_syntax.h"

#include <sstream>

#include "app/text.h"
#include "macro/macro_editing.h"
#include "model/key_names.h"

namespace vantor::ctl {

namespace {

// A key or mouse button by name; nullopt for anything else.
std::optional<std::uint8_t> pressable(const std::string& name) {
    // keyByName resolves every name the key table accepts, including other spellings. That is why
    // "+delete" and "-Del" in the tests reach the same code.
    const auto vk = keyByName(fromUtf8(name));
    if (!vk)
        return std::nullopt;
    // Names that resolve to any other code are refused here, even though they exist in the table.
    // The tests show "+MouseWheel" being rejected this way.
    if (isKeyboardCode(*vk) || (*vk >= macro_code::kMouseLeft && *vk <= macro_code::kMouseFifth))
        return vk;
    return std::nullopt;
}

// Parses the digits of text from position from to the end: "t50" from 1 gives 50. It refuses an
// empty tail, a sign or any other non-digit, and more than 8 digits. Eight digits, at most
// 99999999, always fit in an int, so stoi cannot overflow.
std::optional<int> digits(const std::string& text, std::size_t from) {
    if (text.size() <= from || text.size() - from > 8 ||
        text.find_first_not_of("0123456789", from) != std::string::npos)
        return std::nullopt;
    return std::stoi(text.substr(from));
}

// "x+10" and the like: the code and the signed distance.
std::optional<std::pair<std::uint8_t, int>> movement(const std::string& word) {
    static constexpr std::pair<const char*, std::uint8_t> kAxes[] = {
        {"wheel", macro_code::kWheel}, {"x", macro_code::kMoveX}, {"y", macro_code::kMoveY}};
    for (const auto& [axis, code] : kAxes) {
        const std::string prefix = axis;
        // The word must be longer than prefix plus sign, so at least one character follows the
        // sign. For "x+10", the prefix "x" matches, sign is '+', and digits from 2 gives 10, so
        // the result is {kMoveX, 10}.
        if (word.size() <= prefix.size() + 1 || word.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char sign = word[prefix.size()];
        if (sign != '+' && sign != '-')
            continue;
        const auto n = digits(word, prefix.size() + 1);
        // Once the axis and the sign match, a bad number ends the search instead of trying the
        // next axis. add then tries the word as a key name, and that usually fails with "is no
        // action".
        if (!n)
            return std::nullopt;
        return std::pair{code, sign == '-' ? -*n : *n};
    }
    return std::nullopt;
}

// Gives the name a code is printed under. Mouse buttons without a matching alias fall through to
// the key table name.
std::string printedName(std::uint8_t code) {
    // Mouse buttons by their spelled-out alias: "L Key" reads as a keyboard key.
    if (code >= macro_code::kMouseLeft && code <= macro_code::kMouseFifth)
        for (const KeyAlias& alias : keyAliases())
            if (alias.vk == code)
                return toUtf8(std::u16string(alias.alias));
    // Spaces are dropped so every printed action stays a single word that the whitespace split in
    // parseMacroActions reads back whole.
    std::string name;
    for (char c : toUtf8(keyName(code)))
        if (c != ' ')
            name += c;
    return name;
}

// Collects actions into macro while held_ records which codes are pressed. Each step returns an
// empty string on success or an error message without the word; parseMacroActions adds the word in
// front.
class Builder {
public:
    std::string add(const std::string& word) {
        // A lone "+" or "-" fails the size check and goes on to be tried as a key name. That is
        // how the tests read "+-" as pressing the minus key, "--" as releasing it, and "-" as a
        // click of it.
        if (word.size() > 1 && (word[0] == '+' || word[0] == '-')) {
            const auto code = pressable(word.substr(1));
            if (!code)
                return "\"" + word.substr(1) +
                       "\" is not a key or mouse button (see vantorctl keys)";
            return key(*code, word[0] == '-');
        }
        // Any word of two or more characters that starts with a lowercase t is taken as a delay
        // here and never reaches the key lookup.
        if (word.size() > 1 && word[0] == 't') {
            const auto ms = digits(word, 1);
            if (!ms || *ms > static_cast<int>(macro_code::kMaxDelayMs))
                return "a delay is t and 0-16777215 milliseconds, as t50";
            return delay(static_cast<std::uint32_t>(*ms));
        }
        if (const auto move = movement(word)) {
            // digits accepts up to 8 digits, so the range is checked before the int8_t cast. Zero
            // is refused too, and so is -128, although int8_t could hold it; "y-128" fails with
            // the 1-127 message.
            if (move->second == 0 || move->second < -127 || move->second > 127)
                return "a movement is 1-127, as x+10";
            return append(makeMovement(move->first, static_cast<std::int8_t>(move->second)), 1);
        }
        // A bare key is a click: press, a kClickDelayMs delay, release. Each step is checked in
        // turn, so a bare key whose code is already held fails at the press. In the tests the
        // click costs 2 commands and 3 slots, because its delay is uncounted.
        if (const auto code = pressable(word)) {
            if (const std::string e = key(*code, false); !e.empty())
                return e;
            if (const std::string e = delay(kClickDelayMs); !e.empty())
                return e;
            return key(*code, true);
        }
        return "\"" + word + "\" is no action: +KEY, -KEY, KEY, tMS, x+N, y+N, wheel+N";
    }

    // Checks codes in ascending order and reports only the lowest one still held, naming it twice
    // so the message shows the release word to add.
    std::string finish() {
        for (int code = 0; code < 256; ++code)
            if (held_[static_cast<std::size_t>(code)])
                return "\"" + printedName(static_cast<std::uint8_t>(code)) +
                       "\" is pressed and never released: end with -" +
                       printedName(static_cast<std::uint8_t>(code));
        return {};
    }

    Macro macro;

private:
    // held refers into held_, so the assignment below updates the pressed state for later words. A
    // release needs a prior press, and a second press needs a release first.
    std::string key(std::uint8_t code, bool release) {
        bool& held = held_[code];
        if (release && !held)
            return "-" + printedName(code) + " releases a key that is not pressed";
        if (!release && held)
            return "+" + printedName(code) + " presses a key that is already pressed";
        held = !release;
        return append(makeKey(code, release), 1);
    }
    std::string delay(std::uint32_t ms) {
        // Only delays longer than kCountedDelayThresholdMs cost a command. The tests show t127
        // costing none and t128 one, while every delay takes a slot.
        return append(makeDelay(ms), ms > kCountedDelayThresholdMs ? 1 : 0);
    }
    // The command limit is checked before the action is stored, and the count grows only after
    // appendAction succeeds, so a refused action leaves commandCount unchanged. The uint8_t cast
    // relies on kMaxCommands staying below 256.
    std::string append(MacroAction action, int commands) {
        if (macro.commandCount + commands > Macro::kMaxCommands)
            return "the macro would need more than " + std::to_string(Macro::kMaxCommands) +
                   " commands";
        if (!macro.appendAction(action))
            return "the macro would have more than " + std::to_string(Macro::kSlotCount) +
                   " actions";
        macro.commandCount = static_cast<std::uint8_t>(macro.commandCount + commands);
        return {};
    }

    std::array<bool, 256> held_{};
};

}  // namespace

MacroParse parseMacroActions(const std::vector<std::string>& words) {
    Builder builder;
    for (const std::string& argument : words) {
        // The stream split breaks at spaces and tabs alike, so one argument may hold several
        // actions and a run of blanks is ignored. An empty argument, or no arguments at all, adds
        // nothing and yields an empty macro.
        std::istringstream in(argument);
        for (std::string word; in >> word;)
            if (const std::string e = builder.add(word); !e.empty())
                return {std::nullopt, word + ": " + e};
    }
    // The held check runs only after every word, because a key may be pressed in one argument and
    // released in a later one.
    if (const std::string e = builder.finish(); !e.empty())
        return {std::nullopt, e};
    return {std::move(builder.macro), {}};
}

std::string macroActionsText(const Macro& macro) {
    std::string out;
    const int n = macro.usedCount();
    for (int i = 0; i < n; ++i) {
        const MacroAction a = macro.actionAt(i);
        std::string word;
        if (isDelay(a)) {
            word = "t" + std::to_string(delayMs(a));
        } else if (isMovement(a)) {
            const int d = movementDistance(a);
            // The axis is chosen from the first byte; any movement that is neither kMoveX nor
            // kMoveY prints as wheel. The magnitude is printed with an explicit sign, so -10 on
            // the y axis becomes "y-10".
            const char* axis = a.bytes[0] == macro_code::kMoveX   ? "x"
                               : a.bytes[0] == macro_code::kMoveY ? "y"
                                                                  : "wheel";
            word = std::string(axis) + (d < 0 ? "-" : "+") + std::to_string(d < 0 ? -d : d);
        } else if (!isRelease(a) && i + 2 < n && isDelay(macro.actionAt(i + 1)) &&
                   delayMs(macro.actionAt(i + 1)) == kClickDelayMs &&
                   macro.actionAt(i + 2) == makeKey(a.bytes[0], true)) {
            word = printedName(a.bytes[0]);  // press, 50 ms, release: a click
            i += 2;
        } else {
            word = (isRelease(a) ? "-" : "+") + printedName(a.bytes[0]);
        }
        // Words are joined by single spaces with none at the ends, so an empty macro prints as an
        // empty string.
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

}  // namespace vantor::ctl
