#include "sim/input_queue.h"

namespace vantor::sim {

void InputQueue::open() {
    std::lock_guard lock(mutex_);
    open_ = true;
}

void InputQueue::close() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        reports_.clear();
        ++generation_;
    }
    ready_.notify_all();
}

bool InputQueue::push(const FeatureReport& report) {
    {
        std::lock_guard lock(mutex_);
        if (!open_)
            return false;
        if (reports_.size() == kCapacity)
            reports_.pop_front();
        reports_.push_back(report);
    }
    ready_.notify_one();
    return true;
}

InputRead InputQueue::pop(FeatureReport& report, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!open_)
        return InputRead::Detached;
    // A detach during the wait fails the read even if the link is back by the
    // time this reader wakes: the handle it read from is gone.
    const std::uint64_t generation = generation_;
    ready_.wait_for(lock, timeout, [&] { return generation_ != generation || !reports_.empty(); });
    if (generation_ != generation)
        return InputRead::Detached;
    if (reports_.empty())
        return InputRead::Timeout;
    report = reports_.front();
    reports_.pop_front();
    return InputRead::Report;
}

InputRead InputQueue::pop(FeatureReport& report, StopSignal& stop) {
    // The waker takes the queue's lock, so a stop raised between the check
    // below and the wait cannot be missed.
    const StopSignal::Waker waker(stop, [this] {
        std::lock_guard lock(mutex_);
        ready_.notify_all();
    });
    std::unique_lock lock(mutex_);
    if (!open_)
        return InputRead::Detached;
    const std::uint64_t generation = generation_;
    ready_.wait(lock,
                [&] { return stop.requested() || generation_ != generation || !reports_.empty(); });
    if (stop.requested())
        return InputRead::Stopped;
    if (generation_ != generation)
        return InputRead::Detached;
    report = reports_.front();
    reports_.pop_front();
    return InputRead::Report;
}

std::size_t InputQueue::size() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
}

}  // namespace vantor::sim
