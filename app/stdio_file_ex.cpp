/*
 * Buffered file reading and replace-on-close writing on raw descriptors. For reading, Open takes
 * only an existing regular file; ReadString returns one line at a time from 64 KiB chunks that
 * fill appends to buffer_, decoded as UTF-16LE after a two-byte mark or as UTF-8. For writing,
 * Open creates a temporary file beside the target; WriteString collects bytes in buffer_ and
 * flushWrite writes them once 64 KiB gather. Close renames the temporary file over the target only
 * after flush, fsync and close succeed; otherwise it, Abort and the destructor unlink it.
 * removeStaleTemporaryFiles deletes such temporary files left behind.
 */
#include "app/stdio_file_ex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "app/text.h"

namespace vantor {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kWriteFlushAt = 64 * 1024;

// write may take fewer bytes than asked, so the loop goes on until all are written; EINTR is
// retried and any other error gives false.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write replaces: `path` itself when it is missing or a regular
// file, the regular file a symbolic link names; false for anything else
// (a device, a FIFO, a folder, a dangling link).
bool writableTarget(const std::filesystem::path& path, std::filesystem::path& target) {
    std::error_code ec;
    // symlink_status looks at the link itself; any error other than a missing file gives false.
    const auto link = std::filesystem::symlink_status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return false;
    // A missing path is created as the target.
    if (!std::filesystem::exists(link)) {
        target = path;
        return true;
    }
    if (std::filesystem::is_symlink(link)) {
        // canonical fails on a dangling link, and the file it names must be regular.
        target = std::filesystem::canonical(path, ec);
        return !ec && std::filesystem::is_regular_file(target, ec);
    }
    target = path;
    return std::filesystem::is_regular_file(link);
}

}  // namespace

CStdioFileEx::~CStdioFileEx() {
    // An unclosed write is discarded, so the target is never replaced by a partial file.
    if (writing_) {
        Abort();
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool CStdioFileEx::Open(const std::filesystem::path& path, unsigned flags) {
    // An open object is left untouched.
    if (fd_ >= 0)
        return false;
    // Either flag makes this a write.
    const bool forWrite = (flags & (kModeWrite | kModeCreate)) != 0;
    unicode_ = (flags & kModeUnicode) != 0;
    failed_ = false;
    eof_ = false;
    position_ = 0;
    buffer_.clear();
    bufferPos_ = 0;
    target_ = path;

    if (!forWrite) {
        // Opened without blocking and checked before the first read: a FIFO
        // would wait for a writer for ever, a device never ends.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0)
            return false;
        struct stat st {};
        // The descriptor returns to blocking reads only after fstat has shown a regular file.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        if (!unicode_ && (flags & kTypeText) != 0) {
            // Auto-detect: a text-mode read of a file starting with FF FE.
            if (fill() && buffer_.size() >= 2 && buffer_[0] == 0xFF && buffer_[1] == 0xFE) {
                unicode_ = true;
            }
        }
        return true;
    }

    // Only a regular file is ever replaced; a symbolic link is written through
    // to the regular file it names, so it stays a link.
    if (!writableTarget(path, target_))
        return false;
    // Writes go to a temporary file beside the target, renamed over it by Close().
    std::string tmpl = target_.string() + ".XXXXXX";
    // mkostemp fills in the six X characters and creates a new file.
    fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0)
        return false;
    temp_ = tmpl;
    writing_ = true;
    // Keep the permissions of a file we replace; a new file gets 0644.
    struct stat st {};
    ::fchmod(fd_, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    return true;
}

bool CStdioFileEx::fill() {
    // Once read has returned 0 or failed, no further read is tried.
    if (eof_)
        return false;
    // Consumed bytes are dropped, so buffer_ holds only unread bytes before the new chunk.
    if (bufferPos_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bufferPos_));
        bufferPos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kReadChunk);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + old, kReadChunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        buffer_.resize(old);
        eof_ = true;
        // A read error also marks the file failed, so later reads and Close report it.
        if (n < 0)
            failed_ = true;
        return false;
    }
    buffer_.resize(old + static_cast<std::size_t>(n));
    return true;
}

