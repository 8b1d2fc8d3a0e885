/*
 * Reassembles the packets of one macro download per slot and builds the slot's image from them.
 * take splits the packet byte into index (high nibble) and count (low nibble). It keeps a Partial
 * for each slot holding the next expected index and the bytes gathered so far. Packets must arrive
 * in order from index 0. Any fault clears that slot's Partial, so a broken download can never
 * complete later. On the last packet the data must be whole groups that fit the image, and
 * macroImage then lays out tags, slot, group count and the groups.
 */
#include "sim/macro_assembler.h"

#include <algorithm>

namespace vantor::sim {

namespace {}  // namespace

MacroImage macroImage(int slot, std::span<const std::uint8_t> groups) {
    // Value-initialised, so bytes after the copied groups stay zero.
    MacroImage image{};
    image[0] = proto::kMacroImageTag0;
    image[1] = proto::kMacroImageTag1;
    image[2] = static_cast<std::uint8_t>(slot);
    // Counts whole groups only: 30 bytes of 3-byte groups gives 10.
    image[3] = static_cast<std::uint8_t>(groups.size() / proto::kMacroGroupSize);
    const std::size_t n =
        std::min(groups.size(), proto::kMacroImageSize - proto::kMacroImageOffGroups);
    std::copy_n(groups.begin(), n, image.begin() + proto::kMacroImageOffGroups);
    return image;
}

// A slot outside 1..kMacroSlotCount reports false instead of indexing out of range.
bool MacroAssembler::inProgress(int slot) const {
    return slot >= 1 && slot <= proto::kMacroSlotCount &&
           partial_[static_cast<std::size_t>(slot - 1)].active;
}

MacroAssembler::Outcome MacroAssembler::take(std::uint8_t packetByte,
                                             std::span<const std::uint8_t> payload) {
    Outcome out;
    // The payload is the slot byte plus at most one packet's data.
    if (payload.empty() || payload.size() > proto::kMacroPacketData + 1) {
        out.violation = Violation::BadLength;
        return out;
    }
    const int slot = payload[0];
    if (slot < 1 || slot > proto::kMacroSlotCount) {
        out.violation = Violation::BadPayload;
        return out;
    }
    Partial& p = partial_[static_cast<std::size_t>(slot - 1)];
    // 0x12 means index 1 of 2 packets.
    const int index = packetByte >> 4;
    const int count = packetByte & 0x0F;
    const std::span<const std::uint8_t> data = payload.subspan(1);
    const bool last = index == count - 1;

    // Clears the slot's download and returns the outcome with the fault recorded.
    auto fail = [&](Violation v) {
        p = Partial{};
        out.violation = v;
        return out;
    };
    if (count == 0 || index >= count)
        return fail(Violation::BadPacket);
    // Every packet but the last is full; the last carries at least one byte
    // unless the whole macro is empty.
    if ((!last && data.size() != proto::kMacroPacketData) || (last && data.empty() && count > 1))
        return fail(Violation::BadPacket);

    // A restart reports the abandoned download, yet the new first packet is still accepted and
    // counted as taken.
    if (index == 0) {
        // A new download of the slot: one still in progress is abandoned.
        if (p.active)
            out.violation = Violation::BadPacket;
        p = Partial{true, count, 0, {}};
    } else if (!p.active || p.count != count || p.next != index) {
        return fail(Violation::BadPacket);
    }
    p.data.insert(p.data.end(), data.begin(), data.end());
    p.next = index + 1;
    out.taken = true;
    if (!last)
        return out;

    // The slot is freed before the final checks, so it is free whether the macro is stored or
    // refused.
    const std::vector<std::uint8_t> groups = std::move(p.data);
    p = Partial{};
    if (groups.size() % proto::kMacroGroupSize != 0 ||
        groups.size() > proto::kMacroImageSize - proto::kMacroImageOffGroups) {
        out.violation = Violation::BadPayload;
        out.taken = false;
        return out;
    }
    // completedSlot is set only when the image is valid, which is what callers test before storing
    // it.
    out.completedSlot = slot;
    out.image = macroImage(slot, groups);
    return out;
}

}  // namespace vantor::sim
