#include "model/settings_saver.h"

#include <algorithm>
#include <optional>

namespace vantor {

SettingsSaver::SettingsSaver(FailureHandler onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { run(); }) {}

SettingsSaver::~SettingsSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool SettingsSaver::queuedLocked(const std::filesystem::path& path) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const FileText& q) { return q.path == path; });
}

void SettingsSaver::queueLocked(FileText file) {
    for (FileText& queued : queue_) {
        if (queued.path == file.path) {
            queued.text = std::move(file.text);
            return;
        }
    }
    queue_.push_back(std::move(file));
}

void SettingsSaver::save(std::vector<FileText> files) {
    {
        std::lock_guard lock(mutex_);
        // The older failed files go first; a newer text of one replaces it.
        for (FileText& old : failed_) {
            const bool replaced = std::any_of(
                files.begin(), files.end(), [&](const FileText& f) { return f.path == old.path; });
            if (!replaced)
                queueLocked(std::move(old));
        }
        failed_.clear();
        for (FileText& file : files)
            queueLocked(std::move(file));
    }
    wake_.notify_all();
}

bool SettingsSaver::drain() {
    std::unique_lock lock(mutex_);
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
        FileText file = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();

        const bool written = updateTextFile(file.path, file.text);

        lock.lock();
        std::optional<Failure> toReport;
        if (!written && !queuedLocked(file.path)) {
            if (!reported_) {
                reported_ = true;
                toReport = Failure{file.path, file.path.parent_path()};
            }
            failed_.push_back(std::move(file));
        }
        if (toReport && onFailure_) {
            // Told before drain() can return, so the exit sees it too.
            lock.unlock();
            onFailure_(*toReport);
            lock.lock();
        }
        busy_ = false;
        if (queue_.empty()) {
            if (failed_.empty())
                reported_ = false;  // every file is on disk again
            idle_.notify_all();
        }
    }
}

}  // namespace vantor
