// Byte-level file access for the tests and fuzz targets: a file's bytes as
// they are on disk, and text as the UTF-16LE bytes the program's files hold.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor::test {

// The whole file; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& path);
// Creates or replaces the file with exactly these bytes.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// The code units of `text` as UTF-16LE bytes, after a byte-order mark unless
// `bom` is false. Any code unit passes through, lone surrogates and NUL too.
std::string utf16File(std::u16string_view text, bool bom = true);
// writeBytes of utf16File(text).
void writeText(const std::filesystem::path& path, std::u16string_view text);

}  // namespace vantor::test