bool CStdioFileEx::ReadString(std::u16string& line) {
    line.clear();
    if (fd_ < 0 || writing_ || failed_)
        return false;

    if (unicode_) {
        // position_ 0 means the mark is not yet skipped; a file shorter than two bytes has all of
        // it skipped.
        if (position_ == 0) {
            // The first two bytes are the byte-order mark, whatever they hold.
            while (buffer_.size() - bufferPos_ < 2 && fill()) {
            }
            const std::size_t skip = std::min<std::size_t>(2, buffer_.size() - bufferPos_);
            bufferPos_ += skip;
            position_ += skip;
        }
        for (;;) {
            while (buffer_.size() - bufferPos_ >= 2) {
                // Low byte first: 0x41 0x00 gives u'A'.
                const char16_t c =
                    static_cast<char16_t>(buffer_[bufferPos_] | (buffer_[bufferPos_ + 1] << 8));
                bufferPos_ += 2;
                position_ += 2;
                line.push_back(c);
                if (c == u'\n') {
                    // The line feed is removed unless it is the only character, so an empty line
                    // comes back as a lone line feed. A CR stays in the text.
                    if (line.size() > 1)
                        line.pop_back();
                    return true;
                }
            }
            if (!fill()) {
                // A lone trailing byte is not a character; it is dropped.
                bufferPos_ = buffer_.size();
                // A last line without a line feed still counts; nothing left, or a read error,
                // gives false.
                return !line.empty() && !failed_;
            }
        }
    }

    std::string bytes;
    for (;;) {
        while (bufferPos_ < buffer_.size()) {
            const unsigned char b = buffer_[bufferPos_++];
            ++position_;
            if (b == '\n') {
                // In UTF-8 mode a CR before the line feed is removed and an empty line comes back
                // empty.
                if (!bytes.empty() && bytes.back() == '\r')
                    bytes.pop_back();
                line = fromUtf8(bytes);
                return true;
            }
            bytes.push_back(static_cast<char>(b));
        }
        if (!fill()) {
            line = fromUtf8(bytes);
            return !bytes.empty() && !failed_;
        }
    }
}

bool CStdioFileEx::WriteString(std::u16string_view text) {
    if (fd_ < 0 || !writing_)
        return false;
    if (failed_)
        return false;
    if (unicode_) {
        // The mark goes first, only while nothing has been buffered or flushed.
        if (position_ == 0 && buffer_.empty()) {
            buffer_.push_back(0xFF);
            buffer_.push_back(0xFE);
        }
        for (char16_t c : text) {
            // Low byte first, as ReadString reads it.
            buffer_.push_back(static_cast<unsigned char>(c & 0xFF));
            buffer_.push_back(static_cast<unsigned char>(c >> 8));
        }
    } else {
        const std::string bytes = toUtf8(text);
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    // Below 64 KiB the bytes wait in buffer_ for a later write or Close.
    if (buffer_.size() >= kWriteFlushAt)
        return flushWrite();
    return true;
}

bool CStdioFileEx::flushWrite() {
    // After one failure nothing more is written, so Close fails and removes the temporary file.
    if (failed_)
        return false;
    if (!buffer_.empty()) {
        if (!writeAll(fd_, buffer_.data(), buffer_.size())) {
            failed_ = true;
            return false;
        }
        position_ += buffer_.size();
        buffer_.clear();
    }
    return true;
}

bool CStdioFileEx::Close() {
    if (fd_ < 0)
        return false;
    if (!writing_) {
        ::close(fd_);
        fd_ = -1;
        return !failed_;
    }
    // fsync puts the data on disk before the rename makes it the target; the result of close
    // counts too.
    bool ok = flushWrite() && ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    writing_ = false;
    if (ok)
        ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok)
        ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

void CStdioFileEx::Abort() {
    // Also closes a reader.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (writing_)
        ::unlink(temp_.c_str());
    writing_ = false;
    temp_.clear();
    buffer_.clear();
}

// Removes files named as a target ending in one of `extensions` plus "." and six letters or
// digits, that are regular files, not links, and at least minAge old. It returns how many were
// removed; a folder that cannot be listed gives 0.
int removeStaleTemporaryFiles(const std::filesystem::path& folder,
                              const std::vector<std::string>& extensions,
                              std::chrono::seconds minAge) {
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX", as mkostemp fills it
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // For example, "profiles.ini.a1B2c3" splits into the target "profiles.ini" and the random
        // part "a1B2c3".
        if (name.size() <= kSuffix || name[name.size() - kSuffix] != '.')
            continue;
        const std::string_view random = std::string_view(name).substr(name.size() - kSuffix + 1);
        if (!std::all_of(random.begin(), random.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        const std::string_view target = std::string_view(name).substr(0, name.size() - kSuffix);
        if (std::none_of(extensions.begin(), extensions.end(),
                         [&](const std::string& ext) { return target.ends_with(ext); }))
            continue;
        std::error_code fileEc;
        // is_regular_file follows links, so links are excluded separately.
        if (!entry.is_regular_file(fileEc) || entry.is_symlink(fileEc))
            continue;
        const auto written = entry.last_write_time(fileEc);
        // A file younger than minAge is left alone, since a write may still be using it; a time
        // that cannot be read also leaves it.
        if (fileEc || now - written < minAge)
            continue;
        // A file that cannot be removed is not counted.
        if (std::filesystem::remove(entry.path(), fileEc))
            ++removed;
    }
    return removed;
}

}  // namespace vantor
