/*
 * Tests the button rules on a profile reset to defaults for each test. The fixture's fn looks up a
 * fixed function by key and names it through the test language. Each refusal test saves the
 * profile beforehand and compares it afterward to show nothing changed. A last test checks that
 * the function tables have unique keys and codes and the expected menu sizes.
 */
#include "edit/button_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "edit/function_tables.h"
#include "model/profile_defaults.h"
#include "model/profile_test_support.h"

namespace vantor::edit {
namespace {

class ButtonRules : public ::testing::Test {
protected:
    // With the defaults, slot 0 holds the only primary click.
    ButtonRules() { resetProfileDefaults(p, 0, language, kDefaultSensor); }
    // Dereferences the lookup, so the key must exist in the table.
    NamedKeyCode fn(std::string_view key) { return namedFunction(*findFunction(key), language); }

    LanguageTable language = vantor::test::testLanguage();
    ProfileSettings p;
};

TEST_F(ButtonRules, TheOnlyPrimaryClickCannotBeTakenAway) {
    const ProfileSettings before = p;
    // Slot 0 holds the only primary click, so "disable" is refused there.
    const EditResult r = assignButton(p, 0, fn("disable"));
    EXPECT_EQ(r.refusal, Refusal::LastPrimaryClick);
    EXPECT_FALSE(r.pending.keys);
    EXPECT_EQ(p, before);
}

TEST_F(ButtonRules, MovingThePrimaryClickFirstFreesTheButton) {
    // A second primary click on slot 1 first makes the count 2, which frees slot 0.
    ASSERT_TRUE(assignButton(p, 1, fn("left")).pending.keys);
    EXPECT_EQ(primaryClickCount(p), 2);
    const EditResult r = assignButton(p, 0, fn("media:play-pause"));
    ASSERT_TRUE(r.pending.keys);
    EXPECT_EQ(p.keys[0].code, (KeyCode{0x80, 0xCD, 0x00}));
    EXPECT_EQ(p.keys[1].code, kPrimaryClick);
    // Slot 1 is named by language entry 20, as the "left" function names it.
    EXPECT_EQ(p.keys[1].name, language[20]);
}

TEST_F(ButtonRules, RapidFireNeedsAnIntervalAboveFour) {
    const ProfileSettings before = p;
    // An interval of 4 is too small, 256 too large, and a count of 256 out of range; all three
    // change nothing.
    EXPECT_EQ(assignRapidFire(p, 2, 4, 0, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(assignRapidFire(p, 2, 256, 0, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(assignRapidFire(p, 2, 5, 256, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(p, before);
    LanguageTable plus = language;
    // A name entry with a trailing '+' checks that rapidFireFunction drops it.
    plus.set(kRapidFireNameEntry, u"Fire+");
    ASSERT_TRUE(assignRapidFire(p, 2, 5, 0, plus).pending.keys);
    // Type 0x30 followed by the interval and the count as given.
    EXPECT_EQ(p.keys[2].code, (KeyCode{0x30, 5, 0}));
    EXPECT_EQ(p.keys[2].name, u"Fire") << "a final + is dropped";
}

TEST_F(ButtonRules, RapidFireChecksSayWhichValueIsWrong) {
    EXPECT_EQ(checkRapidFire(4, 0), RapidFireProblem::IntervalTooSmall);
    EXPECT_EQ(checkRapidFire(0, 0), RapidFireProblem::IntervalTooSmall);
    EXPECT_EQ(checkRapidFire(256, 0), RapidFireProblem::IntervalTooLarge);
    EXPECT_EQ(checkRapidFire(5, 256), RapidFireProblem::CountOutOfRange);
    EXPECT_EQ(checkRapidFire(5, -1), RapidFireProblem::CountOutOfRange);
    EXPECT_EQ(checkRapidFire(5, 0), RapidFireProblem::None);
    EXPECT_EQ(checkRapidFire(255, 255), RapidFireProblem::None);
    // The interval is told about first when both are wrong.
    EXPECT_EQ(checkRapidFire(300, 300), RapidFireProblem::IntervalTooLarge);
}

TEST_F(ButtonRules, KeyCombinationsAreNamedAndCodedAsTheShortcutDialogDoes) {
    // Ctrl | Shift gives 0x01 | 0x02 = 0x03, and A is 0x04.
    ASSERT_TRUE(assignKeyCombination(p, 3, modifier::kCtrl | modifier::kShift, 0x41).accepted());
    EXPECT_EQ(p.keys[3].name, u"Ctrl+Shift+A");
    EXPECT_EQ(p.keys[3].code, (KeyCode{0x70, 0x03, 0x04}));
    // Modifiers alone are named without a trailing '+'.
    ASSERT_TRUE(assignKeyCombination(p, 3, modifier::kAlt, std::nullopt).accepted());
    EXPECT_EQ(p.keys[3].name, u"Alt");

    const ProfileSettings before = p;
    // No key and no modifier gives nothing to assign.
    EXPECT_FALSE(assignKeyCombination(p, 3, 0, std::nullopt).accepted());
    EXPECT_FALSE(assignKeyCombination(p, 3, 0, 0xA5).accepted()) << "right Alt is a modifier";
    EXPECT_FALSE(assignKeyCombination(p, 3, 0, 0x7C).accepted()) << "F13 has no code";
    EXPECT_EQ(p, before);
}

TEST_F(ButtonRules, AMacroAssignmentCarriesItsCopyUntilReplaced) {
    Macro m(u"Burst");
    // Two actions, so the copy stored in the slot reports usedCount 2.
    m.appendAction(MacroAction{{0x41, 0, 0, 0}});
    m.appendAction(MacroAction{{0x41, 0x80, 0, 0}});
    // Set 0, macro 1 gives the code 90 00 01.
    ASSERT_TRUE(assignMacro(p, 5, 0, 1, m, language).pending.keys);
    EXPECT_EQ(p.keys[5].code, (KeyCode{0x90, 0, 1}));
    // The name is the prefix from language entry 190 followed by the macro's name.
    EXPECT_EQ(p.keys[5].name, language[190] + u"Burst");
    EXPECT_EQ(p.keys[5].macro.name, u"Burst");
    EXPECT_EQ(p.keys[5].macro.usedCount(), 2);

    // A non-macro function clears the slot's macro copy.
    ASSERT_TRUE(assignButton(p, 5, fn("dpi-cycle")).accepted());
    EXPECT_EQ(p.keys[5].macro, Macro{});
    // Slot 7 is one past the last slot.
    EXPECT_EQ(assignButton(p, 7, fn("left")).refusal, Refusal::OutOfRange);
}

TEST_F(ButtonRules, OnlyTheFirstSetsMacrosCanBeAssignedFromTheLibrary) {
    MacroLibrary library;
    // Set 0 "Games" holds Burst at 0 and Reload at 1; set 1 "Work" holds Reload at 0.
    library.appendSet(u"Games").appendMacro(u"Burst").appendAction(MacroAction{{0x41, 0, 0, 0}});
    library.setAt(0)->appendMacro(u"Reload");
    library.appendSet(u"Work").appendMacro(u"Reload");

    // Set 0, index 1 is Reload, coded 90 00 01.
    ASSERT_TRUE(assignLibraryMacro(p, 4, library, 0, 1, language).pending.keys);
    EXPECT_EQ(p.keys[4].code, (KeyCode{0x90, 0, 1}));
    EXPECT_EQ(p.keys[4].name, language[190] + u"Reload");

    // A macro of the same name in another set would be matched by name to
    // the first set's at the next write: refused, nothing changed.
    const ProfileSettings before = p;
    const EditResult other = assignLibraryMacro(p, 5, library, 1, 0, language);
    EXPECT_EQ(other.refusal, Refusal::NotFirstMacroSet);
    // The refusal names the first set.
    EXPECT_NE(other.message.find("\"Games\""), std::string::npos) << other.message;
    // Missing macro (0,2), missing set (2,0) and negative set (-1,0) are all OutOfRange, not
    // NotFirstMacroSet.
    EXPECT_EQ(assignLibraryMacro(p, 5, library, 0, 2, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(assignLibraryMacro(p, 5, library, 2, 0, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(assignLibraryMacro(p, 5, library, -1, 0, language).refusal, Refusal::OutOfRange);
    EXPECT_EQ(p, before);
}

TEST(FunctionTables, EveryEntryIsDistinctAndTheMenusHaveTheirSizes) {
    std::set<std::string_view> keys;
    std::set<std::uint32_t> codes;
    // Each entry must have a unique key and a unique code, and finding an entry by its code must
    // return that same entry.
    for (const FunctionEntry& e : fixedFunctions()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
        // Packs type, data1 and data2 into one number, e.g. 40 02 00 becomes 0x400200, so equal
        // triples collide in the set.
        EXPECT_TRUE(codes.insert(e.code.type << 16 | e.code.data1 << 8 | e.code.data2).second)
            << e.key;
        EXPECT_EQ(findFunctionByCode(e.code), &e);
    }
    // Fixed sizes of the DPI, multimedia, office and Windows menus.
    EXPECT_EQ(menuFunctions(FunctionMenu::Dpi).size(), 3u);
    EXPECT_EQ(menuFunctions(FunctionMenu::Multimedia).size(), 10u);
    EXPECT_EQ(menuFunctions(FunctionMenu::Office).size(), 9u);
    EXPECT_EQ(menuFunctions(FunctionMenu::Windows).size(), 6u);
    EXPECT_EQ(menuFunctions(FunctionMenu::Dpi)[0].code, (KeyCode{0x40, 0x02, 0x00}));
    // An unknown key gives null.
    EXPECT_EQ(findFunction("nothing"), nullptr);
}

}  // namespace
}  // namespace vantor::edit
