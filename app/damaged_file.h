// Keeping a file that failed to load before the defaults replace it, so the
// user can still look at (or mend) what it held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vantor {

inline constexpr int kMaxDamagedCopies = 100;

struct KeptFile {
    std::filesystem::path path;  // where the damaged file is now; empty when it could not be kept
    std::uintmax_t cutAt = 0;    // nonzero: only the file's first cutAt bytes were copied

    bool empty() const { return path.empty(); }
};

// Keeps the damaged file at `path` beside itself as NAME.bad, or when earlier
// ones exist as NAME.1.bad ... NAME.99.bad; an earlier one is never replaced.
// A regular file is kept by renaming it, whatever its size: nothing is copied
// and `path` is free for the defaults. A link is kept as a copy of the file it
// names (the link itself stays, and a write goes through it), and so is a file
// that cannot be renamed: such a copy holds at most the first `maxCopyBytes`
// (the reader's limit), and says so in cutAt. Empty when `path` is no regular
// file, nothing could be kept, or every name is taken.
KeptFile keepDamagedFile(const std::filesystem::path& path, std::uintmax_t maxCopyBytes);

// How a notice names the kept file: "it was kept as X", or for a cut copy
// "its first N bytes were kept as X".
std::string describeKeptFile(const KeptFile& kept);

}  // namespace vantor
