// SettingsSaver: writes the files the user-interface thread has formatted on a
// thread of its own, so the user-interface thread never waits for the disk.
//
// save() queues a list of files and returns at once. The saver writes them in
// the order queued, each through updateTextFile: a file that already holds its
// text is left alone, any other is written to a temporary file, synced and
// renamed over the old one. A file queued again before the saver reached it is
// written once, with the newer text, in its first place.
//
// A file that cannot be written keeps its text here and is tried again by the
// next save(), unless that save brings a newer text for it; save({}) retries
// alone. The first failure is reported once through the failure handler, on the
// saver thread (the caller posts it to its own thread); later failures stay
// quiet until every file has been written again, so a folder that stays
// unwritable is told once, not every ten seconds.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "model/text_file_update.h"

namespace vantor {

class SettingsSaver {
public:
    struct Failure {
        std::filesystem::path file;    // the first file that could not be written
        std::filesystem::path folder;  // its folder, for the notice
    };
    using FailureHandler = std::function<void(const Failure&)>;

    // The handler runs on the saver thread and must stay valid until the
    // saver is destroyed.
    explicit SettingsSaver(FailureHandler onFailure);
    // Writes everything still queued, then ends the thread.
    ~SettingsSaver();
    SettingsSaver(const SettingsSaver&) = delete;
    SettingsSaver& operator=(const SettingsSaver&) = delete;

    // Tells, on the saver thread, whether every file of one save() was
    // written (with its text or a newer one queued after it).
    using Written = std::function<void(bool allWritten)>;

    // Queues `files` after the files that failed before (those the list does
    // not replace). Never blocks on the disk. `written`, when given, is
    // called once each of `files` was tried, at once for an empty list.
    void save(std::vector<FileText> files, Written written = {});

    // Blocks until every queued file has been tried: the save at exit, and
    // tests. True when no file is left waiting for a retry.
    bool drain();

    // Files whose last write failed and that are not queued again yet.
    std::size_t failedCount() const;

private:
    // One save() that waits to hear that its files are written.
    struct Waiter {
        std::size_t left;  // its files not tried yet
        bool allWritten;
        Written written;
    };
    struct Queued {
        FileText file;
        std::vector<std::uint64_t> waiters;  // keys of waiters_
    };

    void run();
    // Queues `file`, or replaces the text of the queued file with its path
    // (its waiters then wait for the newer text); the entry.
    Queued& queueLocked(FileText file);
    Queued* queuedLocked(const std::filesystem::path& path);
    // An entry was tried: the waiters for whom it was the last file.
    std::vector<Waiter> settleLocked(const std::vector<std::uint64_t>& waiters, bool written);

    FailureHandler onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> queue_;
    std::map<std::uint64_t, Waiter> waiters_;
    std::uint64_t nextWaiter_ = 0;
    std::vector<FileText> failed_;  // in the order they failed
    bool busy_ = false;
    bool reported_ = false;  // a failure was told and nothing has recovered since
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vantor
