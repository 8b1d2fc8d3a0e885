// Reassembles the packets of command 0x0E into macro images, one download per
// slot at a time. A packet carries: byte 5 = index << 4 | count, byte 6 =
// length (slot byte + data), byte 7 = slot 1-7, then up to 25 image bytes
// starting at image byte 4. The header 09 90 slot count is the mouse's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/mouse_settings.h"
#include "sim/violation.h"

namespace vantor::sim {

class MacroAssembler {
public:
    struct Outcome {
        // A fault of this packet, or of an earlier download it abandons.
        std::optional<Violation> violation;
        bool taken = false;     // the packet was accepted into a download
        int completedSlot = 0;  // 1-7 when this packet finished a macro
        MacroImage image{};     // valid when completedSlot != 0
    };

    // `payload` is the frame's meaningful bytes: slot byte, then data.
    Outcome take(std::uint8_t packetByte, std::span<const std::uint8_t> payload);
    // Drops every download in progress (factory reset).
    void reset() { partial_ = {}; }
    bool inProgress(int slot) const;

private:
    struct Partial {
        bool active = false;
        int count = 0;
        int next = 0;
        std::vector<std::uint8_t> data;
    };
    std::array<Partial, proto::kMacroSlotCount> partial_{};
};

// Builds the image the mouse keeps for a slot from the packed groups.
MacroImage macroImage(int slot, std::span<const std::uint8_t> groups);

}  // namespace vantor::sim
