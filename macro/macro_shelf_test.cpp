/*
 * Tests that load, save, replace, change(), copy and move keep the device list equal to the first
 * set's macros, with each pointer inside the shelf's own library. They also test that a reference
 * to the list stays the same object across replace and move-assignment.
 */
#include "macro/macro_shelf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

// The names the device list holds, in order, each checked to point into
// `shelf`'s own library.
std::vector<std::u16string> listed(const MacroShelf& shelf) {
    // Collects the address of every macro in every set, so that any pointer the list still holds
    // into another shelf's library fails the check below.
    std::vector<const Macro*> owned;
    for (const MacroSet& set : shelf.library().sets())
        for (const Macro& m : set.macros())
            owned.push_back(&m);
    std::vector<std::u16string> names;
    for (const Macro* m : shelf.deviceList()) {
        EXPECT_NE(std::find(owned.begin(), owned.end(), m), owned.end())
            << "a macro outside the shelf's library";
        names.push_back(m->name);
    }
    return names;
}

// Two sets, Main (A, B) and Other (C); the device list of this library is A, B.
MacroLibrary twoSets() {
    MacroLibrary library;
    MacroSet& main = library.appendSet(u"Main");
    main.appendMacro(u"A");
    main.appendMacro(u"B");
    library.appendSet(u"Other").appendMacro(u"C");
    return library;
}

using Names = std::vector<std::u16string>;

TEST(MacroShelf, LoadSaveAndReplaceKeepTheDeviceListInStep) {
    TempDir dir;
    const auto file = dir.path() / "MacroLibraryFile.mlf";
    ASSERT_TRUE(saveMacroLibrary(twoSets(), file));
    MacroShelf shelf(file);
    // Before load the library is empty, so the list is empty as well.
    EXPECT_TRUE(shelf.deviceList().empty());
    ASSERT_TRUE(shelf.load());
    EXPECT_EQ(shelf.library(), twoSets());
    EXPECT_EQ(listed(shelf), (Names{u"A", u"B"}));

    const DeviceMacroList& held = shelf.deviceList();  // as the monitor holds it
    MacroLibrary other;
    other.appendSet(u"New").appendMacro(u"N");
    shelf.replace(other);
    EXPECT_EQ(listed(shelf), (Names{u"N"}));
    EXPECT_EQ(&held, &shelf.deviceList()) << "the holder's reference sees the change";
    ASSERT_TRUE(shelf.save());

    // The file read again; then damaged, which leaves an empty library and no
    // list pointing into what was there.
    MacroShelf reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(listed(reread), (Names{u"N"}));
    // The file is overwritten with text that is no library, so the next load fails.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";
    EXPECT_FALSE(reread.load());
    EXPECT_TRUE(reread.library().empty());
    EXPECT_TRUE(reread.deviceList().empty());
}

// change() passes on the callable's result (the bool from removeSetAt). Once set 0 is gone, Other
// becomes the first set. In the throwing case the library is cleared before the throw, and the
// list is still rebuilt, to empty.
TEST(MacroShelf, EveryChangeRestepsTheListEvenWhenItThrows) {
    MacroShelf shelf;
    shelf.replace(twoSets());
    shelf.change([](MacroLibrary& l) { l.setAt(0)->appendMacro(u"D"); });
    EXPECT_EQ(listed(shelf), (Names{u"A", u"B", u"D"}));
    const bool removed = shelf.change([](MacroLibrary& l) { return l.removeSetAt(0); });
    EXPECT_TRUE(removed);
    EXPECT_EQ(listed(shelf), (Names{u"C"})) << "the next set is the one the mouse gets";
    EXPECT_THROW(shelf.change([](MacroLibrary& l) {
        l.clear();
        throw std::runtime_error("refused half way");
    }),
                 std::runtime_error);
    EXPECT_TRUE(shelf.deviceList().empty());
}

// A copy edited through change() leaves the original's list alone. Move-assigning back keeps the
// address the holder took, and a copy or move of the result lists B from its own library.
TEST(MacroShelf, CopiesAndMovesListTheirOwnLibrary) {
    MacroShelf shelf("/shelf/file.mlf");
    shelf.replace(twoSets());
    MacroShelf copy = shelf;  // a command's working copy
    EXPECT_EQ(copy.file(), shelf.file());
    EXPECT_EQ(listed(copy), (Names{u"A", u"B"}));
    copy.change([](MacroLibrary& l) { l.setAt(0)->removeMacroAt(0); });
    EXPECT_EQ(listed(copy), (Names{u"B"}));
    EXPECT_EQ(listed(shelf), (Names{u"A", u"B"})) << "the original is untouched";

    const DeviceMacroList& held = shelf.deviceList();
    shelf = std::move(copy);  // the change taken back
    EXPECT_EQ(listed(shelf), (Names{u"B"}));
    EXPECT_EQ(&held, &shelf.deviceList());
    copy = shelf;
    EXPECT_EQ(listed(copy), (Names{u"B"}));
    MacroShelf moved(std::move(copy));
    EXPECT_EQ(listed(moved), (Names{u"B"}));
}

}  // namespace
}  // namespace vantor
