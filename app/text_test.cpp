/*
 * Pins the text helpers to the C runtime's parsing and formatting rules, and to UTF-8
 * round-tripping with U+FFFD for bad input.
 */
#include "app/text.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ParseDecimal, FollowsWcstol) {
    EXPECT_EQ(parseDecimal(u"12"), 12);
    EXPECT_EQ(parseDecimal(u"  -7x"), -7);
    EXPECT_EQ(parseDecimal(u"+3"), 3);
    EXPECT_EQ(parseDecimal(u"abc"), 0);
    EXPECT_EQ(parseDecimal(u""), 0);
    // Past 32 bits the result saturates: INT32_MAX here, and INT32_MIN for the negative case
    // below.
    EXPECT_EQ(parseDecimal(u"99999999999"), 2147483647);
    EXPECT_EQ(parseDecimal(u"-99999999999"), -2147483647 - 1);
}

TEST(ParseHex, AcceptsPrefixAndStopsAtJunk) {
    EXPECT_EQ(parseHex(u"0x3335"), 0x3335u);
    EXPECT_EQ(parseHex(u"0x 335"), 0u) << "blank after 0x: the 0 is the number";
    EXPECT_EQ(parseHex(u"3F"), 0x3Fu);
    EXPECT_EQ(parseHex(u"0xFFFFFFFF"), 0xFFFFFFFFu);
    // Nine hex digits overflow 32 bits and saturate.
    EXPECT_EQ(parseHex(u"1FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(parseHex(u"G1"), 0u);
    EXPECT_EQ(parseHex(u"0x"), 0u);
}

TEST(Format, HexWidthsAndBlankPadding) {
    EXPECT_EQ(formatHex(0x3F, 2), u"3F");
    EXPECT_EQ(formatHex(0x7, 4), u"0007");
    // The width is a minimum; extra digits are never cut.
    EXPECT_EQ(formatHex(0x12345, 4), u"12345");
    EXPECT_EQ(formatHexBlankPadded(0x3335), u"0x3335");
    EXPECT_EQ(formatHexBlankPadded(0x35), u"0x  35");
    EXPECT_EQ(formatHexBlankPadded(0xFFFFFFFF), u"0xFFFFFFFF");
    EXPECT_EQ(formatDecimal(-12), u"-12");
}

TEST(Utf8, RoundTripsAndReplacesInvalid) {
    const std::u16string text = u"中文 A \U0001F600";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(fromUtf8("\xC3"), u"\uFFFD");
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    // Each of the three bytes fails on its own, hence three replacements.
    EXPECT_EQ(fromUtf8("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD") << "overlong form";
    // A lone high surrogate becomes the three UTF-8 bytes of U+FFFD.
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_TRUE(isValidUtf8("中文 A \xF0\x9F\x98\x80"));
    EXPECT_FALSE(isValidUtf8("\xC3")) << "truncated";
    EXPECT_FALSE(isValidUtf8("\xE0\x80\x80")) << "overlong";
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")) << "surrogate";
}

TEST(SingleLine, ReplacesLineBreaks) {
    // CR LF gives two spaces, LF gives one.
    EXPECT_EQ(singleLine(u"a\r\nb\nc"), u"a  b c");
}

}  // namespace
}  // namespace vantor
