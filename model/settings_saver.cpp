/*
 * Runs file writes on a worker thread. save() merges files into a queue with one entry per path,
 * under mutex_. run() takes the front entry, writes it with the lock released, then settles the
 * save() callers waiting on it; a file that failed is kept in failed_ for the next save(). Each
 * entry carries keys into waiters_, and a Waiter's count drops once per tried file, so its
 * callback fires after its last file. busy_ together with the queue lets drain() wait for the
 * write in progress as well.
 */
#include "model/settings_saver.h"

#include <algorithm>
#include <optional>

#include "app/thread_name.h"

namespace vantor {

// thread_ is declared last, so it starts only after the mutex, condition variables and queue that
// run() uses at once are built.
SettingsSaver::SettingsSaver(FailureHandler onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { run(); }) {
    nameThread(thread_, "saver");
}

SettingsSaver::~SettingsSaver() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so run() cannot test its predicate between the change and the notify
        // and then sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    // run() returns only on an empty queue, so the join waits for every queued write.
    thread_.join();
}

SettingsSaver::Queued* SettingsSaver::queuedLocked(const std::filesystem::path& path) {
    for (Queued& queued : queue_)
        if (queued.file.path == path)
            return &queued;
    return nullptr;
}

SettingsSaver::Queued& SettingsSaver::queueLocked(FileText file) {
    // A path already queued keeps its place and its waiters; only its text changes, so quick saves
    // of one file write it once.
    if (Queued* queued = queuedLocked(file.path)) {
        queued->file.text = std::move(file.text);
        return *queued;
    }
    queue_.push_back(Queued{std::move(file), {}});
    return queue_.back();
}

void SettingsSaver::save(std::vector<FileText> files, Written written) {
    // An empty list has nothing to settle, so it is answered here on the caller's thread, and
    // cleared so no waiter is registered.
    if (files.empty() && written) {
        written(true);
        written = {};
    }
    {
        std::lock_guard lock(mutex_);
        // The older failed files go first; a newer text of one replaces it.
        for (FileText& old : failed_) {
            // Example: failed_ holds a and b and files holds b, so a is queued ahead of the new
            // files and the old b is dropped.
            const bool replaced = std::any_of(
                files.begin(), files.end(), [&](const FileText& f) { return f.path == old.path; });
            if (!replaced)
                queueLocked(std::move(old));
        }
        failed_.clear();
        std::optional<std::uint64_t> waiter;
        if (written) {
            waiter = nextWaiter_++;
            // left counts list entries; a path listed twice merges into one entry that holds the
            // key twice, so left still reaches zero.
            waiters_[*waiter] = Waiter{files.size(), true, std::move(written)};
        }
        for (FileText& file : files) {
            Queued& entry = queueLocked(std::move(file));
            if (waiter)
                entry.waiters.push_back(*waiter);
        }
    }
    wake_.notify_all();
}

std::vector<SettingsSaver::Waiter> SettingsSaver::settleLocked(
    const std::vector<std::uint64_t>& waiters, bool written) {
    std::vector<Waiter> done;
    for (std::uint64_t key : waiters) {
        auto it = waiters_.find(key);
        if (it == waiters_.end())
            continue;
        it->second.allWritten = it->second.allWritten && written;
        if (--it->second.left == 0) {
            // Settled waiters are returned, not called, so run() can call them after releasing the
            // lock.
            done.push_back(std::move(it->second));
            waiters_.erase(it);
        }
    }
    return done;
}

bool SettingsSaver::drain() {
    std::unique_lock lock(mutex_);
    // busy_ covers the entry taken off the queue but not yet settled, so an empty queue alone does
    // not end the wait.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return failed_.empty();
}

std::size_t SettingsSaver::failedCount() const {
    std::lock_guard lock(mutex_);
    return failed_.size();
}

void SettingsSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and everything is written
        Queued entry = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The lock is released for the write so that save() never waits for the disk.
        lock.unlock();

        const bool written = updateTextFile(entry.file.path, entry.file.text);

        lock.lock();
        std::optional<Failure> toReport;
        std::vector<Waiter> settled;
        // Only a failed write hands its waiters on; a successful one settles them even when a
        // newer text is queued.
        if (Queued* newer = written ? nullptr : queuedLocked(entry.file.path)) {
            // A newer text is on its way: its write answers for this one too.
            newer->waiters.insert(newer->waiters.end(), entry.waiters.begin(), entry.waiters.end());
        } else {
            settled = settleLocked(entry.waiters, written);
        }
        // A failure whose path was queued again during the write is not kept, since that newer
        // text replaces it.
        if (!written && !queuedLocked(entry.file.path)) {
            if (!reported_) {
                reported_ = true;
                toReport = Failure{entry.file.path, entry.file.path.parent_path()};
            }
            failed_.push_back(std::move(entry.file));
        }
        if ((toReport && onFailure_) || !settled.empty()) {
            // Told before drain() can return, so the exit sees it too.
            lock.unlock();
            if (toReport && onFailure_)
                onFailure_(*toReport);
            for (Waiter& waiter : settled)
                waiter.written(waiter.allWritten);
            lock.lock();
        }
        // Cleared only after the callbacks ran, so drain() cannot return before them.
        busy_ = false;
        if (queue_.empty()) {
            // Reset only when nothing is queued and nothing failed, so the next failure is
            // reported again.
            if (failed_.empty())
                reported_ = false;  // every file is on disk again
            idle_.notify_all();
        }
    }
}

}  // namespace vantor
