#include "macro/macro_editing.h"

#include <algorithm>

#include "macro/macro_action.h"

namespace vantor {

namespace {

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
    if (commands > 0 && m.commandCount + commands > Macro::kMaxCommands)
        return MacroEditRefusal::CommandLimit;
    // A partial insertion would leave a press without its release.
    if (freeSlots(m) < actions)
        return MacroEditRefusal::SlotsFull;
    return MacroEditRefusal::None;
}

void addCommands(Macro& m, int delta) {
    m.commandCount = static_cast<std::uint8_t>(std::clamp(m.commandCount + delta, 0, 255));
}

bool isMovementChoice(InsertChoice c) {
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
    return static_cast<int>(isCounted) - static_cast<int>(wasCounted);
}

}  // namespace

MacroEditRefusal checkInsert(const Macro& macro, InsertChoice choice) {
    switch (choice) {
        case InsertChoice::LeftClick:
        case InsertChoice::RightClick:
        case InsertChoice::MiddleClick:
        case InsertChoice::Key:
            return roomFor(macro, kClickActions, kClickCommands);
        case InsertChoice::Delay:
            return lastIsDelay(macro) ? MacroEditRefusal::None : roomFor(macro, 1, 0);
        case InsertChoice::MoveLeft:
        case InsertChoice::MoveRight:
        case InsertChoice::MoveUp:
        case InsertChoice::MoveDown:
            return roomFor(macro, 1, 1);
    }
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

MacroEditResult insertMovement(Macro& macro, InsertChoice direction, int distance) {
    if (!isMovementChoice(direction))
        return refused(MacroEditRefusal::NotEditable);
    if (const MacroEditRefusal why = roomFor(macro, 1, 1); why != MacroEditRefusal::None)
        return refused(why);
    distance = std::clamp(distance, 1, 127);
    const bool negative = direction == InsertChoice::MoveLeft || direction == InsertChoice::MoveUp;
    const bool horizontal =
        direction == InsertChoice::MoveLeft || direction == InsertChoice::MoveRight;
    MacroEditResult r;
    r.firstAction = macro.usedCount();
    macro.appendAction(makeMovement(horizontal ? macro_code::kMoveX : macro_code::kMoveY,
                                    static_cast<std::int8_t>(negative ? -distance : distance)));
    addCommands(macro, 1);
    r.commandDelta = 1;
    return r;
}

DelayInsertPlan planInsertDelay(const Macro& macro) {
    DelayInsertPlan plan;
    plan.index = macro.usedCount();
    if (lastIsDelay(macro)) {
        plan.index -= 1;
        plan.appends = false;
        plan.initialMs = delayMs(macro.actionAt(plan.index));
    }
    return plan;
}

MacroEditResult insertDelay(Macro& macro, std::uint32_t ms) {
    const DelayInsertPlan plan = planInsertDelay(macro);
    if (!plan.appends)
        return editDelay(macro, plan.index, ms);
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
    return isMouseAction(a) ? EditTarget::None : EditTarget::Key;
}

MacroEditResult editDelay(Macro& macro, int i, std::uint32_t ms) {
    if (i < 0 || i >= macro.usedCount())
        return refused(MacroEditRefusal::NoAction);
    if (!isDelay(macro.actionAt(i)))
        return refused(MacroEditRefusal::NotEditable);
    const MacroAction value = makeDelay(ms);
    const int delta = delayCommandChange(delayMs(macro.actionAt(i)), delayMs(value));
    if (delta > 0 && macro.commandCount + delta > Macro::kMaxCommands)
        return refused(MacroEditRefusal::CommandLimit);
    const int before = macro.commandCount;
    macro.setAction(i, value);
    addCommands(macro, delta);
    MacroEditResult r;
    r.firstAction = i;
    r.selection = i;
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
    MacroAction a = macro.actionAt(i);
    a.bytes[0] = vk;
    macro.setAction(i, a);
    MacroEditResult r;
    r.firstAction = i;
    r.selection = i;
    return r;
}

MacroEditResult deleteAction(Macro& macro, int i) {
    if (i < 0 || i >= macro.usedCount())
        return refused(MacroEditRefusal::NoAction);
    const bool delay = isDelay(macro.actionAt(i));
    const int before = macro.commandCount;
    macro.removeAction(i);
    if (!delay)
        addCommands(macro, -1);
    MacroEditResult r;
    r.commandDelta = macro.commandCount - before;
    r.selection = i < macro.usedCount() ? i : i - 1;
    return r;
}

}  // namespace vantor
