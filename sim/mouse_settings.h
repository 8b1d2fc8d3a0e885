// What the mouse holds: the settings the program writes (kept as the mouse
// received them, in device terms) and the status it reports back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/key_code.h"
#include "model/profile_settings.h"
#include "sim/mouse_wire.h"

namespace vantor::sim {

struct DpiState {
    std::uint8_t enabledMask = 0x3F;  // bit i = level i + 1 enabled
    std::uint8_t currentLevel = 2;    // 1-based position among the enabled levels
    std::array<std::uint16_t, proto::kDpiRegisterLevels> registers{};  // sensor register codes
    friend bool operator==(const DpiState&, const DpiState&) = default;
};

struct LightingState {
    std::uint8_t mode = 1;
    std::uint8_t levelByte = 0x22;  // brightness + 1 in the high nibble, speed + 1 in the low
    std::uint8_t direction = 1;     // mode 1 only
    // Mode 2: the colours listed; mode 3: one; modes 6 and 7: seven places.
    std::vector<Colour> colours;
    std::vector<std::uint8_t> block;  // the block exactly as received (without its length)
    friend bool operator==(const LightingState&, const LightingState&) = default;
};

using MacroImage = std::array<std::uint8_t, proto::kMacroImageSize>;

struct MouseSettings {
    std::array<KeyCode, kButtonCount> keys{};  // by device button 0-6
    DpiState dpi;
    std::array<Colour, kDpiLevelCount> dpiColours{};
    std::uint8_t pollingIntervalMs = 2;
    LightingState lighting;
    std::uint8_t liftOff = 2;
    std::uint8_t debounceMs = 12;
    std::uint8_t sleepTime = 6;
    std::uint8_t moveLighting = 1;
    std::array<std::optional<MacroImage>, proto::kMacroSlotCount> macros;  // slot 1 at index 0
    friend bool operator==(const MouseSettings&, const MouseSettings&) = default;
};

// The state the mouse leaves the factory in, and returns to on a factory
// reset. The DPI registers depend on the sensor fitted.
MouseSettings factorySettings(std::uint8_t sensorCode);

struct MouseStatus {
    std::uint8_t sensorCode = 0x35;  // low byte of the sensor type (0x3335)
    std::uint8_t batteryPercent = 80;
    std::uint8_t chargeState = 0;  // 1 charging, 2 charged, anything else on battery
    bool online = true;            // awake and linked
    bool signature = true;         // the mouse itself answers ("R838")
    friend bool operator==(const MouseStatus&, const MouseStatus&) = default;
};

}  // namespace vantor::sim
