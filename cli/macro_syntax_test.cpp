/*
 * Checks that parseMacroActions and macroActionsText agree, that commands and slots are counted as
 * the macro limits expect, and that bad input is refused with a message naming the word. roundTrip
 * parses one argument and prints it back, failing the test when the parse is refused.
 */
#include "cli/macro_syntax.h"

#include <gtest/gtest.h>

namespace vantor::ctl {
namespace {

std::string roundTrip(const std::string& text) {
    const MacroParse parsed = parseMacroActions({text});
    EXPECT_TRUE(parsed.macro) << text << ": " << parsed.error;
    return parsed.macro ? macroActionsText(*parsed.macro) : "";
}

TEST(MacroSyntax, WhatIsPrintedReadsBackToTheSameActions) {
    // Each text here is already in printed form, so it must come back unchanged. That covers the
    // minus key pressed and released as "+-" and "--", the largest delay, and the empty macro.
    for (const std::string text :
         {"+A t49 -A", "A", "+Ctrl +Shift Esc -Shift -Ctrl", "MouseRight t0 Mouse5",
          "x+127 x-127 y+1 wheel-1", "+PageUp t16777215 -PageUp", "-", "+- --", ""})
        EXPECT_EQ(roundTrip(text), text);
    // Other spellings print as the key table names the key.
    EXPECT_EQ(roundTrip("+delete   t10\t-Del pgup"), "+Del t10 -Del PageUp");
    EXPECT_EQ(roundTrip("+A t50 -A"), "A") << "a click is printed as one";
    // Press, 50 ms, release of another key is no click.
    EXPECT_EQ(roundTrip("+A +B t50 -A -B"), "+A +B t50 -A -B");
}

TEST(MacroSyntax, CommandsCountKeysMovesAndLongDelays) {
    // Counted case by case: "A" costs 2 commands and 3 slots; t127 costs 0 commands and 1 slot;
    // t128 costs 1 and 1; x+1 costs 1 and 1; "+B" with "-B" costs 2 and 2.
    const MacroParse p = parseMacroActions({"A", "t127", "t128", "x+1", "+B", "-B"});
    ASSERT_TRUE(p.macro);
    EXPECT_EQ(p.macro->commandCount, 2 + 0 + 1 + 1 + 2);
    EXPECT_EQ(p.macro->usedCount(), 3 + 1 + 1 + 1 + 2);
}

TEST(MacroSyntax, LimitsAndMistakesAreRefusedNamingTheWord) {
    // 336 delays fill every slot without a command; one more does not fit.
    std::vector<std::string> delays(336, "t1");
    EXPECT_TRUE(parseMacroActions(delays).macro);
    delays.push_back("t1");
    const MacroParse full = parseMacroActions(delays);
    EXPECT_FALSE(full.macro);
    EXPECT_NE(full.error.find("336"), std::string::npos) << full.error;

    // Each text is paired with a fragment its error must contain. This covers pairing errors, the
    // movement and delay ranges, unknown names and a name that resolves to something other than a
    // key or button.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"+A", "never released"},
             {"-A", "not pressed"},
             {"+A +A -A", "already pressed"},
             {"x+0", "1-127"},
             {"y-128", "1-127"},
             {"t16777216", "milliseconds"},
             {"+Nothing", "\"Nothing\" is not a key"},
             {"Mouse X", "is no action"},
             {"+MouseWheel", "is not a key or mouse button"}}) {
        const MacroParse p = parseMacroActions({text});
        EXPECT_FALSE(p.macro) << text;
        EXPECT_NE(p.error.find(expected), std::string::npos) << text << ": " << p.error;
    }
}

}  // namespace
}  // namespace vantor::ctl
