#include "macro/macro_names.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

TEST(MacroNames, NewMacroNamesAreOneToTwentyFourCharactersAndNewInTheirSet) {
    MacroLibrary library;
    MacroSet& games = library.appendSet(u"Games");
    MacroSet& office = library.appendSet(u"Office");
    const std::u16string longest(24, u'x');

    EXPECT_EQ(addMacroNamed(games, u""), MacroNameRefusal::Empty);
    EXPECT_EQ(addMacroNamed(games, longest + u"x"), MacroNameRefusal::TooLong);
    EXPECT_EQ(addMacroNamed(games, longest), MacroNameRefusal::None);
    EXPECT_EQ(addMacroNamed(games, u"Reload"), MacroNameRefusal::None);
    EXPECT_EQ(addMacroNamed(games, u"Reload"), MacroNameRefusal::Duplicate);
    EXPECT_EQ(addMacroNamed(games, u"reload"), MacroNameRefusal::None) << "names are exact";
    EXPECT_EQ(addMacroNamed(office, u"Reload"), MacroNameRefusal::None) << "another set";
    ASSERT_EQ(games.macroCount(), 3u);
    EXPECT_EQ(games.macroAt(1)->name, u"Reload");
    EXPECT_EQ(games.macroAt(1)->loopType, Macro::kLoopCounted);
    EXPECT_EQ(games.macroAt(1)->loopCount, 1);
    // A character outside the basic plane counts as the two code units it is
    // stored as, as the file holds it.
    EXPECT_EQ(checkNewMacroName(games, std::u16string(23, u'a') + u"\U0001F3AE"),
              MacroNameRefusal::TooLong);
}

TEST(MacroNames, RenameKeepsItsOwnNameAndRefusesAnotherMacros) {
    MacroSet set(u"s");
    set.appendMacro(u"Jump");
    set.appendMacro(u"Duck");
    EXPECT_EQ(renameMacro(set, 0, u"Jump"), MacroNameRefusal::None) << "its own name";
    EXPECT_EQ(renameMacro(set, 0, u"Duck"), MacroNameRefusal::Duplicate);
    EXPECT_EQ(renameMacro(set, 0, u""), MacroNameRefusal::Empty);
    EXPECT_EQ(renameMacro(set, 0, std::u16string(25, u'j')), MacroNameRefusal::TooLong);
    EXPECT_EQ(renameMacro(set, 2, u"Roll"), MacroNameRefusal::NotFound);
    EXPECT_EQ(set.macroAt(0)->name, u"Jump");
    EXPECT_EQ(renameMacro(set, 1, u"Crouch"), MacroNameRefusal::None);
    EXPECT_EQ(set.macroAt(1)->name, u"Crouch");
}

TEST(MacroNames, SetsAreAddedByNewNamesAndRemovedByTheFirstOfTheirName) {
    MacroLibrary library;
    EXPECT_EQ(addSetNamed(library, u""), MacroNameRefusal::Empty);
    EXPECT_EQ(addSetNamed(library, u"Shooter"), MacroNameRefusal::None);
    EXPECT_EQ(addSetNamed(library, u"Shooter"), MacroNameRefusal::Duplicate);
    EXPECT_EQ(library.setCount(), 1u);

    // A file may hold two sets of one name: only the first goes.
    library.appendSet(u"MOBA").appendMacro(u"first");
    library.appendSet(u"MOBA").appendMacro(u"second");
    EXPECT_EQ(removeSetNamed(library, u"moba"), -1);
    EXPECT_EQ(removeSetNamed(library, u"MOBA"), 1);
    ASSERT_EQ(library.setCount(), 2u);
    EXPECT_EQ(library.setAt(1)->macroAt(0)->name, u"second");
}

// A set name is held to the length of a macro name: a pasted page of text
// is refused whole, never stored cut or in full.
TEST(MacroNames, SetNamesAreAtMostTwentyFourCharactersLikeMacroNames) {
    MacroLibrary library;
    const std::u16string longest(24, u's');
    EXPECT_EQ(addSetNamed(library, longest + u"s"), MacroNameRefusal::TooLong);
    EXPECT_EQ(addSetNamed(library, std::u16string(100000, u'p')), MacroNameRefusal::TooLong);
    EXPECT_EQ(library.setCount(), 0u);
    ASSERT_EQ(addSetNamed(library, longest), MacroNameRefusal::None);
    EXPECT_EQ(renameSet(library, 0, std::u16string(100000, u'p')), MacroNameRefusal::TooLong);
    EXPECT_EQ(library.setAt(0)->name, longest);
    EXPECT_EQ(describeMacroNameRefusal(MacroNameRefusal::TooLong, longest + u"s", true),
              "the macro set name is too long: at most 24 characters");
}

// Names the user could not see or tell apart are refused by every naming
// rule, for macros and sets alike, and the refusal says why.
TEST(MacroNames, NamesTheUserCannotSeeAreRefusedEverywhere) {
    MacroLibrary library;
    MacroSet& set = library.appendSet(u"Games");
    set.appendMacro(u"Jump");
    library.appendSet(u"Office");
    const std::u16string unseen[] = {u"  ", u"a\tb", u"exe.\u202Etxt", u"half \xD800"};
    for (const std::u16string& name : unseen) {
        EXPECT_EQ(addMacroNamed(set, name), MacroNameRefusal::Unseen);
        EXPECT_EQ(renameMacro(set, 0, name), MacroNameRefusal::Unseen);
        EXPECT_EQ(addSetNamed(library, name), MacroNameRefusal::Unseen);
        EXPECT_EQ(renameSet(library, 1, name), MacroNameRefusal::Unseen);
    }
    EXPECT_EQ(set.macroCount(), 1u);
    EXPECT_EQ(set.macroAt(0)->name, u"Jump");
    EXPECT_EQ(library.setCount(), 2u);
    EXPECT_EQ(library.setAt(1)->name, u"Office");
    EXPECT_NE(describeMacroNameRefusal(MacroNameRefusal::Unseen, u"exe.\u202Etxt", false)
                  .find("direction"),
              std::string::npos);
    EXPECT_NE(describeMacroNameRefusal(MacroNameRefusal::Empty, u"", true).find("set"),
              std::string::npos);

    // A set keeps its own name and takes a new one no other set holds.
    EXPECT_EQ(renameSet(library, 1, u"Office"), MacroNameRefusal::None);
    EXPECT_EQ(renameSet(library, 1, u"Games"), MacroNameRefusal::Duplicate);
    EXPECT_EQ(renameSet(library, 2, u"Work"), MacroNameRefusal::NotFound);
    EXPECT_EQ(renameSet(library, 1, u"Work"), MacroNameRefusal::None);
    EXPECT_EQ(library.setAt(1)->name, u"Work");
}

}  // namespace
}  // namespace vantor
