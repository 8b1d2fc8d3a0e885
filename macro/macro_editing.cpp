/*
 * Applies the macro manager's editing rules on top of Macro's slot operations, keeping
 * commandCount in step with the actions. An operation that can be refused checks first, through
 * roomFor (command limit, then free slots) or its own index and code tests, and returns a refusal
 * before touching the macro; only then does it append or replace actions and adjust the count
 * through addCommands. pairedAction links a press to its release so editKey and deleteAction treat
 * both halves as one, and releaseHeldKeys replays the macro to close presses left open.
 */
#include "macro/macro_editing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "macro/macro_action.h"

namespace vantor {

namespace {

// Three slots but two commands: only the press and release count, since the 50 ms delay between
// them is below the 127 ms threshold.
constexpr int kClickActions = 3;
constexpr int kClickCommands = 2;

MacroEditResult refused(MacroEditRefusal why) {
    MacroEditResult r;
    r.refusal = why;
    return r;
}

int freeSlots(const Macro& m) {
    return Macro::kSlotCount - m.usedCount();
}

MacroEditRefusal roomFor(const Macro& m, int actions, int commands) {
    // The limit is tested before the slots, so a macro short of both reports CommandLimit; a count
    // of 0 commands skips the limit.
    if (commands > 0 && m.commandCount + commands > Macro::kMaxCommands)
        return MacroEditRefusal::CommandLimit;
    // A partial insertion would leave a press without its release.
    if (freeSlots(m) < actions)
        return MacroEditRefusal::SlotsFull;
    return MacroEditRefusal::None;
}

void addCommands(Macro& m, int delta) {
    // Held to 0-255 before narrowing, so removing from a count of 0 stays 0 instead of wrapping to
    // 255.
    m.commandCount = static_cast<std::uint8_t>(std::clamp(m.commandCount + delta, 0, 255));
}

// A key or mouse-button action, whose press and release pair up.
bool isPressOrRelease(const MacroAction& a) {
    // Buttons 0xE0-0xE4 only; movements have no release and never pair.
    return isKeyAction(a) ||
           (a.bytes[0] >= macro_code::kMouseLeft && a.bytes[0] <= macro_code::kMouseFifth);
}

bool isMovementChoice(InsertChoice c) {
    // Relies on MoveLeft to MoveDown being the contiguous values 5-8.
    return c >= InsertChoice::MoveLeft && c <= InsertChoice::MoveDown;
}

bool lastIsDelay(const Macro& m) {
    const int count = m.usedCount();
    return count > 0 && isDelay(m.actionAt(count - 1));
}

// Press, 50 ms, release: the click and key insertions.
MacroEditResult appendPressAndRelease(Macro& m, std::uint8_t code) {
    if (const MacroEditRefusal why = roomFor(m, kClickActions, kClickCommands);
        why != MacroEditRefusal::None)
        return refused(why);
    MacroEditResult r;
    r.firstAction = m.usedCount();
    m.appendAction(makeKey(code, false));
    m.appendAction(makeDelay(kClickDelayMs));
    m.appendAction(makeKey(code, true));
    addCommands(m, kClickCommands);
    r.commandDelta = kClickCommands;
    return r;
}

int delayCommandChange(std::uint32_t oldMs, std::uint32_t newMs) {
    const bool wasCounted = oldMs > kCountedDelayThresholdMs;
    const bool isCounted = newMs > kCountedDelayThresholdMs;
    // 100 to 200 ms gives +1, 200 to 100 gives -1, 200 to 300 gives 0.
    return static_cast<int>(isCounted) - static_cast<int>(wasCounted);
}

}  // namespace

std::uint32_t editedDelayMs(std::int64_t typed) {
    // Negative input gives 0 and anything above 15300000 gives 15300000, which fits the 24-bit
    // delay.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(typed, 0, kMaxEditedDelayMs));
}

std::uint8_t loopCountFromTyped(std::int64_t typed) {
    return static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(typed, Macro::kMinLoopCount, Macro::kMaxLoopCount));
}

bool setLoopType(Macro& macro, std::uint8_t loopType) {
    if (loopType != Macro::kLoopWhileHeld && loopType != Macro::kLoopCounted &&
        loopType != Macro::kLoopUntilPressedAgain)
        return false;
    macro.loopType = loopType;
    return true;
}

MacroEditRefusal checkInsert(const Macro& macro, InsertChoice choice) {
    switch (choice) {
        case InsertChoice::LeftClick:
        case InsertChoice::RightClick:
        case InsertChoice::MiddleClick:
        case InsertChoice::Key:
            return roomFor(macro, kClickActions, kClickCommands);
        case InsertChoice::Delay:
            // A trailing delay needs no slot because it is edited instead, as planInsertDelay
            // decides.
            return lastIsDelay(macro) ? MacroEditRefusal::None : roomFor(macro, 1, 0);
        case InsertChoice::MoveLeft:
        case InsertChoice::MoveRight:
        case InsertChoice::MoveUp:
        case InsertChoice::MoveDown:
            return roomFor(macro, 1, 1);
    }
    // Reached only for a value outside the named choices, such as a cast popup number of 9.
    return MacroEditRefusal::NotEditable;
}

