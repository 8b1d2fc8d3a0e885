// Names a thread, so `top -H`, a debugger and the benchmark's per-thread
// figures can tell the program's threads apart. Named by its starter right
// after it starts, a thread carries the name from the moment the starter
// goes on. Linux keeps at most 15 characters; a longer name is cut.
#pragma once

#include <thread>

namespace vantor {

void nameThread(std::thread& thread, const char* name);

}  // namespace vantor
