/*
 * Decides whether a UTF-16 text file needs rewriting, then writes it. updateTextFile first
 * compares the file's bytes with a byte-order mark followed by the text's code units, low byte
 * first. Only on a mismatch does it hand the text to writeTextFile, which writes it through
 * CStdioFileEx.
 */
#include "model/text_file_update.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/stdio_file_ex.h"

namespace vantor {

bool fileHoldsText(const std::filesystem::path& path, std::u16string_view text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // The expected size is the two mark bytes plus two bytes per code unit, so a three-unit text
    // needs exactly 8 bytes; any other size, or a size error, means a rewrite.
    const std::uintmax_t expected = 2 + 2 * static_cast<std::uintmax_t>(text.size());
    if (std::filesystem::file_size(path, ec) != expected || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(static_cast<std::size_t>(expected));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    if (static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xFE)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[3 + 2 * i]);
        // Each unit is rebuilt low byte first, so the unit u'A' matches only the byte pair 0x41
        // 0x00.
        if (static_cast<char16_t>(lo | (hi << 8)) != text[i])
            return false;
    }
    return true;
}

bool writeTextFile(const std::filesystem::path& path, std::u16string_view text) {
    if (path.empty())
        return false;
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::kOpenForWrite))
        return false;
    if (!file.WriteString(text)) {
        file.Abort();
        return false;
    }
    return file.Close();
}

bool updateTextFile(const std::filesystem::path& path, std::u16string_view text) {
    if (fileHoldsText(path, text))
        return true;
    return writeTextFile(path, text);
}

}  // namespace vantor
