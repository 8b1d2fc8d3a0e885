/*
 * Reads and writes a profile's text settings by row index and maps the window's integer controls
 * onto stored decimal text. Each setter narrows its argument to the stored range before formatting
 * it, and the readers parse the text back with the same rules.
 */
#include "model/text_settings.h"

#include "app/text.h"

namespace vantor {

const std::u16string& textValue(const ProfileSettings& profile, TextSetting s) {
    return profile.textSettings[rowOf(s)].value;
}

void setTextValue(ProfileSettings& profile, TextSetting s, std::u16string value) {
    profile.textSettings[rowOf(s)].value = std::move(value);
}

std::int32_t textInt(const ProfileSettings& profile, TextSetting s) {
    return parseDecimal(textValue(profile, s));
}

void setTextInt(ProfileSettings& profile, TextSetting s, std::int32_t value) {
    setTextValue(profile, s, formatDecimal(value));
}

void setAccelerationEnable(ProfileSettings& profile, int value) {
    setTextInt(profile, TextSetting::AccelerationEnable, value != 0 ? 1 : 0);
}

void setScrollWheelPageEnable(ProfileSettings& profile, int value) {
    setTextInt(profile, TextSetting::ScrollWheelPageEnable, value != 0 ? 1 : 0);
}

void setMoveLightingOnOffMode(ProfileSettings& profile, int value) {
    setTextInt(profile, TextSetting::MoveLightingOnOffMode, value > 0 ? 1 : 0);
}

void setLiftDetectionHeight(ProfileSettings& profile, int value) {
    // Any value other than 1, such as 0 or 3, is stored as 2; the device reader applies the same
    // rule, so a hand-edited 5 is also sent as 2.
    setTextInt(profile, TextSetting::LiftDetectionHeight, value == 1 ? 1 : 2);
}

std::uint8_t liftDetectionHeightForDevice(const ProfileSettings& profile) {
    return textInt(profile, TextSetting::LiftDetectionHeight) == 1 ? 1 : 2;
}

std::int32_t debounceSliderPosition(const ProfileSettings& profile) {
    return textInt(profile, TextSetting::KeyDebounce) / 2;
}

void setDebounceFromSlider(ProfileSettings& profile, int sliderPosition) {
    // Halved on the way back, so the stored value never overflows that way.
    const std::int64_t doubled = std::int64_t{sliderPosition} * 2;
    setTextValue(profile, TextSetting::KeyDebounce, formatDecimal(doubled));
}

std::int32_t keptXDpiOption(std::int32_t value) {
    return value >= 0 && value <= 6 ? value : 6;
}

}  // namespace vantor
