/*
 * Explains why a file cannot be written by checking, in order, that its folder exists and is a
 * folder, that the file is not a folder, and then write permission. An empty reason means no cause
 * was found.
 */
#include "app/write_failure.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantor {

namespace fs = std::filesystem;

std::string writeFailureReason(const fs::path& file) {
    std::error_code ec;
    // A bare file name is checked against the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::exists(folder, ec))
        return std::strerror(ENOENT);
    if (!fs::is_directory(folder, ec))
        return std::strerror(ENOTDIR);
    if (fs::is_directory(file, ec))
        return std::strerror(EISDIR);
    // Only the folder's or the file's own permission can refuse it now.
    const fs::path& checked = fs::exists(file, ec) ? file : folder;
    if (::access(checked.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
}

std::string cannotWriteMessage(const fs::path& file) {
    const std::string reason = writeFailureReason(file);
    return "cannot write " + file.string() + (reason.empty() ? "" : ": " + reason);
}

}  // namespace vantor
