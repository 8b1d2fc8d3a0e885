// Protocol violations the virtual mouse counts: each names one way a frame
// from the program broke the wire format.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantor::sim {

enum class Violation : std::uint8_t {
    WrongReportId,   // byte 0 is not 0x0C (a write or a read)
    WrongByte1,      // byte 1 is not 0x01
    BadHeader,       // byte 3 not 0, or byte 5 not 0x01 on a single-packet command
    BadLength,       // payload length does not fit the command (or its lighting mode)
    BadSequence,     // sequence number is not the previous one plus 1 (mod 256)
    TooSoon,         // less than 60 ms after the previous frame
    UnknownCommand,  // no such command code
    BadPayload,      // a value the command cannot take (button 7, interval 3, ...)
    StrayBytes,      // non-zero bytes after the payload
    BadPacket,       // macro packets out of order, abandoned or inconsistent
};
inline constexpr int kViolationKinds = 10;

std::string_view violationName(Violation v);

// The violations of one frame.
class ViolationSet {
public:
    void add(Violation v) { bits_ |= bit(v); }
    bool has(Violation v) const { return (bits_ & bit(v)) != 0; }
    bool empty() const { return bits_ == 0; }
    // Timing and sequence faults leave the content usable; any other does not.
    bool contentUsable() const {
        return (bits_ & ~(bit(Violation::BadSequence) | bit(Violation::TooSoon))) == 0;
    }
    friend bool operator==(const ViolationSet&, const ViolationSet&) = default;

private:
    static std::uint16_t bit(Violation v) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(v));
    }
    std::uint16_t bits_ = 0;
};

}  // namespace vantor::sim