MacroEditResult insertMouseClick(Macro& macro, std::uint8_t button) {
    if (button < macro_code::kMouseLeft || button > macro_code::kMouseFifth)
        return refused(MacroEditRefusal::NotEditable);
    return appendPressAndRelease(macro, button);
}

MacroEditResult insertKey(Macro& macro, std::uint8_t vk) {
    if (!isKeyboardCode(vk))
        return refused(MacroEditRefusal::NotAKey);
    return appendPressAndRelease(macro, vk);
}

MacroAction movementFor(InsertChoice direction, int distance) {
    // Distance 0 becomes 1 and 200 becomes 127, so the negation fits int8_t; MoveUp by 10 gives
    // code 0xE6 with -10.
    distance = std::clamp(distance, 1, kMaxMovementDistance);
    const bool negative = direction == InsertChoice::MoveLeft || direction == InsertChoice::MoveUp;
    const bool horizontal =
        direction == InsertChoice::MoveLeft || direction == InsertChoice::MoveRight;
    return makeMovement(horizontal ? macro_code::kMoveX : macro_code::kMoveY,
                        static_cast<std::int8_t>(negative ? -distance : distance));
}

MacroEditResult insertMovement(Macro& macro, InsertChoice direction, int distance) {
    if (!isMovementChoice(direction))
        return refused(MacroEditRefusal::NotEditable);
    if (const MacroEditRefusal why = roomFor(macro, 1, 1); why != MacroEditRefusal::None)
        return refused(why);
    MacroEditResult r;
    // Read before the append, so it is the new action's index.
    r.firstAction = macro.usedCount();
    macro.appendAction(movementFor(direction, distance));
    addCommands(macro, 1);
    r.commandDelta = 1;
    return r;
}

DelayInsertPlan planInsertDelay(const Macro& macro) {
    DelayInsertPlan plan;
    plan.index = macro.usedCount();
    // The existing trailing delay becomes the target, and its current value seeds the dialog
    // instead of 100 ms.
    if (lastIsDelay(macro)) {
        plan.index -= 1;
        plan.appends = false;
        plan.initialMs = delayMs(macro.actionAt(plan.index));
    }
    return plan;
}

MacroEditResult insertDelay(Macro& macro, std::uint32_t ms) {
    const DelayInsertPlan plan = planInsertDelay(macro);
    // The edit brings editDelay's own command check and selection.
    if (!plan.appends)
        return editDelay(macro, plan.index, ms);
    // Counted as a 100 ms delay edited to ms: delta is 1 only when ms exceeds 127, else 0.
    const int delta = delayCommandChange(kNewDelayMs, ms);
    if (const MacroEditRefusal why = roomFor(macro, 1, delta); why != MacroEditRefusal::None)
        return refused(why);
    macro.appendAction(makeDelay(ms));
    addCommands(macro, delta);
    MacroEditResult r;
    r.firstAction = plan.index;
    r.commandDelta = delta;
    return r;
}

EditTarget editTargetOf(const Macro& macro, int i) {
    if (i < 0 || i >= macro.usedCount())
        return EditTarget::None;
    const MacroAction a = macro.actionAt(i);
    if (isDelay(a))
        return EditTarget::Delay;
    // What is neither a delay nor a mouse step can only carry a key code (0x08-0xDF or 0xE8-0xFF).
    return isMouseAction(a) ? EditTarget::None : EditTarget::Key;
}

MacroEditResult editDelay(Macro& macro, int i, std::uint32_t ms) {
    if (i < 0 || i >= macro.usedCount())
        return refused(MacroEditRefusal::NoAction);
    if (!isDelay(macro.actionAt(i)))
        return refused(MacroEditRefusal::NotEditable);
    const MacroAction value = makeDelay(ms);
    const int delta = delayCommandChange(delayMs(macro.actionAt(i)), delayMs(value));
    // Only an increase is limited; a decrease is always accepted.
    if (delta > 0 && macro.commandCount + delta > Macro::kMaxCommands)
        return refused(MacroEditRefusal::CommandLimit);
    const int before = macro.commandCount;
    macro.setAction(i, value);
    addCommands(macro, delta);
    MacroEditResult r;
    r.firstAction = i;
    r.selection = i;
    // Taken from the actual change, so a count already at 0 reports 0 rather than -1.
    r.commandDelta = macro.commandCount - before;
    return r;
}

