// FolderLock: one program at a time changes the settings folder. An advisory
// lock (flock) on the file "vantor.lock" inside the folder, held from before
// the settings are read until after they are saved, so two changes made at
// the same time never lose one of them. The file names its holder (process
// id and program), so a program that waits in vain can say who holds it.
// The lock goes with the process: a killed holder never leaves it stuck.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vantor {

inline constexpr const char* kFolderLockFileName = "vantor.lock";

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder`, trying again until `wait` has passed (for
    // a command-line program: never on a user-interface thread). On failure
    // the lock is not held and error() says why, naming the holder.
    static FolderLock acquire(const std::filesystem::path& folder, const std::string& program,
                              std::chrono::milliseconds wait);
    // The same lock on the file `path` itself (made when missing), for locks
    // that guard something other than a settings folder.
    static FolderLock acquireFile(const std::filesystem::path& path, const std::string& program,
                                  std::chrono::milliseconds wait);

    bool held() const { return fd_ >= 0; }
    // The folder this lock is for (also when it could not be taken).
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::filesystem::path folder_;
    std::string error_;
    std::string busyHolder_;  // who held it when the wait ran out
};

}  // namespace vantor
