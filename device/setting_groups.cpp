/*
 * Turns one profile into the byte payloads of each command group: key triples in device button
 * order, the DPI level and colour payloads, single polling, lift-off and debounce bytes, the power
 * pair, and zone 1's lighting block. Each builder is a function of its input alone and starts from
 * a zero-filled array, so unwritten tail bytes are zero. Values that share a byte are cut to 4
 * bits, and others to 8, rather than clamped. The lighting builder writes its length byte last,
 * once the mode's case has settled how long the block is.
 */
#include "device/setting_groups.h"

#include <bit>

#include "model/lighting_effects.h"
#include "model/polling_rate.h"
#include "model/text_settings.h"

namespace vantor {

namespace {

// Keeps the low 4 bits, so an overflowing value wraps instead of spilling into the other nibble.
// For example, 15 + 1 = 16 becomes 0.
constexpr std::uint8_t nibble(int v) {
    return static_cast<std::uint8_t>(v & 0x0F);
}

// Writes red, green and blue at at, at + 1 and at + 2. The caller keeps at + 2 inside the array.
template <std::size_t N>
void putColour(std::array<std::uint8_t, N>& out, std::size_t at, Colour c) {
    out[at] = redOf(c);
    out[at + 1] = greenOf(c);
    out[at + 2] = blueOf(c);
}

}  // namespace

KeyBytes buildKeyBytes(const ProfileSettings& profile) {
    KeyBytes out{};
    for (int j = 0; j < kButtonCount; ++j) {
        // Device button 3 reads key 4 and device button 4 reads key 3. All other buttons read
        // their own key.
        const KeyCode& code = profile.keys[static_cast<std::size_t>(deviceButtonKey(j))].code;
        const std::size_t at = static_cast<std::size_t>(j) * kKeyBytesPerButton;
        out[at] = code.type;
        out[at + 1] = code.data1;
        out[at + 2] = code.data2;
    }
    return out;
}

DpiLevelsPayload buildDpiLevelsPayload(const DpiSettings& dpi, const DpiStepTable& table) {
    DpiLevelsPayload out{};
    // For example, currentLevel 1 with flags 0x3F gives (2 << 4) | 6 = 0x26. Eight enabled bits
    // with level 7 give 0x88.
    out[0] = static_cast<std::uint8_t>(nibble(dpi.currentLevel + 1) << 4 |
                                       nibble(std::popcount(dpi.onOffFlags)));
    out[1] = dpi.onOffFlags;
    // Only the first kDpiRegisterLevels levels are sent, each as two bytes, low byte first. Code
    // 0x0121 becomes 0x21, 0x01.
    for (std::size_t i = 0; i < proto::kDpiRegisterLevels; ++i) {
        const std::uint16_t code = table.registerCodeOf(dpi.levelCodes[i]);
        out[2 + 2 * i] = static_cast<std::uint8_t>(code & 0xFF);
        out[3 + 2 * i] = static_cast<std::uint8_t>(code >> 8);
    }
    return out;
}

DpiColoursPayload buildDpiColoursPayload(const DpiSettings& dpi) {
    DpiColoursPayload out{};
    for (std::size_t i = 0; i < dpi.levelColors.size(); ++i)
        putColour(out, 3 * i, dpi.levelColors[i]);
    return out;
}

std::uint8_t buildPollingByte(const ProfileSettings& profile) {
    // An index outside the rate table is mapped to the fastest rate before the interval is read.
    // Index 9 gives 1 ms.
    return pollingRateAt(pollingRateIndexOrFastest(profile.pollingRateValue[0]))->intervalMs;
}

std::uint8_t buildLiftOffByte(const ProfileSettings& profile) {
    return liftDetectionHeightForDevice(profile);
}

std::uint8_t buildDebounceByte(const ProfileSettings& profile) {
    // Only the low byte is sent. 300 becomes 44.
    return static_cast<std::uint8_t>(textInt(profile, TextSetting::KeyDebounce) & 0xFF);
}

PowerPayload buildPowerPayload(const ProfileSettings& profile) {
    return {static_cast<std::uint8_t>(textInt(profile, TextSetting::PowerDownTime) & 0xFF),
            static_cast<std::uint8_t>(textInt(profile, TextSetting::MoveLightingOnOffMode) & 0xFF)};
}

LightingArea buildLightingArea(const LightingZone1& lighting) {
    std::uint8_t mode = lighting.modeValue[0];
    // A damaged mode falls back to 0, and every array below is then indexed by 0, so slot 0's
    // brightness and speed are used.
    if (mode >= kLightingModeCount)
        mode = 0;
    const std::size_t m = mode;
    const auto& sel = lighting.colorSelected[m];
    const auto& col = lighting.fixedColor[m];

    LightingArea area{};
    // area[0] is L; the block starts at area[1].
    constexpr std::size_t kBlock = 1;
    area[kBlock] = mode;
    area[kBlock + 1] = static_cast<std::uint8_t>(nibble(lighting.brightness[m] + 1) << 4 |
                                                 nibble(lighting.speed[m] + 1));
    // L counts the mode byte and the level byte; area[0] itself is not counted.
    std::size_t length = 2;
    switch (mode) {
        case effect::kRainbowWave:
            area[kBlock + length++] = lighting.direction[m];
            break;
        case effect::kBreathing: {
            std::uint8_t n = 0;
            // Reserves kBlock + 2 for the colour count. The count is only known after the loop and
            // is written there afterwards.
            length = 3;
            for (int k = 0; k < effect::kBreathingColours; ++k) {
                const std::size_t slot = static_cast<std::size_t>(k);
                // Only the low 24 bits decide black. Six kept colours give L = 3 + 18 = 21.
                if (sel[slot] == 0 || (col[slot] & 0xFFFFFF) == 0)
                    continue;  // unselected or black slots are left out
                putColour(area, kBlock + length, col[slot]);
                length += 3;
                ++n;
            }
            area[kBlock + 2] = n;
            break;
        }
        case effect::kSteady:
            putColour(area, kBlock + length, col[0]);  // selected or not
            length += 3;
            break;
        case effect::kMultiColour:
        case effect::kDualBreathing: {
            // Unselected places stay zero at their fixed offsets, so each colour keeps its
            // position. L is the block maximum however many places are used.
            const std::size_t used = mode == effect::kMultiColour
                                         ? proto::kLightingColourPlaces
                                         : static_cast<std::size_t>(effect::kDualBreathingColours);
            for (std::size_t k = 0; k < used; ++k)
                if (sel[k] != 0)
                    putColour(area, kBlock + length + 3 * k, col[k]);
            if (mode == effect::kDualBreathing)
                area[kBlock + length] = 0;  // colour 0's red is blanked (see header)
            length = proto::kLightingBlockMax;
            break;
        }
        default:
            break;  // modes 0, 4, 5, 8, 9: mode and level byte only
    }
    // L is written only after every case has finished growing the length.
    area[0] = static_cast<std::uint8_t>(length);
    return area;
}

}  // namespace vantor