MacroEditResult editKey(Macro& macro, int i, std::uint8_t vk) {
    if (i < 0 || i >= macro.usedCount())
        return refused(MacroEditRefusal::NoAction);
    if (editTargetOf(macro, i) != EditTarget::Key)
        return refused(MacroEditRefusal::NotEditable);
    if (!isKeyboardCode(vk))
        return refused(MacroEditRefusal::NotAKey);
    // Found before any change, since pairedAction matches by code and the halves still share the
    // old one.
    const int pair = pairedAction(macro, i);
    MacroEditResult r;
    r.firstAction = i;
    r.selection = i;
    // A pair of -1 is skipped so only i changes; for a release, firstAction ends at its earlier
    // press.
    for (const int index : {i, pair}) {
        if (index < 0)
            continue;
        MacroAction a = macro.actionAt(index);
        a.bytes[0] = vk;
        macro.setAction(index, a);
        r.firstAction = std::min(r.firstAction, index);
    }
    return r;
}

MacroEditResult deleteAction(Macro& macro, int i) {
    if (i < 0 || i >= macro.usedCount())
        return refused(MacroEditRefusal::NoAction);
    const int pair = pairedAction(macro, i);
    const int before = macro.commandCount;
    // The later index first, so the earlier one still names its action.
    for (const int index : {std::max(i, pair), std::min(i, pair)}) {
        if (index < 0)
            continue;
        const bool delay = isDelay(macro.actionAt(index));
        macro.removeAction(index);
        // Only non-delay actions lower the count; a deleted delay leaves it unchanged whatever its
        // length.
        if (!delay)
            addCommands(macro, -1);
    }
    MacroEditResult r;
    r.commandDelta = macro.commandCount - before;
    const int first = pair >= 0 ? std::min(i, pair) : i;
    // The first removed index now holds the following action; when nothing follows, the new last
    // action is selected, or -1 once the macro is empty.
    r.selection = first < macro.usedCount() ? first : macro.usedCount() - 1;
    return r;
}

int pairedAction(const Macro& macro, int i) {
    const int count = macro.usedCount();
    if (i < 0 || i >= count || !isPressOrRelease(macro.actionAt(i)))
        return -1;
    const MacroAction a = macro.actionAt(i);
    const bool release = isRelease(a);
    const int step = release ? -1 : 1;
    // Presses search forward, releases backward: press A at 2 and release A at 5 pair up, but a
    // press A at 4 between them leaves the one at 2 unpaired.
    for (int j = i + step; j >= 0 && j < count; j += step) {
        const MacroAction other = macro.actionAt(j);
        if (other.bytes[0] != a.bytes[0])
            continue;
        // The nearest action of the same code: the other half only when it
        // is the opposite change.
        return isRelease(other) != release ? j : -1;
    }
    return -1;
}

MacroEditResult releaseHeldKeys(Macro& macro) {
    MacroEditResult r;
    const int before = macro.commandCount;
    // Play the macro through: a code is held when its last change is a press.
    // Each held code remembers its presses since its last release.
    std::array<std::vector<int>, 256> pressesSinceRelease;
    for (int i = 0; i < macro.usedCount(); ++i) {
        const MacroAction a = macro.actionAt(i);
        if (!isPressOrRelease(a))
            continue;
        auto& presses = pressesSinceRelease[a.bytes[0]];
        // A release clears every earlier press of its code, so press, press, release leaves
        // nothing held, while press, release, press leaves the last press.
        if (isRelease(a))
            presses.clear();
        else
            presses.push_back(i);
    }
    std::vector<int> removals;
    for (int code = 0; code < 256; ++code) {
        const auto& presses = pressesSinceRelease[static_cast<std::size_t>(code)];
        if (presses.empty())
            continue;
        // One release per held code, however many presses it has; codes go in ascending order, so
        // releases are appended in code order.
        if (roomFor(macro, 1, 1) == MacroEditRefusal::None) {
            if (r.firstAction < 0)
                r.firstAction = macro.usedCount();
            macro.appendAction(makeKey(static_cast<std::uint8_t>(code), true));
            addCommands(macro, 1);
        } else {
            // Once room runs out it stays out, since the count only grows here, so this code and
            // every later held code lose their open presses.
            removals.insert(removals.end(), presses.begin(), presses.end());
        }
    }
    // From the back so the earlier indexes stay valid. The delays around a
    // removed press stay: together they keep the time between its neighbours.
    std::sort(removals.rbegin(), removals.rend());
    for (const int i : removals) {
        macro.removeAction(i);
        addCommands(macro, -1);
    }
    // Positive when only releases were added, negative when only presses were removed, and either
    // sign when both happened.
    r.commandDelta = macro.commandCount - before;
    return r;
}

}  // namespace vantor
