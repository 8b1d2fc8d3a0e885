// The collect operation: the values that live in controls go back into the
// current profile, in one step through storeFromWindow.
#include <bit>

#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/vantor_dlg.h"
#include "model/text_settings.h"
#include "model/window_settings.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"

namespace vantor {

using namespace mainwnd;

// Reads each value from its control when that control exists and otherwise takes the profile's
// current value, so an absent control leaves its setting as it was.
void CVantorDlg::Collect() {
    const std::uint32_t radio = ui().radioState;
    auto position = [this](int id, int fallback) {
        const auto* slider = Control<CSliderControl>(id);
        return slider != nullptr ? slider->GetPos() : fallback;
    };
    // A missing check box reads as unticked, unlike the sliders, which fall back to the profile.
    auto ticked = [this](int id) {
        const auto* box = Control<CCheckButton>(id);
        return box != nullptr && box->checked;
    };
    const ProfileSettings& p = CurrentProfile();

    WindowSettings w;
    // "X_DPI": the set bit among bits 0-6 of the radio word.
    const std::uint32_t xDpiBits = radio & 0x7F;
    // The lowest set bit wins: for a radio word of 0x24, the bits are 0x24, countr_zero gives 2,
    // and the DPI option is 2. When none of bits 0-6 is set, keptXDpiOption supplies the value.
    w.xDpi = xDpiBits != 0 ? std::countr_zero(xDpiBits) : keptXDpiOption(-1);
    w.scrollWheelPageEnable = RadioSelected(radio, id::kScrollByPage) ? 1 : 0;
    w.moveLightingOnOffMode = ticked(id::kMovingLight) ? 1 : 0;
    if (const auto* dial = Control<CPowerManageButton>(id::kSleepDial))
        w.powerDownTime = dial->selectedMinutes;
    else
        w.powerDownTime = textInt(p, TextSetting::PowerDownTime);
    w.scrollWheelSpeed = position(id::kScrollLines, textInt(p, TextSetting::ScrollWheelSpeed));
    w.tiltSpeed = w.scrollWheelSpeed;  // no tilt control: it follows the scroll speed
    w.pointerSpeed = position(id::kPointerSpeed, textInt(p, TextSetting::PointerSpeed));
    w.doubleClickSpeed = position(id::kDoubleClickSpeed, textInt(p, TextSetting::DoubleClickSpeed));
    w.currentLevel = static_cast<std::uint8_t>(currentLevel_);
    // Without a tick box for a level, bit i of onOffFlags decides: flags 0x0B at level 3 give
    // (0x0B >> 3) & 1 = 1, so the level is enabled.
    for (int i = 0; i < kDpiLevelCount; ++i)
        w.levelEnabled[static_cast<std::size_t>(i)] = GetControl(id::kLevelEnable + i) != nullptr
                                                          ? ticked(id::kLevelEnable + i)
                                                          : ((p.dpi.onOffFlags >> i) & 1) != 0;
    const std::size_t mode = p.lighting1.modeValue[0];
    // The mode indexes the per-mode arrays, so an out-of-range mode leaves speed and brightness at
    // the WindowSettings defaults.
    if (mode < kLightingModeCount) {
        w.lightingSpeed = static_cast<std::uint8_t>(position(id::kSpeed, p.lighting1.speed[mode]));
        w.lightingBrightness =
            static_cast<std::uint8_t>(position(id::kBrightness, p.lighting1.brightness[mode]));
    }
    w.lightingDirection = RadioSelected(radio, id::kDirectionFirst) ? 1 : 0;
    w.accelerationEnable = ticked(id::kAcceleration) ? 1 : 0;
    // Near gives distance 1; any other state, including no selection, gives 2.
    w.liftDetectionHeight = RadioSelected(radio, id::kLiftOffNear) ? 1 : 2;
    // The debounce position is set only when its slider exists.
    if (const auto* debounce = Control<CSliderControl>(id::kDebounce))
        w.debounceSliderPosition = debounce->GetPos();
    // All values reach the profile in this single call, after every control has been read.
    storeFromWindow(CurrentProfile(), w);
}

}  // namespace vantor
