/*
 * Checks the macro editing functions against a Macro's action slots, its commandCount and the
 * MacroEditResult each edit returns (accepted, refusal, firstAction, commandDelta, selection).
 * Clicks and keys go in as press, 50 ms delay and release. Presses and releases pair up, so edits
 * and deletions change both halves. An insert is refused whole when it would pass the command
 * limit or the free slots. Range helpers for dialog values and loop settings are checked last, and
 * heldAtEnd replays a macro to prove that no key or button stays down after an edit.
 */
#include "macro/macro_editing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "macro/macro_action.h"

namespace vantor {
namespace {

// A macro holding `commands` counted actions (key presses), with no delays.
Macro withCommands(int commands) {
    Macro m(u"m");
    for (int i = 0; i < commands; ++i)
        m.appendAction(makeKey(0x41, false));
    // The count is set by hand, one per appended press; with 167 presses the macro sits one
    // command below the limit that a movement can still reach.
    m.commandCount = static_cast<std::uint8_t>(commands);
    return m;
}

// Expected layout: slots 0-2 hold the right button's press, a 50 ms delay and its release, and
// slots 3-5 hold the same for key 0x5A. So firstAction is 3 for the key, and commandCount is 4,
// two per press-release pair, with the delays uncounted.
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
    // 0x41 is used as a keyboard key throughout, not a mouse button code, so the click insert
    // refuses it as NotEditable rather than NotAKey.
    EXPECT_EQ(insertMouseClick(m, 0x41).refusal, MacroEditRefusal::NotEditable);
}

TEST(MacroEditing, CommandLimitRefusesTwoButTakesOne) {
    // At 167 commands a key or click needs two more and would pass 168, so all three refusals
    // leave the macro equal to its copy. A movement needs one and lands exactly on 168, after
    // which even a one-step movement is refused.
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
    // 500 ms is above the 127 ms threshold and would count as a command, so it is refused at 168,
    // while a 100 ms delay still goes in and leaves the count unchanged.
    EXPECT_EQ(insertDelay(m, 500).refusal, MacroEditRefusal::CommandLimit);
    EXPECT_TRUE(insertDelay(m, 100).accepted());
    EXPECT_EQ(m.commandCount, 168);
}

TEST(MacroEditing, FullSlotsRefuseWhatWouldNotFitWhole) {
    Macro m(u"m");
    // 334 short delays fill all but two of the 336 slots without using any command, so slots, not
    // commands, are what run out here.
    for (int i = 0; i < 334; ++i)
        m.appendAction(makeDelay(10));  // delays of 127 ms or less need no command
    // A click needs three slots (press, delay, release) and only two are free, so it is refused
    // rather than cut short.
    EXPECT_EQ(checkInsert(m, InsertChoice::LeftClick), MacroEditRefusal::SlotsFull);
    EXPECT_EQ(insertMouseClick(m, macro_code::kMouseLeft).refusal, MacroEditRefusal::SlotsFull)
        << "a press without its release would hold the button down";
    EXPECT_EQ(m.usedCount(), 334);
    // Each movement takes one slot and one command: two fit, bringing usedCount to 336 and
    // commandCount to 2, and then a third movement or any delay is refused.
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
    // 0xF6 is -10 as a two's complement byte: moving left stores a negative X distance.
    EXPECT_EQ(m.actionAt(0).bytes, (std::array<std::uint8_t, 4>{0xE5, 0, 0, 0xF6}));
    // A distance of 500 is cut to 127, and the 0 on the next line is raised to 1, the smallest
    // step stored.
    EXPECT_EQ(m.actionAt(1), makeMovement(macro_code::kMoveX, 127));
    EXPECT_EQ(m.actionAt(2), makeMovement(macro_code::kMoveY, 1));
    EXPECT_EQ(insertMovement(m, InsertChoice::Key, 1).refusal, MacroEditRefusal::NotEditable);
}

TEST(MacroEditing, InsertDelayAppendsOrReopensTheLastDelay) {
    Macro m(u"m");
    // On an empty macro the plan appends at slot 0 and offers 100 ms as the starting value; 100 ms
    // is short enough to add no command.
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
    // With the macro ending in a delay, inserting replaces that delay: usedCount stays 1, and 300
    // ms, being over 127, adds one command.
    const MacroEditResult r = insertDelay(m, 300);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(m.usedCount(), 1);
    EXPECT_EQ(m.actionAt(0), makeDelay(300));
    EXPECT_EQ(r.commandDelta, 1);

    // The key adds press, delay and release in slots 1-3 (two commands). The last action is now a
    // release, so the 128 ms delay is appended as slot 4 and counted, giving 5 slots and 4
    // commands.
    insertKey(m, 0x41);
    EXPECT_TRUE(planInsertDelay(m).appends);
    ASSERT_TRUE(insertDelay(m, 128).accepted());
    EXPECT_EQ(m.usedCount(), 5);
    EXPECT_EQ(m.commandCount, 4);
}

TEST(MacroEditing, DelayEditCountsAcrossTheThreshold) {
    Macro m = withCommands(3);
    // withCommands(3) fills slots 0-2, so this delay lands at slot 3. The edits below trace the
    // 127 ms threshold: 100 to 200 crosses up (+1), 200 to 100 crosses down (-1), 100 to 127 stays
    // short (0), 127 to 128 crosses up (+1), and 128 to 15 300 000 stays long (0).
    insertDelay(m, 100);
    EXPECT_EQ(editDelay(m, 3, 200).commandDelta, 1);
    EXPECT_EQ(m.commandCount, 4);
    EXPECT_EQ(editDelay(m, 3, 100).commandDelta, -1);
    EXPECT_EQ(m.commandCount, 3);
    EXPECT_EQ(editDelay(m, 3, 127).commandDelta, 0);
    EXPECT_EQ(editDelay(m, 3, 128).commandDelta, 1);
    EXPECT_EQ(editDelay(m, 3, 15300000).commandDelta, 0);  // 0xE975A0
    // After the leading byte 3, the delay's three bytes hold 15 300 000 big-endian: 0xE9 x 65536 +
    // 0x75 x 256 + 0xA0.
    EXPECT_EQ(m.actionAt(3).bytes, (std::array<std::uint8_t, 4>{3, 0xE9, 0x75, 0xA0}));
    // Slot 0 is a key, so the delay edit refuses it; slot 4 lies past the four used slots.
    EXPECT_EQ(editDelay(m, 0, 10).refusal, MacroEditRefusal::NotEditable);
    EXPECT_EQ(editDelay(m, 4, 10).refusal, MacroEditRefusal::NoAction);

    // A recorded long delay is not counted; shortening it must not wrap the
    // count of a macro whose keys were deleted.
    Macro alone(u"m");
    // The long delay is appended without touching the count, so commandCount starts at 0; taking 1
    // off that uint8_t count would read 255.
    alone.appendAction(makeDelay(300));
    EXPECT_TRUE(editDelay(alone, 0, 100).accepted());
    EXPECT_EQ(alone.commandCount, 0);
}

TEST(MacroEditing, KeyEditKeepsTheFlagAndLeavesMouseStepsAlone) {
    Macro m(u"m");
    // Slots after the three inserts: 0-2 key press, delay and release; 3-5 the left click; 6 the
    // upward movement; 7 is past the end. commandCount is 5: two per pair plus the movement.
    insertKey(m, 0x41);
    insertMouseClick(m, macro_code::kMouseLeft);
    insertMovement(m, InsertChoice::MoveUp, 3);
    EXPECT_EQ(editTargetOf(m, 0), EditTarget::Key);
    EXPECT_EQ(editTargetOf(m, 1), EditTarget::Delay);
    EXPECT_EQ(editTargetOf(m, 3), EditTarget::None);
    EXPECT_EQ(editTargetOf(m, 6), EditTarget::None);
    EXPECT_EQ(editTargetOf(m, 7), EditTarget::None);

    // Editing the release at slot 2 also rewrites its press at slot 0 to 0x42, and each half keeps
    // its press or release flag. The count does not change.
    ASSERT_TRUE(editKey(m, 2, 0x42).accepted());
    EXPECT_EQ(m.actionAt(2), makeKey(0x42, true));
    EXPECT_EQ(m.commandCount, 5);
    EXPECT_EQ(editKey(m, 3, 0x42).refusal, MacroEditRefusal::NotEditable);
    EXPECT_EQ(editKey(m, 1, 0x42).refusal, MacroEditRefusal::NotEditable);
    // Slot 0 is an editable key, yet 0x03 is refused as NotAKey, so the new code is checked as
    // well as the slot.
    EXPECT_EQ(editKey(m, 0, 0x03).refusal, MacroEditRefusal::NotAKey);
    EXPECT_EQ(editKey(m, 9, 0x42).refusal, MacroEditRefusal::NoAction);
    // The press changed with its release; the refused edits left it.
    EXPECT_EQ(m.actionAt(0), makeKey(0x42, false));
}

TEST(MacroEditing, DeleteCountsKeysNotDelaysAndMovesTheSelectionBack) {
    Macro m(u"m");
    insertKey(m, 0x41);  // press, 50 ms, release: 2 commands
    insertMovement(m, InsertChoice::MoveRight, 4);
    // Slots are press 0, delay 1, release 2 and movement 3. Deleting the delay shifts the rest
    // down one, so a selection of 1 now rests on the release.
    MacroEditResult r = deleteAction(m, 1);
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(m.commandCount, 3) << "deleting a delay leaves the count";
    EXPECT_EQ(r.selection, 1) << "the selection stays on the next action";
    // Slot 2 is now the movement. Removing it leaves two slots, so a selection of 2 would be past
    // the end and falls back to 1.
    r = deleteAction(m, 2);
    EXPECT_EQ(m.commandCount, 2) << "deleting a movement lowers the count";
    EXPECT_EQ(r.selection, 1) << "past the new end the selection moves back";
    // Deleting the release takes its press too, which empties the macro. -1 marks no selection,
    // and a delete on the empty macro is refused with the count left at 0.
    r = deleteAction(m, 1);
    EXPECT_EQ(m.usedCount(), 0) << "the release went with its press";
    EXPECT_EQ(m.commandCount, 0);
    EXPECT_EQ(r.commandDelta, -2);
    EXPECT_EQ(r.selection, -1);
    EXPECT_EQ(deleteAction(m, 0).refusal, MacroEditRefusal::NoAction);
    EXPECT_EQ(m.commandCount, 0);
}

// Plays the macro's key and button changes through and returns the codes
// still down at its end.
std::vector<int> heldAtEnd(const Macro& m) {
    // One flag per code byte. A later press or release of the same code overwrites the earlier
    // state, so only each code's last change counts.
    std::array<bool, 256> down{};
    for (int i = 0; i < m.usedCount(); ++i) {
        const MacroAction a = m.actionAt(i);
        if (isDelay(a) || isMovement(a))
            continue;
        // Delays and movements were skipped above; for every other action the first byte is the
        // key or button code.
        down[a.bytes[0]] = !isRelease(a);
    }
    std::vector<int> held;
    for (int code = 0; code < 256; ++code)
        if (down[static_cast<std::size_t>(code)])
            held.push_back(code);
    return held;
}

TEST(MacroEditing, KeyEditsAndDeletionsNeverLeaveAKeyHeld) {
    // Shift down, A tapped twice, Shift up, then a right click.
    Macro m(u"m");
    // Slots: 0 Shift press, 1 20 ms, 2 A press, 3 30 ms, 4 A release, 5 A press, 6 A release, 7
    // Shift release. The click then takes slots 8-10, and commandCount becomes 8.
    for (const MacroAction a :
         {makeKey(0xA0, false), makeDelay(20), makeKey(0x41, false), makeDelay(30),
          makeKey(0x41, true), makeKey(0x41, false), makeKey(0x41, true), makeKey(0xA0, true)})
        m.appendAction(a);
    m.commandCount = 6;
    insertMouseClick(m, macro_code::kMouseRight);  // 8, 9, 10

    EXPECT_EQ(pairedAction(m, 0), 7) << "Shift's press finds its release past the A taps";
    EXPECT_EQ(pairedAction(m, 7), 0);
    EXPECT_EQ(pairedAction(m, 2), 4);
    EXPECT_EQ(pairedAction(m, 6), 5) << "the second tap's release pairs with the second press";
    EXPECT_EQ(pairedAction(m, 10), 8) << "mouse buttons pair too";
    EXPECT_EQ(pairedAction(m, 1), -1) << "a delay has no other half";

    // Editing the release of the first tap changes its press, not the second tap.
    MacroEditResult r = editKey(m, 4, 0x42);
    // firstAction points at the rewritten press (2) and the selection stays on the edited release
    // (4); the second tap at slot 5 still reads 0x41.
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.firstAction, 2);
    EXPECT_EQ(r.selection, 4);
    EXPECT_EQ(m.actionAt(2), makeKey(0x42, false));
    EXPECT_EQ(m.actionAt(4), makeKey(0x42, true));
    EXPECT_EQ(m.actionAt(5), makeKey(0x41, false));
    EXPECT_TRUE(heldAtEnd(m).empty());

