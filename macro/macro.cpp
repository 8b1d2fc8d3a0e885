/*
 * Keeps a macro's fixed 336-slot action array in step with its stored count. Every reader and
 * editor goes through usedCount(), which clamps a count a file may have set outside 0-336, so
 * indexing stays in bounds. insertAction and removeAction shift the whole array and adjust
 * actionCount, and appendAction and copyInto are built on insertAction.
 */
#include "macro/macro.h"

#include <algorithm>

namespace vantor {

int Macro::usedCount() const {
    // A stored count of -5 gives 0 and 1000 gives 336.
    return static_cast<int>(std::clamp<std::int64_t>(actionCount, 0, kSlotCount));
}

MacroAction Macro::actionAt(int i) const {
    if (i < 0 || i >= kSlotCount)
        i = 0;
    return actions[static_cast<std::size_t>(i)];
}

bool Macro::setAction(int i, MacroAction value) {
    if (i < 0 || i >= kSlotCount)
        return false;
    actions[static_cast<std::size_t>(i)] = value;
    return true;
}

bool Macro::insertAction(int position, MacroAction value) {
    // Tests the raw count, so a file count above 336 is refused too.
    if (actionCount >= kSlotCount)
        return false;
    const int count = usedCount();
    position = std::clamp(position, 0, count);
    // Slots position..334 move up by one; slot 335's content is lost.
    std::copy_backward(actions.begin() + position, actions.end() - 1, actions.end());
    actions[static_cast<std::size_t>(position)] = value;
    actionCount = count + 1;
    return true;
}

bool Macro::removeAction(int i) {
    const int count = usedCount();
    if (i < 0 || i >= count)
        return false;
    std::copy(actions.begin() + i + 1, actions.end(), actions.begin() + i);
    // The freed last slot is zeroed, so slots past the count stay empty.
    actions.back() = MacroAction{};
    actionCount = count - 1;
    return true;
}

void Macro::copyInto(Macro& assignmentMacro) const {
    assignmentMacro.name = name;
    // Reset first so each appendAction fills from slot 0 of the target.
    assignmentMacro.actionCount = 0;
    assignmentMacro.actions.fill(MacroAction{});  // unused slots stay 0
    const int count = usedCount();
    for (int i = 0; i < count; ++i)
        assignmentMacro.appendAction(actions[static_cast<std::size_t>(i)]);
}

}  // namespace vantor
