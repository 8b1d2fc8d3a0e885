// Write frames: the 33-byte feature report 0x0C that carries every command,
// and the 8-bit sequence number stamped into byte 4 as frames go out.
#pragma once

#include <cstdint>
#include <span>

#include "device/feature_transport.h"
#include "device/protocol_constants.h"

namespace vantor {

// reportSequence: starts at 1, each frame takes the current value, then it
// is incremented and wraps from 255 to 0.
class ReportSequence {
public:
    std::uint8_t take() { return value_++; }
    std::uint8_t peek() const { return value_; }

private:
    std::uint8_t value_ = 1;
};

// A frame with command `command`, packet byte `packet` (index << 4 | count)
// and `payload` from byte 7 on; the length byte is the payload's size. The
// sequence byte is left 0: the writer stamps it when the frame is sent.
// A payload longer than 26 bytes is cut to 26.
FeatureReport makeWriteFrame(std::uint8_t command, std::span<const std::uint8_t> payload,
                             std::uint8_t packet = proto::kSinglePacket);

inline void stampSequence(FeatureReport& frame, std::uint8_t sequence) {
    frame[proto::kOffSequence] = sequence;
}

}  // namespace vantor
