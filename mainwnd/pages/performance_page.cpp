/*
 * Connects the performance page's polling-rate buttons, lift-off buttons, sleep dial and
 * moving-light box to their edit rules, and copies the current profile back into them and into
 * hidden pointer controls. Each click reads its new value from the radio word or the control and
 * hands the rule's result to host_.Commit. Refresh runs three parts in turn, each reading
 * radioState back and replacing only its own buttons, through SelectRadio or the X_DPI mask, so
 * the others' selections survive.
 */
#include "mainwnd/pages/performance_page.h"

#include <algorithm>

#include "edit/performance_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/pages/place_slider.h"
#include "mainwnd/radio_word.h"
#include "model/polling_rate.h"
#include "model/text_settings.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor::mainwnd {

namespace {

// The window keeps "X_DPI" as one of seven options in bits 0-6 of the radio word.
constexpr std::uint32_t kXDpiBits = 0x7F;

}  // namespace

// All rate buttons share one handler that works out the chosen rate from the radio word.
PerformancePage::PerformancePage(PageHost& host) : host_(host) {
    for (int i = 0; i < kPollingRateCount; ++i)
        host_.RouteClick(static_cast<unsigned>(id::kFirstRate + i), [this] { OnRateClicked(); });
    for (int button : {id::kLiftOffNear, id::kLiftOffFar})
        host_.RouteClick(static_cast<unsigned>(button), [this] { OnLiftOffClicked(); });
    host_.RouteClick(id::kSleepDial, [this] { OnSleepTimeClicked(); });
    host_.RouteClick(id::kMovingLight, [this] { OnMovingLightClicked(); });
}

void PerformancePage::OnRateClicked() {
    // The button already selected itself in the radio word.
    // Any state but one of the slower rates reads as the fastest.
    const std::uint32_t radio = host_.Ui().radioState;
    // Starts at the fastest index and tests only the slower buttons, keeping the last one
    // selected; with four rates, none of buttons 0-2 selected gives index 3.
    int index = kPollingRateCount - 1;
    for (int i = 0; i < kPollingRateCount - 1; ++i)
        if (RadioSelected(radio, id::kFirstRate + i))
            index = i;
    host_.Commit(edit::setPollingRate(host_.Profile(), index));
}

void PerformancePage::OnLiftOffClicked() {
    for (int button : {id::kLiftOffNear, id::kLiftOffFar})
        host_.InvalidateControl(button);
    // Collect runs first so the values held in controls are in the profile when the rule checks
    // it.
    host_.Collect();
    // Near stores 1 and far stores 2, the values RefreshLiftOffAndDebounce compares against.
    const int distance = RadioSelected(host_.Ui().radioState, id::kLiftOffNear) ? 1 : 2;
    host_.Commit(edit::setLiftOff(host_.Profile(), distance));
}

void PerformancePage::OnSleepTimeClicked() {
    // The dial has already set selectedMinutes from the click; without the dial nothing is
    // committed.
    if (const auto* dial = host_.Control<CPowerManageButton>(id::kSleepDial))
        host_.Commit(edit::setSleepTime(host_.Profile(), dial->selectedMinutes));
}

void PerformancePage::OnMovingLightClicked() {
    if (const auto* box = host_.Control<CCheckButton>(id::kMovingLight))
        host_.Commit(edit::setMovingLight(host_.Profile(), box->checked));
}

void PerformancePage::Refresh() {
    RefreshPolling();
    RefreshLiftOffAndDebounce();
    RefreshPowerAndPointer();
}

void PerformancePage::RefreshPolling() {
    // pollingRateIndexOrFastest turns the stored byte into an index; only that rate's label stays
    // visible.
    const int index = pollingRateIndexOrFastest(host_.Profile().pollingRateValue[0]);
    UiState& ui = host_.Ui();
    ui.radioState = SelectRadio(ui.radioState, id::kFirstRate + index);
    for (int i = 0; i < kPollingRateCount; ++i)
        if (CControlBase* label = host_.Window().GetControl(id::kFirstRateLabel + i))
            label->SetVisible(i == index);
}

void PerformancePage::RefreshLiftOffAndDebounce() {
    const ProfileSettings& p = host_.Profile();
    UiState& ui = host_.Ui();
    ui.radioState = SelectRadio(ui.radioState, textInt(p, TextSetting::LiftDetectionHeight) == 1
                                                   ? id::kLiftOffNear
                                                   : id::kLiftOffFar);
    if (auto* slider = host_.Control<CSliderControl>(id::kDebounce)) {
        PlaceSlider(slider, debounceSliderPosition(p));
        if (auto* text = host_.Control<CStaticText>(id::kDebounceText))
            text->SetCaption(QStringLiteral("%1ms").arg(2 * slider->GetPos()));
    }
}

void PerformancePage::RefreshPowerAndPointer() {
    const ProfileSettings& p = host_.Profile();
    // Clamped to the rule's sleep range so a stored value outside it still puts the dial on a
    // wedge.
    if (auto* dial = host_.Control<CPowerManageButton>(id::kSleepDial))
        dial->selectedMinutes = std::clamp(textInt(p, TextSetting::PowerDownTime),
                                           edit::kMinSleepMinutes, edit::kMaxSleepMinutes);
    if (auto* moving = host_.Control<CCheckButton>(id::kMovingLight))
        moving->checked = textInt(p, TextSetting::MoveLightingOnOffMode) > 0;

    // The desktop's pointer values have no visible control, but the collect
    // operation stores what the hidden controls hold: they show the profile's
    // values so that a change elsewhere writes them back unchanged.
    UiState& ui = host_.Ui();
    const int xDpi = keptXDpiOption(textInt(p, TextSetting::XDpi));
    // Clears all seven X_DPI bits and sets the kept option's bit: option 2 sets 0x4. Every other
    // bit of the radio word stays as it was.
    ui.radioState = (ui.radioState & ~kXDpiBits) | (1u << xDpi);
    // Each hidden slider paired with the text setting it shows; PlaceSlider holds values to its
    // stops.
    const struct {
        int slider;
        TextSetting setting;
    } sliders[] = {{id::kPointerSpeed, TextSetting::PointerSpeed},
                   {id::kScrollLines, TextSetting::ScrollWheelSpeed},
                   {id::kDoubleClickSpeed, TextSetting::DoubleClickSpeed}};
    for (const auto& s : sliders)
        if (auto* slider = host_.Control<CSliderControl>(s.slider))
            PlaceSlider(slider, textInt(p, s.setting));
    if (auto* acceleration = host_.Control<CCheckButton>(id::kAcceleration))
        acceleration->checked = textInt(p, TextSetting::AccelerationEnable) != 0;
    // A nonzero page setting selects scrolling by page, zero by lines.
    ui.radioState = SelectRadio(ui.radioState, textInt(p, TextSetting::ScrollWheelPageEnable) != 0
                                                   ? id::kScrollByPage
                                                   : id::kScrollByLines);
}

}  // namespace vantor::mainwnd
