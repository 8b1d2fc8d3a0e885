// Where this user's sockets live, and whether a socket found there can be
// trusted. $XDG_RUNTIME_DIR is the user's own; without it (a login that sets
// none, sudo, cron) the sockets go into a folder of our own under the
// temporary folder, created owner-only, because another user may create
// files in the temporary folder itself, and may have created that folder.
#pragma once

#include <filesystem>
#include <string>

namespace vantor {

struct SocketFolder {
    std::filesystem::path path;  // set even on failure: where it should be
    std::string error;           // why it cannot be used; empty when it can
    bool ok() const { return error.empty(); }
};

// `runtimeDir` when it is an absolute path to a folder only `userId` may
// change, else `tempDir`/vantor-UID, created (mode 0700) when missing.
SocketFolder socketFolderFor(unsigned userId, const char* runtimeDir,
                             const std::filesystem::path& tempDir);
// The same from this process's user and environment.
SocketFolder socketFolder();

// Empty when `folder` is a real folder (not a link) of `userId` that no
// other user may write to; else why not.
std::string folderProblem(const std::filesystem::path& folder, unsigned userId);

// Empty when `path` is a socket of this user, in a folder of this user that
// nobody else may write to (so nobody else can have put it there); else why
// it cannot be trusted.
std::string socketProblem(const std::filesystem::path& path);

}  // namespace vantor
