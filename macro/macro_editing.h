// The editing rules of a macro's actions, as the macro manager applies them.
// Each operation changes the macro's actions and its command count together
// and says what happened: accepted, or refused and why (the window shows its
// notice for a refusal; a refused operation changes nothing).
//
// The insert operations take the value the user chose in the action dialog
// (key, distance, delay), so the window runs the dialog first, on a copy of
// the action, and applies the rule when the dialog confirms. Cancelling the
// dialog is simply not calling the operation. checkInsert() tells beforehand
// whether an insertion can be made, so a refused one opens no dialog.
//
// The press and the release of one key or mouse button belong together:
// editing the key of one half changes the other half too, and deleting one
// half deletes both, so no edit leaves a key or button held down when the
// macro has played.
#pragma once

#include <cstdint>

#include "macro/macro.h"

namespace vantor {

// The choices of the insert-action popup, by their popup numbers.
enum class InsertChoice : std::uint8_t {
    LeftClick = 0,
    RightClick = 1,
    MiddleClick = 2,
    Delay = 3,
    Key = 4,
    MoveLeft = 5,
    MoveRight = 6,
    MoveUp = 7,
    MoveDown = 8,
};

enum class MacroEditRefusal : std::uint8_t {
    None,
    CommandLimit,  // the command count would pass 168
    SlotsFull,     // the actions would not fit in the 336 slots
    NoAction,      // the index is not one of the macro's actions
    NotEditable,   // a mouse step, which no dialog edits
    NotAKey,       // a code that would read back as a delay or a mouse step
};

// What a macro edit did. (The setting rules of edit/ answer with
// edit::EditResult, which says which device groups and files changed.)
struct MacroEditResult {
    MacroEditRefusal refusal = MacroEditRefusal::None;
    int firstAction = -1;  // first action added or changed (to scroll to), -1 when none
    int selection = -1;    // the action list's selection afterwards, -1 for none
    int commandDelta = 0;  // change of the command count

    bool accepted() const { return refusal == MacroEditRefusal::None; }
};

inline constexpr std::uint32_t kClickDelayMs = 50;              // between press and release
inline constexpr std::uint32_t kNewDelayMs = 100;               // a newly inserted delay
inline constexpr std::uint32_t kCountedDelayThresholdMs = 127;  // longer delays count
inline constexpr std::uint32_t kMaxEditedDelayMs = 15300000;    // the delay dialog's limit
inline constexpr int kMaxMovementDistance = 127;

// The delay dialog's value: a typed number held to 0-15300000 ms.
std::uint32_t editedDelayMs(std::int64_t typed);
// A pointer movement in the direction of an insert choice (5-8): left and up
// move by -distance, right and down by +distance; distance is held to 1-127.
MacroAction movementFor(InsertChoice direction, int distance);

// The loop count box's value: a typed number held to 1-255.
std::uint8_t loopCountFromTyped(std::int64_t typed);
// Sets the loop type; refused (false) for a value that is none of the three.
bool setLoopType(Macro& macro, std::uint8_t loopType);

// Whether the choice can be inserted now: clicks and keys need two commands
// and three slots, movements one of each, a delay a free slot unless the
// macro already ends with one (that delay is edited instead).
MacroEditRefusal checkInsert(const Macro& macro, InsertChoice choice);

// Appends press, 50 ms, release of a mouse button (0xE0-0xE4). +2 commands.
MacroEditResult insertMouseClick(Macro& macro, std::uint8_t button);
// Appends press, 50 ms, release of a keyboard key. +2 commands.
MacroEditResult insertKey(Macro& macro, std::uint8_t vk);
// Appends movementFor(direction, distance). +1 command.
MacroEditResult insertMovement(Macro& macro, InsertChoice direction, int distance);

// Which delay the delay dialog opens for an insertion: the macro's last
// action when it already is a delay, else a new one of 100 ms.
struct DelayInsertPlan {
    int index = 0;        // where the delay is or will be
    bool appends = true;  // false: the existing last delay is edited
    std::uint32_t initialMs = kNewDelayMs;
};
DelayInsertPlan planInsertDelay(const Macro& macro);
// Carries out the plan with the dialog's value: appends a delay of `ms` (as
// a 100 ms delay edited to `ms`) or edits the last delay to `ms`.
MacroEditResult insertDelay(Macro& macro, std::uint32_t ms);

// What the edit command opens for action i.
enum class EditTarget : std::uint8_t { None, Delay, Key };
EditTarget editTargetOf(const Macro& macro, int i);

// Replaces delay i by `ms`: +1 command when it goes from 127 ms or less to
// more, -1 the other way. Refused when it is not a delay or the count would
// pass 168; the count never goes below 0.
MacroEditResult editDelay(Macro& macro, int i, std::uint32_t ms);
// Replaces the key of key action i, keeping its press or release, and the
// key of its paired action (the release of that press, or the press of that
// release). Mouse steps and delays are refused, and so is a code that is
// not a key.
MacroEditResult editKey(Macro& macro, int i, std::uint8_t vk);
// Removes action i, and its paired action when it has one: -1 command for
// each removed action that is not a delay (never below 0). The selection
// stays at the first removed index, or moves back to the new last action.
MacroEditResult deleteAction(Macro& macro, int i);

// The other half of key or button action i: for a press, the next action
// with the same code when that is its release; for a release, the previous
// action with the same code when that is its press. -1 when action i is no
// key or button action or has no other half.
int pairedAction(const Macro& macro, int i);
// Ends whatever the macro leaves held down: each press without its release
// gets a release appended while the command limit and the slots allow, and
// is removed otherwise.
MacroEditResult releaseHeldKeys(Macro& macro);

}  // namespace vantor
