/*
 * Converts between UTF-8 and UTF-16, parses and formats numbers in the C runtime's manner, and
 * flattens text onto one line. The UTF-8 decoding rule lives in decodeUtf8At, which fromUtf8 uses
 * to replace each bad byte and isValidUtf8 uses to reject the whole text; toUtf8 pairs surrogates
 * itself. No function keeps state.
 */
#include "app/text.h"

#include <limits>
#include <optional>
#include <utility>

namespace vantor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp) {
    // Above U+FFFF a surrogate pair is written: U+1F600 less 0x10000 is 0xF600, whose top ten bits
    // 0x3D give D83D and whose low ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes cover code points up to U+FFFF; U+FFFD gives EF BF BD.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

}  // namespace

namespace {

// Decodes the sequence starting at utf8[i]: its code point and byte length,
// or nothing for a malformed, overlong or surrogate sequence.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8At(std::string_view utf8, std::size_t i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
        return std::pair<char32_t, std::size_t>{b, 1};
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut off by the end of the text fails rather than reading past it.
        if (i + static_cast<std::size_t>(k) >= utf8.size())
            return std::nullopt;
        const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Each entry is the smallest code point that needs that length. E0 80 80 decodes to 0, which
    // is below 0x800, so it is rejected as overlong. Lead bytes F5 to F7 pass the mask but land
    // above 0x10FFFF.
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair<char32_t, std::size_t>{cp, static_cast<std::size_t>(extra) + 1};
}

}  // namespace

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Each input byte yields at most one output unit, because a four-byte sequence becomes two
    // units, so this reservation is never exceeded.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (const auto decoded = decodeUtf8At(utf8, i)) {
            appendUtf16(out, decoded->first);
            i += decoded->second;
        } else {
            appendUtf16(out, kReplacement);
            // Only one byte is skipped, so in E0 80 80 each byte then fails on its own and yields
            // its own U+FFFD.
            ++i;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto decoded = decodeUtf8At(utf8, i);
        if (!decoded)
            return false;
        i += decoded->second;
    }
    return true;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = U+1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::int32_t parseDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    // This is 2^31, one past INT32_MAX. Clamping there keeps the int64 from overflowing on any
    // number of digits and leaves exactly enough for INT32_MIN when negated.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        return static_cast<std::int32_t>(-value);
    return value >= kLimit ? std::numeric_limits<std::int32_t>::max()
                           : static_cast<std::int32_t>(value);
}

std::uint32_t parseHex(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        i + 2 < text.size() && hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<unsigned>(hexDigit(text[i]));
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    // Overflow wins over a sign, so -1FFFFFFFF still gives 0xFFFFFFFF.
    if (overflow)
        return 0xFFFFFFFFu;
    const auto v = static_cast<std::uint32_t>(value);
    // A sign negates modulo 2^32: -1 gives 0xFFFFFFFF.
    return negative ? static_cast<std::uint32_t>(0u - v) : v;
}

std::u16string formatDecimal(std::int64_t value) {
    const std::string s = std::to_string(value);
    // to_string yields only ASCII digits and a minus sign, so widening each char gives the same
    // text.
    return std::u16string(s.begin(), s.end());
}

std::u16string formatHex(std::uint32_t value, int digits) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    // The do-while means zero still prints one digit. The padding below only lengthens, so 0x12345
    // at width 4 stays 12345.
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < digits) {
        out.insert(out.begin(), static_cast<std::size_t>(digits) - out.size(), u'0');
    }
    return out;
}

std::u16string formatHexBlankPadded(std::uint32_t value) {
    // Width 1 adds no zeros; blanks then fill to four characters, so 0x35 becomes 0x  35.
    std::u16string digits = formatHex(value, 1);
    if (digits.size() < 4)
        digits.insert(digits.begin(), 4 - digits.size(), u' ');
    return u"0x" + digits;
}

std::u16string singleLine(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        // Each break becomes one space, so CR LF becomes two spaces and the length is unchanged.
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return out;
}

}  // namespace vantor