    // Deleting Shift's release takes its press along.
    r = deleteAction(m, 7);
    // Shift's halves at 0 and 7 go together (-2, so the count drops from 8 to 6). The selection
    // moves to 0, which now holds the 20 ms delay.
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.commandDelta, -2);
    EXPECT_EQ(m.commandCount, 6);
    EXPECT_EQ(r.selection, 0);
    EXPECT_EQ(m.actionAt(0), makeDelay(20));
    EXPECT_TRUE(heldAtEnd(m).empty());

    // Deleting the right button's press takes its release along.
    const int press = m.usedCount() - 3;
    // The remaining nine slots end with the click at 6, 7 and 8. Deleting the press at 6 also
    // removes the release at 8, leaving seven slots with the selection on the 50 ms delay.
    r = deleteAction(m, press);
    EXPECT_EQ(m.usedCount(), press + 1) << "only the 50 ms delay is left of the click";
    EXPECT_EQ(r.selection, press);
    EXPECT_TRUE(heldAtEnd(m).empty());

    // A lone press (from a file) is edited and deleted alone.
    Macro lone(u"m");
    // The release is of another key, so the press has no partner: the edit changes slot 0 only,
    // and the delete removes one counted action.
    lone.appendAction(makeKey(0x41, false));
    lone.appendAction(makeKey(0x42, true));
    lone.commandCount = 2;
    EXPECT_EQ(pairedAction(lone, 0), -1);
    ASSERT_TRUE(editKey(lone, 0, 0x43).accepted());
    EXPECT_EQ(lone.actionAt(1), makeKey(0x42, true));
    EXPECT_EQ(deleteAction(lone, 0).commandDelta, -1);
}

