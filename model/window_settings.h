// Store-from-window: the main window's control state, gathered into a plain
// record, written into the current profile in one step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/profile_settings.h"

namespace vantor {

struct WindowSettings {
    int xDpi = 1;  // the one-of-seven option as the window keeps it
    int scrollWheelPageEnable = 0;
    int moveLightingOnOffMode = 1;
    int powerDownTime = 6;
    int scrollWheelSpeed = 2;
    int tiltSpeed = 2;
    int pointerSpeed = 5;
    int doubleClickSpeed = 6;
    std::uint8_t currentLevel = 1;
    std::array<bool, kDpiLevelCount> levelEnabled{true, true, true, true, true, true};
    // Of lighting zone 1's current mode (byte 0 of its mode value).
    std::uint8_t lightingSpeed = 1;
    std::uint8_t lightingBrightness = 1;
    std::uint8_t lightingDirection = 0;
    int accelerationEnable = 1;
    int liftDetectionHeight = 2;
    // None when the window has no debounce slider: the debounce becomes 12.
    std::optional<int> debounceSliderPosition;
};

// Writes the window state into the profile: the text settings with their
// setter rules, the DPI level and enabled bits, and the lighting speed,
// brightness and direction of lighting zone 1's current mode. A mode index
// beyond the ten modes (possible from a hand-edited file) has no per-mode
// slot, so the lighting values are then left alone.
void storeFromWindow(ProfileSettings& profile, const WindowSettings& window);

}  // namespace vantor
