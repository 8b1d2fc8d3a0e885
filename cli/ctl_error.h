// How a vantorctl command fails: one line for standard error and the exit
// code that tells scripts what kind of failure it was.
#pragma once

#include <string>
#include <vector>

namespace vantor::ctl {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,   // a file or the mouse failed while carrying out the command
    kExitUsage = 2,     // a usage error or a refused value: nothing was changed
    kExitNoDevice = 3,  // no mouse to talk to: nothing was changed
    kExitPartial = 4,   // a chain stopped at a failing command after earlier ones were applied
};

struct CtlError {
    int code = kExitFailure;
    std::string message;
    // For kExitPartial: the command that failed and those applied before it.
    std::string failedCommand;
    std::vector<std::string> applied;
};

[[noreturn]] inline void usageError(std::string message) {
    throw CtlError{kExitUsage, std::move(message), {}, {}};
}
[[noreturn]] inline void failure(std::string message) {
    throw CtlError{kExitFailure, std::move(message), {}, {}};
}

}  // namespace vantor::ctl
