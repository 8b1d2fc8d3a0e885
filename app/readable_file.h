// The check every file reader makes before it opens a file: only a regular
// file (a FIFO or a device would block or never end) that this user may read,
// and none larger than the reader's limit. A missing file and one the user
// may not read are told apart: the first may be created, the second must not
// be replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>

namespace vantor {

enum class FileCheck { Readable, Missing, NotARegularFile, Unreadable, TooLarge };

// What is wrong with the file, in a few words for messages ("" when readable).
const char* describeFileCheck(FileCheck check);

FileCheck checkReadableFile(const std::filesystem::path& path,
                            std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace vantor