TEST(MacroEditing, HeldKeysAreReleasedWhileThereIsRoomAndRemovedAfter) {
    Macro m(u"m");
    // Ctrl and the left button are pressed but never released, while C is. With slots and commands
    // to spare, releases for both are appended at 5 and 6, adding two commands.
    m.appendAction(makeKey(0xA2, false));  // Ctrl down
    m.appendAction(makeDelay(40));
    m.appendAction(makeKey(0x43, false));  // C down
    m.appendAction(makeKey(0x43, true));   // C up
    m.appendAction(makeKey(macro_code::kMouseLeft, false));
    m.commandCount = 4;
    const MacroEditResult r = releaseHeldKeys(m);
    EXPECT_EQ(r.commandDelta, 2);
    EXPECT_EQ(r.firstAction, 5);
    ASSERT_EQ(m.usedCount(), 7);
    EXPECT_EQ(m.actionAt(5), makeKey(0xA2, true));
    EXPECT_EQ(m.actionAt(6), makeKey(macro_code::kMouseLeft, true));
    EXPECT_TRUE(heldAtEnd(m).empty());
    EXPECT_EQ(releaseHeldKeys(m).commandDelta, 0) << "nothing is held any more";

    // At the command limit the press goes instead; the delays stay.
    Macro full = withCommands(0);
    // Slots: Shift press, delay, 83 A taps (166 presses and releases), delay, B press. That is 170
    // slots and 168 commands, the limit, so no release can be added.
    full.appendAction(makeKey(0xA0, false));
    full.appendAction(makeDelay(10));
    for (int i = 0; i < 83; ++i) {
        full.appendAction(makeKey(0x41, false));
        full.appendAction(makeKey(0x41, true));
    }
    full.appendAction(makeDelay(10));
    full.appendAction(makeKey(0x42, false));
    full.commandCount = Macro::kMaxCommands;
    const int before = full.usedCount();
    // Both unreleased presses, Shift at 0 and B last, are removed instead: two slots and two
    // commands fewer, leaving a delay at each end.
    EXPECT_EQ(releaseHeldKeys(full).commandDelta, -2);
    EXPECT_EQ(full.commandCount, Macro::kMaxCommands - 2);
    EXPECT_EQ(full.usedCount(), before - 2);
    EXPECT_EQ(full.actionAt(0), makeDelay(10));
    EXPECT_EQ(full.actionAt(full.usedCount() - 1), makeDelay(10));
    EXPECT_TRUE(heldAtEnd(full).empty());
}

