/*
 * Reads and writes files as raw bytes through binary streams, and builds UTF-16LE text by emitting
 * each code unit's low byte, then its high byte.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace vantor::test {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string utf16File(std::u16string_view text, bool bom) {
    // With the mark, the bytes start FF FE; for example "A" gives FF FE 41 00.
    std::string bytes = bom ? "\xFF\xFE" : "";
    bytes.reserve(bytes.size() + 2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

void writeText(const std::filesystem::path& path, std::u16string_view text) {
    writeBytes(path, utf16File(text));
}

}  // namespace vantor::test
