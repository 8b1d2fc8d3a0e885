// Writing a whole UTF-16 text file only when its content changes. The delayed
// save rewrites six files although one change touches one or two of them;
// every real write costs a sync to the disk, an unchanged file costs a read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

// A file with the whole text (after the byte-order mark) it is to hold.
struct FileText {
    std::filesystem::path path;
    std::u16string text;
    friend bool operator==(const FileText&, const FileText&) = default;
};

// True when the file at `path` holds exactly the byte-order mark and `text`.
bool fileHoldsText(const std::filesystem::path& path, std::u16string_view text);

// Writes the byte-order mark and `text` through CStdioFileEx (temporary file,
// sync, rename), or nothing when the file already holds exactly that. Returns
// whether the file now holds it.
bool updateTextFile(const std::filesystem::path& path, std::u16string_view text);

// Writes unconditionally; false when the file could not be written in full,
// in which case the old file is untouched.
bool writeTextFile(const std::filesystem::path& path, std::u16string_view text);

}  // namespace vantor
