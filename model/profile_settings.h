// The settings model: five profile records with fixed-size arrays, the current
// profile index and the sensor type that selects the DPI defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/colour.h"
#include "macro/macro.h"
#include "model/key_code.h"

namespace vantor {

// The mouse's 16-bit sensor type code.
using SensorId = std::uint16_t;
inline constexpr SensorId kDefaultSensor = 0x3335;

inline constexpr int kProfileCount = 5;
inline constexpr int kButtonCount = 7;
inline constexpr int kDpiLevelCount = 8;
inline constexpr int kLightingModeCount = 10;
inline constexpr int kColourSlotCount = 10;
inline constexpr int kTextSettingCount = 19;

struct ProfileTextSetting {
    std::u16string key;
    std::u16string value;
    friend bool operator==(const ProfileTextSetting&, const ProfileTextSetting&) = default;
};

struct KeyAssignment {
    std::u16string name;
    KeyCode code;
    Macro macro;  // own copy of an assigned macro; empty otherwise
    friend bool operator==(const KeyAssignment&, const KeyAssignment&) = default;
};

struct LightingZone1 {
    std::uint8_t onOff = 1;
    std::u16string name;
    std::array<std::uint8_t, 3> modeValue{1, 0, 0};  // byte 0 = mode index 0-9
    std::array<std::uint8_t, kLightingModeCount> speed{};
    std::array<std::uint8_t, kLightingModeCount> brightness{};
    std::array<std::array<std::uint8_t, kColourSlotCount>, kLightingModeCount> colorSelected{};
    std::array<std::array<Colour, kColourSlotCount>, kLightingModeCount> fixedColor{};
    std::array<std::uint8_t, kLightingModeCount> direction{};
    friend bool operator==(const LightingZone1&, const LightingZone1&) = default;
};

struct LightingZone2 {
    std::uint8_t onOff = 0;
    std::u16string name;
    std::array<std::uint8_t, 3> modeValue{1, 0, 0};
    std::uint8_t speed = 0;
    std::uint8_t brightness = 0;
    Colour fixedColor = 0;
    friend bool operator==(const LightingZone2&, const LightingZone2&) = default;
};

struct DpiSettings {
    std::uint8_t onOffFlags = 0x3F;  // bit i = level i + 1 enabled
    std::array<std::uint16_t, kDpiLevelCount> levelCodes{};
    std::uint8_t currentLevel = 1;  // ordinal among the enabled levels
    std::array<Colour, kDpiLevelCount> levelColors{};
    friend bool operator==(const DpiSettings&, const DpiSettings&) = default;
};

struct ProfileSettings {
    std::array<ProfileTextSetting, kTextSettingCount> textSettings;
    std::array<KeyAssignment, kButtonCount> keys;
    std::u16string pollingRateName;
    std::array<std::uint8_t, 3> pollingRateValue{2, 0, 0};  // byte 0 = rate index 0-3
    LightingZone1 lighting1;
    LightingZone2 lighting2;
    DpiSettings dpi;
    std::uint8_t angleSnap = 0;
    std::uint8_t liftDetection = 2;
    friend bool operator==(const ProfileSettings&, const ProfileSettings&) = default;
};

struct ProfileStore {
    std::array<ProfileSettings, kProfileCount> profiles;
    // The program's current profile, held here only: config.ini's
    // "CurrentProfile" is read into it at load and written from it whenever
    // the configuration is formatted (appConfigText).
    int currentProfile = 0;

    ProfileSettings& current() { return profiles[static_cast<std::size_t>(currentIndex())]; }
    const ProfileSettings& current() const {
        return profiles[static_cast<std::size_t>(currentIndex())];
    }
    // The index clamped to 0-4, whatever a file or a caller put there.
    int currentIndex() const {
        return currentProfile < 0 ? 0 : (currentProfile >= kProfileCount ? 0 : currentProfile);
    }
};

}  // namespace vantor
