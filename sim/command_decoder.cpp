/*
 * Decodes the single-frame setting commands. applySettingCommand switches on the command byte to
 * one handler per command, and lighting goes to decodeLightingBlock, which writes only
 * settings.lighting. Each local handler checks the payload's exact length first, then its values
 * where it has rules, before it writes anything. So a refused payload returns its Violation with
 * the settings untouched, and success returns nullopt.
 */
#include "sim/command_decoder.h"

#include <bit>

#include "sim/lighting_block.h"

namespace vantor::sim {

namespace {

using Payload = std::span<const std::uint8_t>;
using Result = std::optional<Violation>;

// True for an empty span, so a zero-length tail passes.
bool allZero(Payload bytes) {
    for (std::uint8_t b : bytes)
        if (b != 0)
            return false;
    return true;
}

// The length check comes first, so reading p[0]..p[3] stays in range. p[0] is the button index and
// must be below kButtonCount to index s.keys.
Result keyAssignment(Payload p, MouseSettings& s) {
    if (p.size() != proto::kKeyAssignmentPayload)
        return Violation::BadLength;
    if (p[0] >= kButtonCount)
        return Violation::BadPayload;
    s.keys[p[0]] = KeyCode{p[1], p[2], p[3]};
    return std::nullopt;
}

// Level byte: high nibble = current level (1-based among the enabled ones),
// low nibble = number of enabled levels; then the mask, six little-endian
// register codes and four zero bytes.
Result dpiLevels(Payload p, MouseSettings& s) {
    if (p.size() != proto::kDpiLevelsPayload)
        return Violation::BadLength;
    // Example: 0x26 gives level 2 and count 6.
    const std::uint8_t level = p[0] >> 4;
    const std::uint8_t count = p[0] & 0x0F;
    const std::uint8_t mask = p[1];
    const int enabled = std::popcount(mask);
    // The count must equal the bits set in the mask, and the level must lie among them. For mask
    // 0x3F, popcount is 6, so the count must be 6 and the level 1-6. An empty mask is refused
    // outright.
    if (mask == 0 || count != enabled || level < 1 || level > enabled)
        return Violation::BadPayload;
    // With six register levels the tail starts at byte 14; any non-zero byte after the registers
    // refuses the whole payload.
    if (!allZero(p.subspan(2 + 2 * proto::kDpiRegisterLevels)))
        return Violation::BadPayload;
    s.dpi.currentLevel = level;
    s.dpi.enabledMask = mask;
    for (std::size_t i = 0; i < proto::kDpiRegisterLevels; ++i) {
        const std::size_t at = 2 + 2 * i;
        // Low byte first: bytes 0x21 0x01 give 0x0121.
        s.dpi.registers[i] = static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
    }
    return std::nullopt;
}

Result dpiColours(Payload p, MouseSettings& s) {
    if (p.size() != proto::kDpiColoursPayload)
        return Violation::BadLength;
    // Colour i takes bytes 3i, 3i+1, 3i+2; the length check guarantees the loop stays inside the
    // payload.
    for (std::size_t i = 0; i < s.dpiColours.size(); ++i)
        s.dpiColours[i] = makeColour(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    return std::nullopt;
}

Result pollingRate(Payload p, MouseSettings& s) {
    if (p.size() != proto::kPollingPayload)
        return Violation::BadLength;
    // Only 1, 2, 4 or 8 ms are accepted, that is 1000, 500, 250 or 125 Hz.
    if (p[0] != 1 && p[0] != 2 && p[0] != 4 && p[0] != 8)
        return Violation::BadPayload;
    s.pollingIntervalMs = p[0];
    return std::nullopt;
}

Result liftOff(Payload p, MouseSettings& s) {
    if (p.size() != proto::kLiftOffPayload)
        return Violation::BadLength;
    // The second byte must be zero; the first must be 1 or 2.
    if ((p[0] != 1 && p[0] != 2) || p[1] != 0)
        return Violation::BadPayload;
    s.liftOff = p[0];
    return std::nullopt;
}

Result debounce(Payload p, MouseSettings& s) {
    if (p.size() != proto::kDebouncePayload)
        return Violation::BadLength;
    // Any byte value is stored as the debounce time.
    s.debounceMs = p[0];
    return std::nullopt;
}

Result power(Payload p, MouseSettings& s) {
    if (p.size() != proto::kPowerPayload)
        return Violation::BadLength;
    // Neither byte is range-checked.
    s.sleepTime = p[0];
    s.moveLighting = p[1];
    return std::nullopt;
}

}  // namespace

bool isSettingCommand(std::uint8_t command) {
    // This relies on the handled command codes forming one contiguous range.
    return command >= proto::kCmdKeyAssignment && command <= proto::kCmdPower;
}

Result applySettingCommand(std::uint8_t command, Payload payload, MouseSettings& settings) {
    switch (command) {
        case proto::kCmdKeyAssignment:
            return keyAssignment(payload, settings);
        case proto::kCmdDpiLevels:
            return dpiLevels(payload, settings);
        case proto::kCmdDpiColours:
            return dpiColours(payload, settings);
        case proto::kCmdPollingRate:
            return pollingRate(payload, settings);
        case proto::kCmdLighting:
            return decodeLightingBlock(payload, settings.lighting);
        case proto::kCmdLiftOff:
            return liftOff(payload, settings);
        case proto::kCmdDebounce:
            return debounce(payload, settings);
        case proto::kCmdPower:
            return power(payload, settings);
        default:
            // Reached for any code outside the handled set; nothing is written.
            return Violation::UnknownCommand;
    }
}

}  // namespace vantor::sim
