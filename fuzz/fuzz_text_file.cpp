// CStdioFileEx reads every file of the program. Any bytes must read without a
// crash, in Unicode mode and in byte mode, and what Unicode mode reads must
// write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stdio_file_ex.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::u16string> readLines(const std::filesystem::path& path, unsigned flags) {
    vantor::CStdioFileEx file;
    std::vector<std::u16string> lines;
    if (!file.Open(path, flags))
        __builtin_trap();  // the file was just written
    std::u16string line;
    while (file.ReadString(line)) {
        // Unicode mode never hands over an empty line: "\n" alone stays "\n".
        if (file.IsUnicode() && line.empty())
            __builtin_trap();
        lines.push_back(line);
    }
    file.Close();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vantor::CStdioFileEx;
    const auto& dir = vantor::fuzz::scratchFolder();
    const auto path = dir / "input.txt";
    vantor::fuzz::writeFile(path, data, size);

    // Unicode mode: every code unit after the mark comes back, less one line
    // feed per line that ended in one (a line of a lone line feed keeps it).
    const auto lines = readLines(path, CStdioFileEx::kOpenForRead);
    const std::size_t units = size >= 2 ? (size - 2) / 2 : 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        seen += lines[i].size();
        const bool last = i + 1 == lines.size();
        if (!last && lines[i] != u"\n")
            ++seen;
        if (!last && lines[i].size() > 1 && lines[i].find(u'\n') != std::u16string::npos)
            __builtin_trap();
    }
    if (seen != units && seen + 1 != units)
        __builtin_trap();

    // Byte mode and the text-mode open that detects the mark.
    for (const auto& line : readLines(path, CStdioFileEx::kModeRead))
        if (line.find(u'\n') != std::u16string::npos)
            __builtin_trap();
    readLines(path, CStdioFileEx::kTypeText);

    // What was read writes back and reads again as the same lines.
    const auto copy = dir / "copy.txt";
    {
        CStdioFileEx out;
        if (!out.Open(copy, CStdioFileEx::kOpenForWrite))
            __builtin_trap();
        for (const auto& line : lines)
            out.WriteString(line == u"\n" ? line : line + u"\n");
        if (!out.Close())
            __builtin_trap();
    }
    if (readLines(copy, CStdioFileEx::kOpenForRead) != lines)
        __builtin_trap();
    return 0;
}
