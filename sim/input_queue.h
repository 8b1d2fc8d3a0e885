// InputQueue: the input reports one link delivers, waiting for a reader.
// Thread-safe. A closed queue (the link is detached) answers every read with
// Detached at once, as a HID read fails when its device goes away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "app/stop_signal.h"
#include "device/feature_transport.h"

namespace vantor::sim {

enum class InputRead { Report, Timeout, Detached, Stopped };

class InputQueue {
public:
    // Reports beyond this many unread ones push out the oldest, as a HID
    // driver's ring buffer does.
    static constexpr std::size_t kCapacity = 64;

    void open();
    // Drops what is queued and wakes every waiting reader.
    void close();
    // False when the queue is closed.
    bool push(const FeatureReport& report);
    // Waits up to `timeout` for the next report.
    InputRead pop(FeatureReport& report, std::chrono::milliseconds timeout);
    // Sleeps until the next report, a close, or `stop` (Stopped; a raised
    // signal wins over a waiting report).
    InputRead pop(FeatureReport& report, StopSignal& stop);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<FeatureReport> reports_;
    bool open_ = false;
    std::uint64_t generation_ = 0;  // bumped by close(): a reader from before fails
};

}  // namespace vantor::sim
