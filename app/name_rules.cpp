/*
 * Checks a user-given name against four rules in a fixed order: only blanks, a control character,
 * a direction control, invalid text. It returns the message of the first rule that fails, or an
 * empty string when none does.
 */
#include "app/name_rules.h"

#include <algorithm>

namespace vantor {

namespace {

bool isBlank(char16_t c) {
    // Space, tab and the Unicode space characters, the zero-width space at 0x200B and 0xFEFF
    // included.
    return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isControl(char16_t c) {
    // The C0 controls, DEL and the C1 controls.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Marks and embeddings that change the order the rest is shown in.
bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A high surrogate must be followed by a low one, which is then skipped past; a low surrogate met
// on its own is lone. For example {0xD800, 'x'} is true.
bool hasLoneSurrogate(std::u16string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string unseenNameProblem(std::u16string_view name) {
    // The emptiness test keeps an empty name from counting as all blanks, because all_of is true
    // on an empty range; an empty name passes every rule.
    if (!name.empty() && std::all_of(name.begin(), name.end(), isBlank))
        return "the name holds only blanks";
    if (std::any_of(name.begin(), name.end(), isControl))
        return "the name holds a control character";
    if (std::any_of(name.begin(), name.end(), isBidiControl))
        return "the name holds a character that reverses the text's direction";
    if (name.find(u'\uFFFD') != std::u16string_view::npos || hasLoneSurrogate(name))
        return "the name is not valid text (not UTF-8)";
    return {};
}

}  // namespace vantor
