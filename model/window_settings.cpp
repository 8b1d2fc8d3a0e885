/*
 * Copies the window's control values into a profile. The text-valued settings go through the
 * setters of text_settings, which apply their own rules to booleans and the lift height. The DPI
 * and lighting values are written straight into their binary fields.
 */
#include "model/window_settings.h"

#include "model/text_settings.h"

namespace vantor {

void storeFromWindow(ProfileSettings& profile, const WindowSettings& window) {
    setTextInt(profile, TextSetting::XDpi, window.xDpi);
    setScrollWheelPageEnable(profile, window.scrollWheelPageEnable);
    setMoveLightingOnOffMode(profile, window.moveLightingOnOffMode);
    setTextInt(profile, TextSetting::PowerDownTime, window.powerDownTime);
    setTextInt(profile, TextSetting::ScrollWheelSpeed, window.scrollWheelSpeed);
    setTextInt(profile, TextSetting::TiltSpeed, window.tiltSpeed);
    setTextInt(profile, TextSetting::PointerSpeed, window.pointerSpeed);
    setTextInt(profile, TextSetting::DoubleClickSpeed, window.doubleClickSpeed);

    profile.dpi.currentLevel = window.currentLevel;
    std::uint8_t flags = 0;
    // Bit i of the on/off flags is set when level i is enabled; with six levels all enabled, as in
    // the window's defaults, the flags come to 0x3F.
    for (std::size_t i = 0; i < kDpiLevelCount; ++i) {
        if (window.levelEnabled[i])
            flags = static_cast<std::uint8_t>(flags | (1u << i));
    }
    profile.dpi.onOffFlags = flags;

    // The mode is read from the profile, not the window, so speed, brightness and direction land
    // in the slot of the mode already stored.
    const std::size_t mode = profile.lighting1.modeValue[0];
    if (mode < kLightingModeCount) {
        profile.lighting1.speed[mode] = window.lightingSpeed;
        profile.lighting1.brightness[mode] = window.lightingBrightness;
        profile.lighting1.direction[mode] = window.lightingDirection;
    }

    setAccelerationEnable(profile, window.accelerationEnable);
    setLiftDetectionHeight(profile, window.liftDetectionHeight);
    if (window.debounceSliderPosition)
        setDebounceFromSlider(profile, *window.debounceSliderPosition);
    else
        setTextInt(profile, TextSetting::KeyDebounce, kDefaultKeyDebounce);
}

}  // namespace vantor
