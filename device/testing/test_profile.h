// A profile with the factory text settings and default buttons, for the
// device tests.
#pragma once

#include "app/text.h"
#include "model/profile_settings.h"

namespace vantor::testing {

inline ProfileSettings MakeProfile() {
    static constexpr const char* kKeys[kTextSettingCount] = {"ProfileName",
                                                             "GameFile0",
                                                             "GameFile1",
                                                             "GameFile2",
                                                             "DoubleClickSpeed",
                                                             "PointerSpeed",
                                                             "AccelerationEnable",
                                                             "ScrollWheelSpeed",
                                                             "ScrollWheelPageEnable",
                                                             "TiltSpeed",
                                                             "Sensitivity_X",
                                                             "Sensitivity_Y",
                                                             "XYSynchronous",
                                                             "X_DPI",
                                                             "Y_DPI",
                                                             "MoveLightingOnOffMode",
                                                             "PowerDownTime",
                                                             "LiftDetectionHeight",
                                                             "KeyDebounce"};
    static constexpr const char* kValues[kTextSettingCount] = {"P", "",  "",  "",  "6", "5", "1",
                                                               "2", "0", "2", "4", "4", "1", "1",
                                                               "1", "1", "6", "2", "12"};
    ProfileSettings p;
    for (int i = 0; i < kTextSettingCount; ++i)
        p.textSettings[static_cast<std::size_t>(i)] = {fromUtf8(kKeys[i]), fromUtf8(kValues[i])};
    p.keys[0].code = {0x10, 0x01, 0x00};
    p.keys[1].code = {0x10, 0x02, 0x00};
    p.keys[2].code = {0x10, 0x04, 0x00};
    p.keys[3].code = {0x10, 0x10, 0x00};
    p.keys[4].code = {0x10, 0x08, 0x00};
    p.keys[5].code = {0x40, 0x01, 0x00};
    p.keys[6].code = {0x60, 0x04, 0x00};
    p.dpi.levelCodes = {7, 15, 31, 63, 119, 159, 59, 59};
    p.lighting1.speed.fill(1);
    p.lighting1.brightness.fill(1);
    p.lighting1.brightness[3] = 3;
    p.lighting1.direction[1] = 1;
    p.dpi.levelColors = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF,
                         0x00FFFF, 0xFFFF00, 0xFFFFFF, 0xFFFFFF};
    return p;
}

inline void SetText(ProfileSettings& p, int row, int value) {
    p.textSettings[static_cast<std::size_t>(row)].value = formatDecimal(value);
}

inline constexpr int kRowMoveLighting = 15;
inline constexpr int kRowPowerDownTime = 16;
inline constexpr int kRowLiftDetection = 17;
inline constexpr int kRowKeyDebounce = 18;

}  // namespace vantor::testing
