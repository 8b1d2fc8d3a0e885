// DeviceImage: the program's copy of what the mouse holds, one byte area per
// command group. A group is sent only when its freshly built bytes differ
// from its area over the area's compared range, or when the area is marked
// stale because the frame that should have carried it failed.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/protocol_constants.h"

namespace vantor {

enum class ImageArea : std::uint8_t {
    Key0,
    Key1,
    Key2,
    Key3,
    Key4,
    Key5,
    Key6,  // device button order
    DpiLevels,
    DpiColours,
    Polling,
    LiftOff,
    Debounce,
    Lighting,
    Power,
    Macro1,
    Macro2,
    Macro3,
    Macro4,
    Macro5,
    Macro6,
    Macro7,  // device macro numbers
    Count,
};
inline constexpr std::size_t kImageAreaCount = static_cast<std::size_t>(ImageArea::Count);

constexpr ImageArea keyArea(int deviceButton) {
    return static_cast<ImageArea>(static_cast<int>(ImageArea::Key0) + deviceButton);
}
// Slot 0-6 (device macro number 1-7).
constexpr ImageArea macroArea(int slot) {
    return static_cast<ImageArea>(static_cast<int>(ImageArea::Macro1) + slot);
}

struct ImageAreaLayout {
    std::size_t offset;
    std::size_t size;
    // Bytes compared from the start; 0 = the lighting rule: byte 0 (the block
    // length L) plus L bytes.
    std::size_t compared;
};

class DeviceImage {
public:
    static constexpr ImageAreaLayout layout(ImageArea area) {
        return kLayout[static_cast<std::size_t>(area)];
    }

    // True when `bytes` differ from the area over its compared range, or the
    // area is stale. `bytes` must be the area's size.
    bool differs(ImageArea area, std::span<const std::uint8_t> bytes) const;
    // Stores `bytes` into the area and clears its stale mark.
    void store(ImageArea area, std::span<const std::uint8_t> bytes);
    // Seeding: stores `bytes` but keeps a stale mark, because a group whose
    // frame failed is still not on the mouse whatever the seed assumes.
    void seed(ImageArea area, std::span<const std::uint8_t> bytes);
    // differs() then store(): the compare-and-commit of every send operation.
    bool update(ImageArea area, std::span<const std::uint8_t> bytes) {
        const bool changed = differs(area, bytes);
        store(area, bytes);
        return changed;
    }

    // A frame that should have carried this area failed: the mouse does not
    // hold these bytes, so the next apply must send them again.
    void markStale(ImageArea area) { stale_.set(static_cast<std::size_t>(area)); }
    bool isStale(ImageArea area) const { return stale_.test(static_cast<std::size_t>(area)); }
    bool anyStale(ImageArea first, ImageArea last) const;

    std::span<const std::uint8_t> bytes(ImageArea area) const {
        const ImageAreaLayout l = layout(area);
        return std::span<const std::uint8_t>(data_).subspan(l.offset, l.size);
    }

private:
    static constexpr std::size_t kKeySize = 3;
    static constexpr std::size_t kKeysEnd = 7 * kKeySize;
    static constexpr std::size_t kDpiEnd = kKeysEnd + proto::kDpiLevelsPayload;
    static constexpr std::size_t kColoursEnd = kDpiEnd + proto::kDpiColoursPayload;
    static constexpr std::size_t kPollingEnd = kColoursEnd + 1;
    static constexpr std::size_t kLiftOffEnd = kPollingEnd + 1;
    static constexpr std::size_t kDebounceEnd = kLiftOffEnd + 1;
    static constexpr std::size_t kLightingEnd = kDebounceEnd + proto::kLightingAreaSize;
    static constexpr std::size_t kPowerEnd = kLightingEnd + proto::kPowerPayload;
    static constexpr std::size_t kMacroSize = proto::kMacroImageSize;
    static constexpr std::size_t kTotal = kPowerEnd + 7 * kMacroSize;

    static constexpr std::array<ImageAreaLayout, kImageAreaCount> kLayout = {{
        {0 * kKeySize, kKeySize, kKeySize},
        {1 * kKeySize, kKeySize, kKeySize},
        {2 * kKeySize, kKeySize, kKeySize},
        {3 * kKeySize, kKeySize, kKeySize},
        {4 * kKeySize, kKeySize, kKeySize},
        {5 * kKeySize, kKeySize, kKeySize},
        {6 * kKeySize, kKeySize, kKeySize},
        {kKeysEnd, proto::kDpiLevelsPayload, proto::kDpiLevelsCompared},
        {kDpiEnd, proto::kDpiColoursPayload, proto::kDpiColoursPayload},
        {kColoursEnd, 1, 1},
        {kPollingEnd, 1, 1},
        {kLiftOffEnd, 1, 1},
        {kDebounceEnd, proto::kLightingAreaSize, 0},
        {kLightingEnd, proto::kPowerPayload, proto::kPowerPayload},
        {kPowerEnd + 0 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 1 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 2 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 3 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 4 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 5 * kMacroSize, kMacroSize, kMacroSize},
        {kPowerEnd + 6 * kMacroSize, kMacroSize, kMacroSize},
    }};
    static_assert(kLayout.back().offset + kLayout.back().size == kTotal);
    static_assert(kTotal == 21 + 18 + 24 + 1 + 1 + 1 + 2 + 25 + 7 * 512);

    std::array<std::uint8_t, kTotal> data_{};
    std::bitset<kImageAreaCount> stale_;
};

}  // namespace vantor
