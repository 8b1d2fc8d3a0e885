/*
 * Builds one write frame: a zeroed feature report with its header bytes set and the payload copied
 * in after them, with the sequence byte left at zero.
 */
#include "device/write_frame.h"

#include <algorithm>

namespace vantor {

FeatureReport makeWriteFrame(std::uint8_t command, std::span<const std::uint8_t> payload,
                             std::uint8_t packet) {
    FeatureReport frame{};
    // Clamping the length keeps copy_n inside the frame, and the length byte records what was
    // really copied.
    const std::size_t length = std::min(payload.size(), proto::kMaxPayload);
    frame[proto::kOffReportId] = proto::kWriteReportId;
    frame[proto::kOffMarker] = proto::kFrameMarker;
    frame[proto::kOffCommand] = command;
    frame[proto::kOffReserved] = 0x00;
    frame[proto::kOffPacket] = packet;
    frame[proto::kOffLength] = static_cast<std::uint8_t>(length);
    std::copy_n(payload.begin(), length, frame.begin() + proto::kOffPayload);
    return frame;
}

}  // namespace vantor
