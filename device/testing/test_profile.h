// A factory-default profile for the sensor 0x3335, and row setters, for the
// device tests.
#pragma once

#include "app/language_table.h"
#include "model/profile_defaults.h"
#include "model/text_settings.h"

namespace vantor::test {

inline ProfileSettings makeProfile() {
    ProfileSettings p;
    resetProfileDefaults(p, 0, LanguageTable{}, 0x3335);
    return p;
}

inline void setText(ProfileSettings& p, TextSetting row, int value) {
    setTextInt(p, row, value);
}

inline constexpr TextSetting kRowMoveLighting = TextSetting::MoveLightingOnOffMode;
inline constexpr TextSetting kRowPowerDownTime = TextSetting::PowerDownTime;
inline constexpr TextSetting kRowLiftDetection = TextSetting::LiftDetectionHeight;
inline constexpr TextSetting kRowKeyDebounce = TextSetting::KeyDebounce;

}  // namespace vantor::test
