#include "sim/command_decoder.h"

#include <bit>

#include "sim/lighting_block.h"

namespace vantor::sim {

namespace {

using Payload = std::span<const std::uint8_t>;
using Result = std::optional<Violation>;

// Payload lengths of the fixed-size commands.
constexpr std::size_t kKeyLength = 4;
constexpr std::size_t kDpiLength = 18;
constexpr std::size_t kColourLength = 3 * kDpiLevelCount;
constexpr std::size_t kPollingLength = 1;
constexpr std::size_t kLiftOffLength = 2;
constexpr std::size_t kDebounceLength = 1;
constexpr std::size_t kPowerLength = 2;

bool allZero(Payload bytes) {
    for (std::uint8_t b : bytes)
        if (b != 0)
            return false;
    return true;
}

Result keyAssignment(Payload p, MouseSettings& s) {
    if (p.size() != kKeyLength)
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
    if (p.size() != kDpiLength)
        return Violation::BadLength;
    const std::uint8_t level = p[0] >> 4;
    const std::uint8_t count = p[0] & 0x0F;
    const std::uint8_t mask = p[1];
    const int enabled = std::popcount(mask);
    if (mask == 0 || count != enabled || level < 1 || level > enabled)
        return Violation::BadPayload;
    if (!allZero(p.subspan(2 + 2 * kDpiRegisterCount)))
        return Violation::BadPayload;
    s.dpi.currentLevel = level;
    s.dpi.enabledMask = mask;
    for (int i = 0; i < kDpiRegisterCount; ++i) {
        const std::size_t at = 2 + 2 * static_cast<std::size_t>(i);
        s.dpi.registers[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
    }
    return std::nullopt;
}

Result dpiColours(Payload p, MouseSettings& s) {
    if (p.size() != kColourLength)
        return Violation::BadLength;
    for (std::size_t i = 0; i < kDpiLevelCount; ++i)
        s.dpiColours[i] = makeColour(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    return std::nullopt;
}

Result pollingRate(Payload p, MouseSettings& s) {
    if (p.size() != kPollingLength)
        return Violation::BadLength;
    if (p[0] != 1 && p[0] != 2 && p[0] != 4 && p[0] != 8)
        return Violation::BadPayload;
    s.pollingIntervalMs = p[0];
    return std::nullopt;
}

Result liftOff(Payload p, MouseSettings& s) {
    if (p.size() != kLiftOffLength)
        return Violation::BadLength;
    if ((p[0] != 1 && p[0] != 2) || p[1] != 0)
        return Violation::BadPayload;
    s.liftOff = p[0];
    return std::nullopt;
}

Result debounce(Payload p, MouseSettings& s) {
    if (p.size() != kDebounceLength)
        return Violation::BadLength;
    s.debounceMs = p[0];
    return std::nullopt;
}

Result power(Payload p, MouseSettings& s) {
    if (p.size() != kPowerLength)
        return Violation::BadLength;
    s.sleepTime = p[0];
    s.moveLighting = p[1];
    return std::nullopt;
}

}  // namespace

bool isSettingCommand(std::uint8_t command) {
    return command >= command::kKeyAssignment && command <= command::kPower;
}

Result applySettingCommand(std::uint8_t command, Payload payload, MouseSettings& settings) {
    switch (command) {
        case command::kKeyAssignment:
            return keyAssignment(payload, settings);
        case command::kDpiLevels:
            return dpiLevels(payload, settings);
        case command::kDpiColours:
            return dpiColours(payload, settings);
        case command::kPollingRate:
            return pollingRate(payload, settings);
        case command::kLighting:
            return decodeLightingBlock(payload, settings.lighting);
        case command::kLiftOff:
            return liftOff(payload, settings);
        case command::kDebounce:
            return debounce(payload, settings);
        case command::kPower:
            return power(payload, settings);
        default:
            return Violation::UnknownCommand;
    }
}

}  // namespace vantor::sim
