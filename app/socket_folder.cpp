/*
 * Picks the folder for this user's sockets and checks what is found there. folderProblem is the
 * shared test: a real folder, owned by the given user, not writable by group or others.
 * socketFolderFor applies it to $XDG_RUNTIME_DIR, then to vantor-UID under the temporary folder.
 * socketProblem checks a socket's own type and owner and then applies the same test to its parent.
 */
#include "app/socket_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vantor {

std::string folderProblem(const std::filesystem::path& folder, unsigned userId) {
    struct stat st {};
    // lstat judges a link itself, so a link to a folder fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0)
        return folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return folder.string() + " is not a folder";
    if (st.st_uid != userId)
        return folder.string() + " belongs to user " + std::to_string(st.st_uid) +
               ", not to user " + std::to_string(userId);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return folder.string() + " may be changed by other users";
    return {};
}

SocketFolder socketFolderFor(unsigned userId, const char* runtimeDir,
                             const std::filesystem::path& tempDir) {
    // A relative or failing runtime folder is not used; the per-user folder is used instead.
    if (runtimeDir != nullptr && runtimeDir[0] == '/' && folderProblem(runtimeDir, userId).empty())
        return {runtimeDir, {}};
    SocketFolder own{tempDir / ("vantor-" + std::to_string(userId)), {}};
    // An existing folder (EEXIST) is not taken as it is: folderProblem still checks its owner and
    // mode.
    if (::mkdir(own.path.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        own.error = "cannot create " + own.path.string() + ": " + std::strerror(errno);
        return own;
    }
    own.error = folderProblem(own.path, userId);
    return own;
}

SocketFolder socketFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // /tmp when the temporary folder cannot be found.
    if (ec)
        temp = "/tmp";
    return socketFolderFor(static_cast<unsigned>(::getuid()), std::getenv("XDG_RUNTIME_DIR"), temp);
}

std::string socketProblem(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return path.string() + ": " + std::strerror(errno);
    if (!S_ISSOCK(st.st_mode))
        return path.string() + " is not a socket";
    if (st.st_uid != ::getuid())
        return path.string() + " belongs to user " + std::to_string(st.st_uid);
    // The socket's folder must belong to the current user as well.
    return folderProblem(path.parent_path(), static_cast<unsigned>(::getuid()));
}

}  // namespace vantor
