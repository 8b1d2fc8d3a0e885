// Small text helpers shared by the file formats: every stored text is UTF-16,
// numbers are parsed the way the C runtime's wcstol/wcstoul parse them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

// ASCII or UTF-8 source text to UTF-16. Invalid UTF-8 becomes U+FFFD.
std::u16string fromUtf8(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view utf8);
// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// Base-10 parse as wcstol does it on a 32-bit long: leading blanks, an optional
// sign, then digits; stops at the first non-digit; 0 when there is no digit;
// saturates at the 32-bit limits.
std::int32_t parseDecimal(std::u16string_view text);
// Base-16 parse as wcstoul does it: leading blanks, optional sign, optional
// "0x"/"0X", hex digits; 0 when there is none; saturates at 0xFFFFFFFF.
std::uint32_t parseHex(std::u16string_view text);

// "%d"
std::u16string formatDecimal(std::int64_t value);
// "%.NX": upper-case hex, zero-padded to at least `digits`.
std::u16string formatHex(std::uint32_t value, int digits);
// "0x%4X": upper-case hex, blank-padded to at least four characters.
std::u16string formatHexBlankPadded(std::uint32_t value);

// Replaces carriage returns and line feeds with spaces: a value written into a
// line-oriented file must never split its line.
std::u16string singleLine(std::u16string_view text);

}  // namespace vantor
