// Runs a test's helper program as another local user, for the checks that
// nobody but the program's own user reaches its sockets. Only possible with
// the rights to change user (the tests run as root in CI); the tests skip
// otherwise.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

namespace vantor::test {

// The user the other-user helpers run as ("nobody" on most systems).
inline constexpr unsigned kOtherUid = 65534;

// The command prefix that runs a program as kOtherUid; empty when this
// process may not change user.
inline std::vector<std::string> asOtherUser() {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        return {};
    const std::string id = std::to_string(kOtherUid);
    return {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
}

}  // namespace vantor::test
