// CStdioFileEx: the text file through which every file of the program is read
// and written. In Unicode mode a file is UTF-16LE with a byte-order mark and
// line-feed line ends; lines are read and written as UTF-16 code units, so
// surrogate pairs, lone surrogates and NUL characters pass through unchanged.
//
// Writing never touches the target until Close(): the text goes to a temporary
// file in the same folder, which Close() flushes, syncs and renames over the
// target. A write that fails anywhere leaves the old file as it was.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class CStdioFileEx {
public:
    // Open flags, with the values of the framework the formats were designed on.
    static constexpr unsigned kModeRead = 0x0000;
    static constexpr unsigned kModeWrite = 0x0001;
    static constexpr unsigned kModeCreate = 0x1000;
    static constexpr unsigned kTypeText = 0x4000;
    static constexpr unsigned kModeUnicode = 0x100000;
    // How the program opens its own files, the flag words it has always
    // used: Unicode, binary type and read-write access (0x108002) to read;
    // Unicode, binary type, create and write-only (0x109001) to write. Open
    // acts on the Unicode, create and write bits only; the type and access
    // bits change nothing here, so they have no names of their own.
    static constexpr unsigned kOpenForRead = 0x108002;
    static constexpr unsigned kOpenForWrite = 0x109001;

    CStdioFileEx() = default;
    ~CStdioFileEx();  // an unclosed write is discarded, never half-committed
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // Opens for reading (no write or create bit) or for writing (create or
    // write bit). Unicode mode is on with kModeUnicode, or for a read-only
    // text-mode open of a file that starts with FF FE. Reading needs only read
    // access: a read-only file still loads.
    bool Open(const std::filesystem::path& path, unsigned flags);

    // Reads one line. Unicode mode: the byte-order mark is skipped at position
    // 0; a trailing line feed is removed when the line has more than one
    // character (a carriage return stays). Byte mode: a trailing CR LF or LF is
    // removed and the bytes are taken as UTF-8. False at end of file with
    // nothing read, or after a read error.
    bool ReadString(std::u16string& line);

    // Appends text; in Unicode mode the byte-order mark goes first when the
    // file position is 0. Returns false once any write has failed.
    bool WriteString(std::u16string_view text);

    // Reading: closes. Writing: commits the temporary file over the target and
    // returns whether every byte reached the disk.
    bool Close();
    // Writing: drops the temporary file, leaving the target untouched.
    void Abort();

    bool IsOpen() const { return fd_ >= 0; }
    bool IsUnicode() const { return unicode_; }

private:
    bool fill();
    bool flushWrite();

    int fd_ = -1;
    bool writing_ = false;
    bool unicode_ = false;
    bool failed_ = false;
    std::uint64_t position_ = 0;  // bytes consumed (reading) or written (writing)
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::vector<unsigned char> buffer_;
    std::size_t bufferPos_ = 0;
    bool eof_ = false;
};

// Removes what a write killed between writing and renaming left behind in
// `folder`: its temporary files, NAME.XXXXXX (six letters or digits), where
// NAME ends in one of `extensions` (".psf"). Only files older than `minAge`
// go, so a write another program is making right now is left alone.
// Returns how many were removed.
int removeStaleTemporaryFiles(const std::filesystem::path& folder,
                              const std::vector<std::string>& extensions,
                              std::chrono::seconds minAge);

}  // namespace vantor
