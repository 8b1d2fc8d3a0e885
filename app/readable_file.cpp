/*
 * Classifies a path before it is read as missing, not a regular file, unreadable, too large, or
 * readable. It also maps each class to a short message.
 */
#include "app/readable_file.h"

#include <unistd.h>

#include <system_error>

namespace vantor {

FileCheck checkReadableFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    // An empty path is Missing without asking the file system.
    if (path.empty())
        return FileCheck::Missing;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, so a missing file is Missing whatever error code status also set.
    if (status.type() == std::filesystem::file_type::not_found)
        return FileCheck::Missing;
    if (ec) {
        // A folder on the way the user may not enter.
        return ec == std::errc::permission_denied ? FileCheck::Unreadable
                                                  : FileCheck::NotARegularFile;
    }
    if (!std::filesystem::is_regular_file(status))
        return FileCheck::NotARegularFile;
    // access asks with the process's real user, the one whose rights the message names.
    if (::access(path.c_str(), R_OK) != 0)
        return FileCheck::Unreadable;
    // A size that cannot be read is left for the open to fail on.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes)
        return FileCheck::TooLarge;
    return FileCheck::Readable;
}

const char* describeFileCheck(FileCheck check) {
    switch (check) {
        case FileCheck::Readable:
            return "";
        case FileCheck::Missing:
            return "the file is missing";
        case FileCheck::NotARegularFile:
            return "it is not a regular file";
        case FileCheck::Unreadable:
            return "permission denied: this user may not read it";
        case FileCheck::TooLarge:
            return "the file is too large";
    }
    // Reached only for a value outside the enumerators.
    return "unknown problem";
}

}  // namespace vantor
