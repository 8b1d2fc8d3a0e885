// Running code for which a file cannot be read. Permission bits do not stop
// root, and the tests often run as root: there the code runs in a child
// process that has become the unprivileged user "nobody" (65534), with the
// folder handed to that user and the file kept root's own with mode 0600.
#pragma once

#include <filesystem>
#include <functional>

namespace vantor::test {

// Makes `file` (inside `folder`) unreadable for the code and runs `body`
// there; returns its result, or -1 when the child did not end normally.
// The folder and everything else in it stay writable for the code; the
// folders above it must let every user through (a TempDir's own folder).
int runWithUnreadableFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::function<int()>& body);

}  // namespace vantor::test
