#include "app/readable_file.h"

#include <system_error>

namespace vantor {

FileCheck checkReadableFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return FileCheck::NotARegularFile;
    // A size that cannot be read is left for the open to fail on.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes)
        return FileCheck::TooLarge;
    return FileCheck::Readable;
}

}  // namespace vantor
