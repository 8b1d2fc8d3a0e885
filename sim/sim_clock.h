// The virtual mouse's clock: a function returning the time since an epoch of
// its choosing. Tests use ManualClock and advance it instead of sleeping.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace vantor::sim {

using SimClock = std::function<std::chrono::microseconds()>;

// The steady clock, counted from the moment this is called.
inline SimClock steadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    };
}

// A clock that moves only when told to; safe to read from any thread. Its
// clock() stays valid after the ManualClock itself is gone.
class ManualClock {
public:
    SimClock clock() const {
        return [t = now_] { return std::chrono::microseconds(t->load()); };
    }
    void advance(std::chrono::microseconds by) { now_->fetch_add(by.count()); }
    std::chrono::microseconds now() const { return std::chrono::microseconds(now_->load()); }

private:
    std::shared_ptr<std::atomic<std::int64_t>> now_ =
        std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace vantor::sim
