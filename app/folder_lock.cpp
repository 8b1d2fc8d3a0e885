/*
 * Implements the folder lock as an flock on a lock file that is opened without following links.
 * acquireFile opens or creates the file and tries a non-blocking exclusive lock every 25 ms until
 * the wait runs out; on success it overwrites the file with the holder's name and process id.
 * acquire wraps it for a settings folder and rewrites a timeout error to name the holder. The open
 * descriptor is the lock: the destructor and move assignment close it, and moves leave the source
 * at -1 so one descriptor is closed by one object.
 */
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace vantor {

namespace {

// Polling interval; the start's 3-second wait therefore makes at most about 120 tries.
constexpr std::chrono::milliseconds kRetryEvery{25};

std::string readHolder(int fd) {
    // Zero-filled and read one byte short of its size, so at most 255 bytes come in; a failed read
    // (n of -1) gives an empty holder.
    char buffer[256] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string holder(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    // Strips the holder's own newline and any trailing NULs, so "vantor (process 42)\n" reads back
    // as "vantor (process 42)"; an empty file falls back to a generic name.
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0'))
        holder.pop_back();
    return holder.empty() ? "another program" : holder;
}

}  // namespace

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);  // closing releases the lock
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      folder_(std::move(other.folder_)),
      error_(std::move(other.error_)),
      busyHolder_(std::move(other.busyHolder_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep it.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
        error_ = std::move(other.error_);
        busyHolder_ = std::move(other.busyHolder_);
    }
    return *this;
}

FolderLock FolderLock::acquire(const std::filesystem::path& folder, const std::string& program,
                               std::chrono::milliseconds wait) {
    FolderLock lock = acquireFile(folder / kFolderLockFileName, program, wait);
    lock.folder_ = folder;
    // Only a timeout sets busyHolder_, so open and lock errors keep acquireFile's own wording.
    if (!lock.held() && !lock.busyHolder_.empty())
        lock.error_ = "the settings in " + folder.string() + " are in use by " + lock.busyHolder_ +
                      "; try again when it has finished";
    return lock;
}

FolderLock FolderLock::acquireFile(const std::filesystem::path& path, const std::string& program,
                                   std::chrono::milliseconds wait) {
    FolderLock lock;
    // Set before any failure, so folder() answers even when the lock was not taken.
    lock.folder_ = path.parent_path();
    // Never through a link: the lock file is ours.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        lock.error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return lock;
    }
    // The deadline is fixed before the first try and checked only after a failed flock, so a wait
    // of 0 gives exactly one try.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // An interrupted call is retried like a busy lock; any other error ends the attempt at
        // once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            lock.error_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return lock;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // Read while the descriptor is still open; only a holder truncates and writes the
            // file, so it names whoever holds the lock now.
            lock.busyHolder_ = readHolder(fd);
            lock.error_ = path.string() + " is held by " + lock.busyHolder_;
            ::close(fd);
            return lock;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
    const std::string holder = program + " (process " + std::to_string(::getpid()) + ")\n";
    // Truncating first keeps a shorter name from leaving a tail of the previous holder's; a failed
    // write is ignored, since the text only feeds error messages.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, holder.data(), holder.size(), 0);
    lock.fd_ = fd;
    return lock;
}

}  // namespace vantor
