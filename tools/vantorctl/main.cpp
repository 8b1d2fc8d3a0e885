// vantorctl: the command line over the same core as the desktop program.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tools/vantorctl/hand_off.h"

int main(int argc, char** argv) {
    return vantor::ctl::run(std::vector<std::string>(argv + 1, argv + argc),
                            vantor::ctl::handToRunningProgram);
}
