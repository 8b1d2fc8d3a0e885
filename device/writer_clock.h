// WriterClock: the time seam of the frame writer. The real clock sleeps; the
// virtual clock only moves when someone sleeps on it, so tests and the demo
// can check the gaps between frames without waiting for them.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace vantor {

class WriterClock {
public:
    virtual ~WriterClock() = default;
    // Time since an arbitrary start.
    virtual std::chrono::microseconds now() const = 0;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

class SteadyWriterClock final : public WriterClock {
public:
    std::chrono::microseconds now() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start_);
    }
    void sleepFor(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Starts at 0; sleepFor advances it at once. Safe to read from any thread.
class VirtualClock final : public WriterClock {
public:
    std::chrono::microseconds now() const override {
        return std::chrono::microseconds(micros_.load());
    }
    void sleepFor(std::chrono::milliseconds duration) override {
        micros_ += std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    }

private:
    std::atomic<std::int64_t> micros_{0};
};

}  // namespace vantor
