// Macro: a named sequence of up to 336 actions with its loop settings and the
// number of device commands it needs (never more than 168).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "macro/macro_action.h"

namespace vantor {

class Macro {
public:
    static constexpr int kSlotCount = 336;
    static constexpr int kMaxCommands = 168;
    // Loop types: how the mouse repeats the macro, as the manager's loop
    // selector offers them. Only the counted type uses the loop count.
    static constexpr std::uint8_t kLoopWhileHeld = 1;
    static constexpr std::uint8_t kLoopCounted = 2;
    static constexpr std::uint8_t kLoopUntilPressedAgain = 4;
    static constexpr std::uint8_t kMinLoopCount = 1;
    static constexpr std::uint8_t kMaxLoopCount = 255;

    Macro() = default;
    explicit Macro(std::u16string name) : name(std::move(name)) {}

    // Number of used slots, clamped to 0-336 whatever a file declared.
    int usedCount() const;

    // Slot i; an index of 336 or more (or negative) reads slot 0.
    MacroAction actionAt(int i) const;
    // Refused when i is outside 0-335.
    bool setAction(int i, MacroAction value);
    // Refused when the count is already 336 or more; a position beyond the
    // count appends. Slot 335's content is lost to the shift.
    bool insertAction(int position, MacroAction value);
    // Refused when i is not a used slot.
    bool removeAction(int i);
    // Appends at the end (the recorder's and editors' append).
    bool appendAction(MacroAction value) { return insertAction(usedCount(), value); }

    // Copy into a button assignment: name and used actions; loop settings and
    // the command count are not copied.
    void copyInto(Macro& assignmentMacro) const;

    std::u16string name;
    // As stored; may come from a file with any value. Use usedCount() to index.
    std::int64_t actionCount = 0;
    std::array<MacroAction, kSlotCount> actions{};
    std::uint8_t loopType = 2;
    std::uint8_t loopCount = 1;
    std::uint8_t commandCount = 0;

    friend bool operator==(const Macro&, const Macro&) = default;
};

}  // namespace vantor
