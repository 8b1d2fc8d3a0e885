// The check every file reader makes before it opens a file: only a regular
// file (a FIFO or a device would block or never end), and, where the reader
// knows how large its files can get, none larger than that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>

namespace vantor {

enum class FileCheck { Readable, NotARegularFile, TooLarge };

FileCheck checkReadableFile(const std::filesystem::path& path,
                            std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace vantor
