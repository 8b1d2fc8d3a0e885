// FrameLog: every frame that crossed the wire, with the time it did and the
// faults found in it. Keeps the newest entries up to a capacity.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "device/feature_transport.h"
#include "sim/violation.h"

namespace vantor::sim {

enum class FrameDirection {
    Write,  // a feature report sent to the mouse
    Read,   // a feature report the mouse answered a read with
    Input,  // an input report the mouse sent
};

struct FrameLogEntry {
    std::chrono::microseconds time{0};
    FrameDirection direction = FrameDirection::Write;
    LinkKind link = LinkKind::None;
    FeatureReport bytes{};
    ViolationSet violations;
};

class FrameLog {
public:
    explicit FrameLog(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    void add(const FrameLogEntry& entry);
    const std::deque<FrameLogEntry>& entries() const { return entries_; }
    // All frames ever logged, including those the capacity pushed out.
    std::uint64_t total() const { return total_; }
    void clear() { entries_.clear(); }

private:
    std::size_t capacity_;
    std::deque<FrameLogEntry> entries_;
    std::uint64_t total_ = 0;
};

// How many frames of `log` were written to the mouse with the command
// `command` (byte kOffCommand).
int writesOfCommand(const std::vector<FrameLogEntry>& log, std::uint8_t command);

// One line: time in ms, direction, link, the 33 bytes in hex, then faults.
std::string formatLogEntry(const FrameLogEntry& entry);

}  // namespace vantor::sim
