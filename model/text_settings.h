// The nineteen named text settings of a profile. Rows 0-3 hold free text; the
// values of rows 4-18 are decimal integers kept as text: parsed base 10 on
// every read (0 for unparsable text) and written with "%d". Rows are addressed
// by position, never by key text: a loaded file's keys are kept as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/profile_settings.h"

namespace vantor {

enum class TextSetting : int {
    ProfileName = 0,
    GameFile0,
    GameFile1,
    GameFile2,
    DoubleClickSpeed,
    PointerSpeed,
    AccelerationEnable,
    ScrollWheelSpeed,
    ScrollWheelPageEnable,
    TiltSpeed,
    SensitivityX,
    SensitivityY,
    XYSynchronous,
    XDpi,
    YDpi,
    MoveLightingOnOffMode,
    PowerDownTime,
    LiftDetectionHeight,
    KeyDebounce,
};

// Keys in row order.
inline constexpr std::array<std::u16string_view, kTextSettingCount> kTextSettingKeys = {
    u"ProfileName",
    u"GameFile0",
    u"GameFile1",
    u"GameFile2",
    u"DoubleClickSpeed",
    u"PointerSpeed",
    u"AccelerationEnable",
    u"ScrollWheelSpeed",
    u"ScrollWheelPageEnable",
    u"TiltSpeed",
    u"Sensitivity_X",
    u"Sensitivity_Y",
    u"XYSynchronous",
    u"X_DPI",
    u"Y_DPI",
    u"MoveLightingOnOffMode",
    u"PowerDownTime",
    u"LiftDetectionHeight",
    u"KeyDebounce",
};

// Default values in row order; the profile name's default depends on the slot.
inline constexpr std::array<std::u16string_view, kTextSettingCount> kTextSettingDefaults = {
    u"",  u"",  u"",  u"",  u"6", u"5", u"1", u"2", u"0",  u"2",
    u"4", u"4", u"1", u"1", u"1", u"1", u"6", u"2", u"12",
};

constexpr std::size_t rowOf(TextSetting s) {
    return static_cast<std::size_t>(s);
}

const std::u16string& textValue(const ProfileSettings& profile, TextSetting s);
void setTextValue(ProfileSettings& profile, TextSetting s, std::u16string value);

// Base-10 parse of the value (as wcstol: leading blanks, sign, digits).
std::int32_t textInt(const ProfileSettings& profile, TextSetting s);
// Stores the value formatted as "%d".
void setTextInt(ProfileSettings& profile, TextSetting s, std::int32_t value);

// The boolean setters: "AccelerationEnable" and "ScrollWheelPageEnable" store 1
// for any non-zero argument; "MoveLightingOnOffMode" stores 1 only for an
// argument greater than 0.
void setAccelerationEnable(ProfileSettings& profile, int value);
void setScrollWheelPageEnable(ProfileSettings& profile, int value);
void setMoveLightingOnOffMode(ProfileSettings& profile, int value);

// "LiftDetectionHeight" holds 1 or 2: 1 stays 1, anything else is stored and
// sent as 2.
void setLiftDetectionHeight(ProfileSettings& profile, int value);
std::uint8_t liftDetectionHeightForDevice(const ProfileSettings& profile);

// "KeyDebounce" is twice the debounce slider position (always even); 12 when
// the window has no slider.
inline constexpr std::int32_t kDefaultKeyDebounce = 12;
std::int32_t debounceSliderPosition(const ProfileSettings& profile);
void setDebounceFromSlider(ProfileSettings& profile, int sliderPosition);

// "X_DPI" is a one-of-seven option in the window: 0-6 survive, anything else
// comes back as 6.
std::int32_t keptXDpiOption(std::int32_t value);

}  // namespace vantor
