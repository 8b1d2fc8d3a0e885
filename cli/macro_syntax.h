// The action syntax of `vantorctl macro`, read and printed alike:
//   +A  -A          press, release a key (any name `vantorctl keys` lists) or a
//                   mouse button (MouseLeft, MouseRight, MouseMiddle, Mouse4,
//                   Mouse5)
//   A               a click: press, 50 ms, release
//   t50             a delay of 50 ms
//   x+10  x-10      move the pointer right or left by 10 (1-127)
//   y+10  y-10      move it down or up
//   wheel+1 wheel-1 turn the wheel down or up
// Key names are printed without spaces ("+PageUp"), so each action is one word.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "macro/macro.h"

namespace vantor::ctl {

struct MacroParse {
    std::optional<Macro> macro;  // the actions and command count; empty when refused
    std::string error;           // names the word and why
};

// Builds the actions of `words` (each may hold several actions separated by
// spaces) within the macro limits: 168 commands, 336 slots, and no key or
// button left held at the end.
MacroParse parseMacroActions(const std::vector<std::string>& words);

// The actions of `macro` in the syntax above: press, delay, release of one
// key in a row print as the click they are.
std::string macroActionsText(const Macro& macro);

}  // namespace vantor::ctl
