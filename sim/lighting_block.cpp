/*
 * Checks and decodes one lighting block (mode byte, level byte, then whatever that mode needs)
 * into a LightingState. lightingBlockLength gives the exact size each mode takes, and
 * decodeLightingBlock compares the block against it before reading any mode-specific byte. For
 * mode 2 the colour count at byte 2 has to be read first, because the size depends on it. The
 * result is built in a local state and moved into `out` only once every check has passed.
 */
#include "sim/lighting_block.h"

namespace vantor::sim {

namespace {

constexpr std::size_t kModeOffset = 0;
constexpr std::size_t kLevelOffset = 1;
constexpr std::size_t kExtraOffset = 2;  // direction, colour count or first colour
constexpr std::size_t kRgb = 3;

// Reads three consecutive bytes starting at `at`. The caller must guarantee at + 2 is in range;
// decodeLightingBlock does this through its exact-length check.
Colour colourAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return makeColour(bytes[at], bytes[at + 1], bytes[at + 2]);
}

}  // namespace

std::optional<std::size_t> lightingBlockLength(std::uint8_t mode, std::uint8_t colourCount) {
    switch (mode) {
        case 0:
        case 4:
        case 5:
        case 8:
        case 9:
            return 2;
        case 1:
            return 3;
        case 2:
            // Slots 0-6 at most, so up to seven colours: 24 bytes.
            if (colourCount > proto::kLightingColourPlaces)
                return std::nullopt;
            // Mode, level and count bytes, then three per colour: count 7 gives 3 + 21 = 24, count
            // 0 gives 3.
            return 3 + kRgb * colourCount;
        case 3:
            return 2 + kRgb;
        case 6:
        case 7:
            // Modes 6 and 7 have no count byte and always carry every colour place after mode and
            // level.
            return 2 + kRgb * proto::kLightingColourPlaces;
        default:
            return std::nullopt;
    }
}

std::optional<Violation> decodeLightingBlock(std::span<const std::uint8_t> block,
                                             LightingState& out) {
    if (block.size() < 2)
        return Violation::BadLength;
    const std::uint8_t mode = block[kModeOffset];
    if (mode > kMaxLightingMode)
        return Violation::BadPayload;
    // The count at byte 2 is needed before the length can be known; a 2-byte mode-2 block would
    // otherwise be indexed past its end.
    if (mode == 2 && block.size() < 3)
        return Violation::BadLength;
    const std::uint8_t count = mode == 2 ? block[kExtraOffset] : 0;
    const auto expected = lightingBlockLength(mode, count);
    if (!expected)
        return Violation::BadPayload;  // more colours than the mode has places
    // Too short and too long are both BadLength; only the exact size from lightingBlockLength is
    // decoded.
    if (*expected != block.size())
        return Violation::BadLength;

    LightingState next;
    next.mode = mode;
    next.levelByte = block[kLevelOffset];
    // Only mode 1 has a direction at byte 2; every other mode stores 0.
    next.direction = mode == 1 ? block[kExtraOffset] : 0;
    // Colours normally start at byte 2, but in mode 2 that byte is the count, so they start at 3.
    // A 5-byte mode-3 block yields one colour from bytes 2-4.
    std::size_t first = kExtraOffset;
    std::size_t colours = 0;
    if (mode == 2) {
        first = kExtraOffset + 1;
        colours = count;
    } else if (mode == 3) {
        colours = 1;
    } else if (mode == 6 || mode == 7) {
        colours = proto::kLightingColourPlaces;
    }
    for (std::size_t k = 0; k < colours; ++k)
        next.colours.push_back(colourAt(block, first + kRgb * k));
    next.block.assign(block.begin(), block.end());
    // `out` is written only here, after all checks, so a rejected block leaves the previous state
    // intact.
    out = std::move(next);
    return std::nullopt;
}

}  // namespace vantor::sim