TEST(MacroEditing, DialogValuesAndLoopSettingsAreHeldToTheirRanges) {
    // Typed delays are clamped to 0 through kMaxEditedDelayMs, which the byte check below shows to
    // be 15 300 000 ms.
    EXPECT_EQ(editedDelayMs(20000000), kMaxEditedDelayMs);
    EXPECT_EQ(makeDelay(editedDelayMs(20000000)).bytes,
              (std::array<std::uint8_t, 4>{3, 0xE9, 0x75, 0xA0}));  // 15 300 000
    EXPECT_EQ(editedDelayMs(-5), 0u);
    EXPECT_EQ(editedDelayMs(250), 250u);

    // Left and up give negative distances, right and down positive ones; each distance is held to
    // 1 through 127 before its sign is applied.
    EXPECT_EQ(movementFor(InsertChoice::MoveLeft, 10), makeMovement(macro_code::kMoveX, -10));
    EXPECT_EQ(movementFor(InsertChoice::MoveLeft, 10).bytes[3], 0xF6);
    EXPECT_EQ(movementFor(InsertChoice::MoveRight, 0), makeMovement(macro_code::kMoveX, 1));
    EXPECT_EQ(movementFor(InsertChoice::MoveUp, 500), makeMovement(macro_code::kMoveY, -127));
    EXPECT_EQ(movementFor(InsertChoice::MoveDown, 7), makeMovement(macro_code::kMoveY, 7));

    // Typed loop counts are held to 1 through 255. A refused loop type leaves the previous one in
    // place.
    EXPECT_EQ(loopCountFromTyped(300), 255);
    EXPECT_EQ(loopCountFromTyped(0), 1);
    EXPECT_EQ(loopCountFromTyped(42), 42);
    Macro m(u"m");
    EXPECT_TRUE(setLoopType(m, Macro::kLoopUntilPressedAgain));
    EXPECT_EQ(m.loopType, 4);
    EXPECT_FALSE(setLoopType(m, 3));
    EXPECT_EQ(m.loopType, 4);
}

}  // namespace
}  // namespace vantor
