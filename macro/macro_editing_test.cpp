#include "macro/macro_editing.h"

#include <gtest/gtest.h>

#include "macro/macro_action.h"

namespace vantor {
namespace {

// A macro holding `commands` counted actions (key presses), with no delays.
Macro withCommands(int commands) {
    Macro m(u"m");
    for (int i = 0; i < commands; ++i)
        m.appendAction(makeKey(0x41, false));
    m.commandCount = static_cast<std::uint8_t>(commands);
    return m;
}

TEST(MacroEditing, ClickAndKeyAppendPressDelayRelease) {
    Macro m(u"m");
    const MacroEditResult click = insertMouseClick(m, macro_code::kMouseRight);
    ASSERT_TRUE(click.accepted());
    EXPECT_EQ(click.firstAction, 0);
    const MacroEditResult key = insertKey(m, 0x5A);
    ASSERT_TRUE(key.accepted());
    EXPECT_EQ(key.firstAction, 3);
    ASSERT_EQ(m.usedCount(), 6);
    EXPECT_EQ(m.actionAt(0), makeKey(0xE1, false));
    EXPECT_EQ(m.actionAt(1), makeDelay(50));
    EXPECT_EQ(m.actionAt(2), makeKey(0xE1, true));
    EXPECT_EQ(m.actionAt(3), makeKey(0x5A, false));
    EXPECT_EQ(m.actionAt(5), makeKey(0x5A, true));
    EXPECT_EQ(m.commandCount, 4);
    EXPECT_EQ(insertKey(m, 0xE5).refusal, MacroEditRefusal::NotAKey)
        << "0xE5 would read as a movement";
    EXPECT_EQ(insertMouseClick(m, 0x41).refusal, MacroEditRefusal::NotEditable);
}

TEST(MacroEditing, CommandLimitRefusesTwoButTakesOne) {
    Macro m = withCommands(167);
    const Macro before = m;
    EXPECT_EQ(checkInsert(m, InsertChoice::Key), MacroEditRefusal::CommandLimit);
    EXPECT_EQ(insertKey(m, 0x41).refusal, MacroEditRefusal::CommandLimit);
    EXPECT_EQ(insertMouseClick(m, macro_code::kMouseLeft).refusal, MacroEditRefusal::CommandLimit);
    EXPECT_EQ(m, before) << "a refusal changes nothing";

    EXPECT_EQ(checkInsert(m, InsertChoice::MoveUp), MacroEditRefusal::None);
    const MacroEditResult move = insertMovement(m, InsertChoice::MoveUp, 10);
    ASSERT_TRUE(move.accepted());
    EXPECT_EQ(m.commandCount, 168);
    EXPECT_EQ(m.actionAt(167), makeMovement(macro_code::kMoveY, -10));
    EXPECT_EQ(insertMovement(m, InsertChoice::MoveRight, 1).refusal,
              MacroEditRefusal::CommandLimit);
    // A 100 ms delay needs no command, a longer one does.
    EXPECT_EQ(checkInsert(m, InsertChoice::Delay), MacroEditRefusal::None);
    EXPECT_EQ(insertDelay(m, 500).refusal, MacroEditRefusal::CommandLimit);
    EXPECT_TRUE(insertDelay(m, 100).accepted());
    EXPECT_EQ(m.commandCount, 168);
}

TEST(MacroEditing, FullSlotsRefuseWhatWouldNotFitWhole) {
    Macro m(u"m");
    for (int i = 0; i < 334; ++i)
        m.appendAction(makeDelay(10));  // delays of 127 ms or less need no command
    EXPECT_EQ(checkInsert(m, InsertChoice::LeftClick), MacroEditRefusal::SlotsFull);
    EXPECT_EQ(insertMouseClick(m, macro_code::kMouseLeft).refusal, MacroEditRefusal::SlotsFull)
        << "a press without its release would hold the button down";
    EXPECT_EQ(m.usedCount(), 334);
    EXPECT_TRUE(insertMovement(m, InsertChoice::MoveRight, 5).accepted());
    EXPECT_TRUE(insertMovement(m, InsertChoice::MoveDown, 5).accepted());
    EXPECT_EQ(insertMovement(m, InsertChoice::MoveLeft, 5).refusal, MacroEditRefusal::SlotsFull);
    EXPECT_EQ(insertDelay(m, 100).refusal, MacroEditRefusal::SlotsFull);
    EXPECT_EQ(m.commandCount, 2);
}

TEST(MacroEditing, MovementDirectionsAndDistanceLimits) {
    Macro m(u"m");
    insertMovement(m, InsertChoice::MoveLeft, 10);
    insertMovement(m, InsertChoice::MoveRight, 500);
    insertMovement(m, InsertChoice::MoveDown, 0);
    EXPECT_EQ(m.actionAt(0).bytes, (std::array<std::uint8_t, 4>{0xE5, 0, 0, 0xF6}));
    EXPECT_EQ(m.actionAt(1), makeMovement(macro_code::kMoveX, 127));
    EXPECT_EQ(m.actionAt(2), makeMovement(macro_code::kMoveY, 1));
    EXPECT_EQ(insertMovement(m, InsertChoice::Key, 1).refusal, MacroEditRefusal::NotEditable);
}

TEST(MacroEditing, InsertDelayAppendsOrReopensTheLastDelay) {
    Macro m(u"m");
    DelayInsertPlan plan = planInsertDelay(m);
    EXPECT_TRUE(plan.appends);
    EXPECT_EQ(plan.index, 0);
    EXPECT_EQ(plan.initialMs, 100u);
    ASSERT_TRUE(insertDelay(m, 100).accepted());
    EXPECT_EQ(m.actionAt(0), makeDelay(100));
    EXPECT_EQ(m.commandCount, 0);

    plan = planInsertDelay(m);
    EXPECT_FALSE(plan.appends) << "a macro ending in a delay edits that delay";
    EXPECT_EQ(plan.index, 0);
    const MacroEditResult r = insertDelay(m, 300);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(m.usedCount(), 1);
    EXPECT_EQ(m.actionAt(0), makeDelay(300));
    EXPECT_EQ(r.commandDelta, 1);

    insertKey(m, 0x41);
    EXPECT_TRUE(planInsertDelay(m).appends);
    ASSERT_TRUE(insertDelay(m, 128).accepted());
    EXPECT_EQ(m.usedCount(), 5);
    EXPECT_EQ(m.commandCount, 4);
}

TEST(MacroEditing, DelayEditCountsAcrossTheThreshold) {
    Macro m = withCommands(3);
    insertDelay(m, 100);
    EXPECT_EQ(editDelay(m, 3, 200).commandDelta, 1);
    EXPECT_EQ(m.commandCount, 4);
    EXPECT_EQ(editDelay(m, 3, 100).commandDelta, -1);
    EXPECT_EQ(m.commandCount, 3);
    EXPECT_EQ(editDelay(m, 3, 127).commandDelta, 0);
    EXPECT_EQ(editDelay(m, 3, 128).commandDelta, 1);
    EXPECT_EQ(editDelay(m, 3, 15300000).commandDelta, 0);  // 0xE975A0
    EXPECT_EQ(m.actionAt(3).bytes, (std::array<std::uint8_t, 4>{3, 0xE9, 0x75, 0xA0}));
    EXPECT_EQ(editDelay(m, 0, 10).refusal, MacroEditRefusal::NotEditable);
    EXPECT_EQ(editDelay(m, 4, 10).refusal, MacroEditRefusal::NoAction);

    // A recorded long delay is not counted; shortening it must not wrap the
    // count of a macro whose keys were deleted.
    Macro alone(u"m");
    alone.appendAction(makeDelay(300));
    EXPECT_TRUE(editDelay(alone, 0, 100).accepted());
    EXPECT_EQ(alone.commandCount, 0);
}

TEST(MacroEditing, KeyEditKeepsTheFlagAndLeavesMouseStepsAlone) {
    Macro m(u"m");
    insertKey(m, 0x41);
    insertMouseClick(m, macro_code::kMouseLeft);
    insertMovement(m, InsertChoice::MoveUp, 3);
    EXPECT_EQ(editTargetOf(m, 0), EditTarget::Key);
    EXPECT_EQ(editTargetOf(m, 1), EditTarget::Delay);
    EXPECT_EQ(editTargetOf(m, 3), EditTarget::None);
    EXPECT_EQ(editTargetOf(m, 6), EditTarget::None);
    EXPECT_EQ(editTargetOf(m, 7), EditTarget::None);

    ASSERT_TRUE(editKey(m, 2, 0x42).accepted());
    EXPECT_EQ(m.actionAt(2), makeKey(0x42, true));
    EXPECT_EQ(m.commandCount, 5);
    EXPECT_EQ(editKey(m, 3, 0x42).refusal, MacroEditRefusal::NotEditable);
    EXPECT_EQ(editKey(m, 1, 0x42).refusal, MacroEditRefusal::NotEditable);
    EXPECT_EQ(editKey(m, 0, 0x03).refusal, MacroEditRefusal::NotAKey);
    EXPECT_EQ(editKey(m, 9, 0x42).refusal, MacroEditRefusal::NoAction);
    EXPECT_EQ(m.actionAt(0), makeKey(0x41, false));
}

TEST(MacroEditing, DeleteCountsKeysNotDelaysAndMovesTheSelectionBack) {
    Macro m(u"m");
    insertKey(m, 0x41);  // press, 50 ms, release: 2 commands
    MacroEditResult r = deleteAction(m, 1);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(m.commandCount, 2) << "deleting a delay leaves the count";
    EXPECT_EQ(r.selection, 1) << "the selection stays on the next action";
    r = deleteAction(m, 1);
    EXPECT_EQ(m.commandCount, 1) << "deleting a key lowers the count";
    EXPECT_EQ(r.selection, 0) << "past the new end the selection moves back";
    r = deleteAction(m, 0);
    EXPECT_EQ(m.commandCount, 0);
    EXPECT_EQ(r.selection, -1);
    EXPECT_EQ(deleteAction(m, 0).refusal, MacroEditRefusal::NoAction);
    EXPECT_EQ(m.commandCount, 0);
}

}  // namespace
}  // namespace vantor
