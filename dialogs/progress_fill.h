// ProgressFill: the value behind the progress dialog's bar and the worker
// thread that advances it. The worker only raises the value; the dialog
// reads it from its user-interface timer and paints, so nothing is drawn
// off the user-interface thread.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace vantor {

class ProgressFill {
public:
    static constexpr int kFull = 100;
    static constexpr int kStep = 2;
    static constexpr std::chrono::milliseconds kStepTime{10};

    int value() const { return value_.load(std::memory_order_acquire); }
    bool full() const { return value() >= kFull; }

    // One step of the animation: +2, capped at 100. Returns whether the bar
    // is now full.
    bool Advance();

    // Width in pixels of the filled part of a bar frameWidth pixels wide
    // (the picture's own width, before scaling).
    static int FillWidth(int value, int frameWidth) { return value * frameWidth / kFull; }

private:
    std::atomic<int> value_{0};
};

// Runs ProgressFill::Advance every 10 ms on a thread of its own until the
// bar is full or the worker is destroyed (which stops and joins it).
class ProgressWorker {
public:
    explicit ProgressWorker(ProgressFill& fill);
    ~ProgressWorker() = default;  // std::jthread requests stop and joins

    ProgressWorker(const ProgressWorker&) = delete;
    ProgressWorker& operator=(const ProgressWorker&) = delete;

    // True once the thread has left its loop.
    bool finished() const { return finished_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> finished_{false};
    std::jthread thread_;  // last: started after the flag exists, joined first
};

}  // namespace vantor
