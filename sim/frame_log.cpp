/*
 * Keeps a bounded log of frames and counts every frame ever added. It also counts written frames
 * by command and formats one entry as a text line.
 */
#include "sim/frame_log.h"

#include <cstdio>

#include "device/protocol_constants.h"

namespace vantor::sim {

void FrameLog::add(const FrameLogEntry& entry) {
    // The constructor keeps capacity at least 1. When the log is full, the oldest entry goes
    // first, yet total_ still counts every add.
    if (entries_.size() == capacity_)
        entries_.pop_front();
    entries_.push_back(entry);
    ++total_;
}

int writesOfCommand(const std::vector<FrameLogEntry>& log, std::uint8_t command) {
    int n = 0;
    for (const FrameLogEntry& e : log)
        n += e.direction == FrameDirection::Write && e.bytes[proto::kOffCommand] == command;
    return n;
}

std::string formatLogEntry(const FrameLogEntry& entry) {
    // Indexed by enum order: Write, Read, Input.
    static constexpr const char* kDirection[] = {"write", "read", "input"};
    char head[64];
    const auto us = entry.time.count();
    // Microseconds split into whole ms and a three-digit fraction: 1234 µs prints "1.234 ms".
    std::snprintf(head, sizeof head, "%lld.%03lld ms %s %s", static_cast<long long>(us / 1000),
                  static_cast<long long>(us % 1000), kDirection[static_cast<int>(entry.direction)],
                  std::string(linkName(entry.link)).c_str());
    std::string line = head;
    // Four chars: a space, two hex digits and the terminator.
    char hex[4];
    for (std::uint8_t b : entry.bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    // Faults print in Violation enum order, each as " !" plus its name.
    for (int k = 0; k < kViolationKinds; ++k) {
        const auto v = static_cast<Violation>(k);
        if (entry.violations.has(v)) {
            line += " !";
            line += violationName(v);
        }
    }
    return line;
}

}  // namespace vantor::sim
