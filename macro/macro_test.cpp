/*
 * Tests Macro's fixed array of 336 action slots and how its count is clamped: defaults, insert,
 * remove, out-of-range indexes and counts, and copyInto. key() builds an action with the code in
 * byte 0 and zero in the other bytes.
 */
#include "macro/macro.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

MacroAction key(std::uint8_t vk) {
    return MacroAction{{vk, 0, 0, 0}};
}

TEST(Macro, NewMacroDefaults) {
    Macro m(u"M1");
    EXPECT_EQ(m.loopType, 2);
    EXPECT_EQ(m.loopCount, 1);
    EXPECT_EQ(m.commandCount, 0);
    EXPECT_EQ(m.usedCount(), 0);
}

// Inserting at index 1000, past the count, appends, so 336 inserts fill every slot and the next is
// refused. Into an empty macro, index 5 lands at slot 0, and an insert at 0 then shifts it to slot
// 1.
TEST(Macro, InsertIsRefusedWhenFullAndAppendsBeyondCount) {
    Macro m;
    for (int i = 0; i < Macro::kSlotCount; ++i)
        ASSERT_TRUE(m.insertAction(1000, key(0x41)));
    EXPECT_FALSE(m.insertAction(0, key(0x42)));
    EXPECT_EQ(m.usedCount(), 336);

    Macro n;
    n.insertAction(5, key(0x41));
    n.insertAction(0, key(0x42));
    EXPECT_EQ(n.actionAt(0), key(0x42));
    EXPECT_EQ(n.actionAt(1), key(0x41));
}

// Removing slot 0 of five shifts B-E down to slots 0-3 and zeroes slot 4; index 4 is then past the
// count of 4 and is refused.
TEST(Macro, RemoveShiftsDownAndClearsLastSlot) {
    Macro m;
    for (std::uint8_t i = 0; i < 5; ++i)
        m.appendAction(key(0x41 + i));
    EXPECT_TRUE(m.removeAction(0));
    EXPECT_EQ(m.usedCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.actionAt(i), key(0x42 + i)) << "slot " << i;
    EXPECT_EQ(m.actionAt(4), MacroAction{});
    EXPECT_FALSE(m.removeAction(4));
}

// A declared count of 100000 reads as 336, so the macro counts as full; -5 reads as 0, so nothing
// can be removed.
TEST(Macro, OutOfRangeIndexesAndCounts) {
    Macro m;
    m.setAction(0, key(0x41));
    EXPECT_EQ(m.actionAt(336), key(0x41)) << "an index past the slots reads slot 0";
    EXPECT_FALSE(m.setAction(336, key(0x42)));
    m.actionCount = 100000;  // as a damaged file may declare
    EXPECT_EQ(m.usedCount(), 336);
    EXPECT_FALSE(m.insertAction(0, key(0x42)));
    m.actionCount = -5;
    EXPECT_EQ(m.usedCount(), 0);
    EXPECT_FALSE(m.removeAction(0));
}

// The target held 10 actions; after the copy only 2 are used and slot 2 reads as zero, while the
// target's loop type 4 stays.
TEST(Macro, CopyIntoTakesNameAndUsedActionsOnly) {
    Macro lib(u"Combo");
    lib.loopType = 1;
    lib.loopCount = 9;
    lib.commandCount = 3;
    lib.appendAction(key(0x41));
    lib.appendAction(key(0x42));
    Macro assigned(u"Old");
    for (int i = 0; i < 10; ++i)
        assigned.appendAction(key(0x5A));
    assigned.loopType = 4;
    lib.copyInto(assigned);
    EXPECT_EQ(assigned.name, u"Combo");
    EXPECT_EQ(assigned.usedCount(), 2);
    EXPECT_EQ(assigned.actionAt(1), key(0x42));
    EXPECT_EQ(assigned.actionAt(2), MacroAction{});
    EXPECT_EQ(assigned.loopType, 4) << "loop settings are not copied";
}

}  // namespace
}  // namespace vantor
