// Names the user gives (profiles, macros, macro sets) must be names the user
// can see and tell apart: the rule the window and the command line share.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// Why the name could not be seen as it is, "" when it can: only blanks,
// a control character, a bidirectional override or isolate (which reorders
// what is shown), or text that was not valid UTF-8 / UTF-16 (a replacement
// character or a lone surrogate).
std::string unseenNameProblem(std::u16string_view name);

}  // namespace vantor
