/*
 * Checks the MacroLibrary container: sets and macros keep append order, references stay valid as
 * more are appended, out-of-range access gives null, and removal shifts later entries down. Name
 * lookup is exact and finds the first match.
 */
#include "macro/macro_library.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(MacroLibrary, SetsAndMacrosKeepListOrderAndStableAddresses) {
    MacroLibrary lib;
    MacroSet& a = lib.appendSet(u"A");
    Macro& first = a.appendMacro(u"one");
    // Fifty sets are appended after `a` is taken, so storage that moved its elements on growth
    // would fail the address checks.
    for (int i = 0; i < 50; ++i)
        lib.appendSet(u"filler").appendMacro(u"x");
    a.appendMacro(u"two");
    a.appendMacro(u"three");
    EXPECT_EQ(lib.setCount(), 51u);
    EXPECT_EQ(lib.setAt(0), &a) << "appending must not move earlier sets";
    EXPECT_EQ(a.macroAt(0), &first);
    EXPECT_EQ(a.macroAt(2)->name, u"three");
    EXPECT_EQ(a.macroAt(3), nullptr);
    EXPECT_EQ(lib.setAt(51), nullptr);

    EXPECT_TRUE(a.removeMacroAt(1));
    EXPECT_EQ(a.macroAt(1)->name, u"three");
    EXPECT_EQ(a.macroAt(0), &first);
    EXPECT_FALSE(a.removeMacroAt(2));
    EXPECT_EQ(a.macroCount(), 2u);

    // After set 1 is removed fifty sets remain, so index 50 is past the end and nothing is
    // removed.
    EXPECT_TRUE(lib.removeSetAt(1));
    EXPECT_FALSE(lib.removeSetAt(50));
    lib.clear();
    EXPECT_TRUE(lib.empty());
    EXPECT_EQ(lib.setAt(0), nullptr);
}

TEST(MacroLibrary, NamesMatchExactlyAndFirstWins) {
    MacroLibrary lib;
    lib.appendSet(u"Games");
    lib.appendSet(u"games");
    lib.appendSet(u"Games").appendMacro(u"Jump");
    EXPECT_EQ(lib.indexOfSet(u"Games"), 0);
    EXPECT_EQ(lib.indexOfSet(u"games"), 1);
    EXPECT_EQ(lib.indexOfSet(u"Game"), -1);
    const MacroSet& s = *lib.setAt(2);
    EXPECT_TRUE(s.contains(u"Jump"));
    EXPECT_FALSE(s.contains(u"jump"));
    EXPECT_FALSE(s.contains(u"Jump "));
}

TEST(MacroLibrary, DeviceMacroListIsTheFirstSetInOrder) {
    MacroLibrary lib;
    // With no sets the device list is empty; macros of later sets never appear in it.
    EXPECT_TRUE(deviceMacroList(lib).empty());
    MacroSet& first = lib.appendSet(u"first");
    lib.appendSet(u"second").appendMacro(u"other");
    first.appendMacro(u"m0");
    first.appendMacro(u"m1");
    const auto list = deviceMacroList(lib);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], first.macroAt(0));
    EXPECT_EQ(list[1]->name, u"m1");
}

}  // namespace
}  // namespace vantor
