// The refresh operation: every control shows the current profile again, in
// the order profiles, buttons, DPI, polling, lighting, lift-off and debounce,
// then the power and pointer controls of the left column.
#include <algorithm>

#include "edit/dpi_rules.h"
#include "edit/lighting_rules.h"
#include "edit/performance_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/pages/performance_page.h"
#include "mainwnd/pages/place_slider.h"
#include "mainwnd/vantor_dlg.h"
#include "model/polling_rate.h"
#include "model/text_settings.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/level_slider.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr Colour kLevelGrey = makeColour(0xB4, 0xB4, 0xB4);
constexpr Colour kLevelCurrent = makeColour(255, 0, 0);
constexpr Colour kLevelDisabled = makeColour(90, 90, 90);

QString Q(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

}  // namespace

void CVantorDlg::Refresh() {
    RefreshProfiles();
    RefreshButtons();
    RefreshDpi();
    RefreshLighting();
    performance_->Refresh();
    update();
}

void CVantorDlg::RefreshProfiles() {
    SettingsModel& model = ctx_.model;
    model.store.currentProfile = model.config.currentProfile();
    const int current = model.store.currentIndex();
    shownSlots_.count = std::clamp(model.config.profileShowCount(), 0, kProfileCount);
    for (int k = 0; k < kProfileCount; ++k)
        shownSlots_.profiles[static_cast<std::size_t>(k)] = model.config.profileShowList(k);
    for (int p = 0; p < kProfileCount; ++p) {
        auto* tab = Control<CTabControl>(id::kFirstProfileSlot + p);
        if (tab == nullptr)
            continue;
        bool shown = false;
        for (int k = 0; k < shownSlots_.count; ++k)
            shown = shown || shownSlots_.profiles[static_cast<std::size_t>(k)] == p;
        tab->SetShown(shown);
        tab->caption = Q(
            textValue(model.store.profiles[static_cast<std::size_t>(p)], TextSetting::ProfileName));
    }
    ui().profileSelection = current;
    if (auto* box = Control<CComboButton>(id::kProfileSelector))
        box->displayText = Q(textValue(CurrentProfile(), TextSetting::ProfileName));
}

void CVantorDlg::RefreshButtons() {
    const ProfileSettings& p = CurrentProfile();
    for (int i = 0; i < kButtonCount; ++i) {
        if (auto* box = Control<CComboButton>(id::kFirstFunctionBox + i))
            box->displayText = Q(p.keys[static_cast<std::size_t>(i)].name);
    }
}

void CVantorDlg::RefreshDpi() {
    const DpiSettings& dpi = CurrentProfile().dpi;
    currentLevel_ = dpi.currentLevel;
    const int current =
        edit::absoluteCurrentLevel(dpi.onOffFlags, static_cast<std::uint8_t>(currentLevel_));
    ui().enabledLevelMask = (ui().enabledLevelMask & ~0xFFu) | dpi.onOffFlags;
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const auto level = static_cast<std::size_t>(i);
        const bool enabled = ((dpi.onOffFlags >> i) & 1) != 0;
        if (auto* box = Control<CCheckButton>(id::kLevelEnable + i))
            box->checked = enabled;
        if (auto* selector = Control<CDPIRadioButton>(id::kLevelSelector + i)) {
            selector->labelColour =
                i == current ? kLevelCurrent : (enabled ? kLevelGrey : kLevelDisabled);
            selector->value = ctx_.steps.dpiOf(dpi.levelCodes[level]) / 50;
            selector->SetDisabled(!enabled);
        }
        if (auto* colour = Control<CColorSelectButton>(id::kLevelColour + i))
            colour->colour = dpi.levelColors[level];
        for (int bar : {id::kLevelValue + i, id::kLevelSlider + i})
            if (auto* value = Control<CVerticalSliderControl>(bar))
                value->level = dpi.levelCodes[level];
    }
}

void CVantorDlg::RefreshLighting() {
    const LightingZone1& lighting = CurrentProfile().lighting1;
    if (auto* effect = Control<CComboButton>(id::kEffect))
        effect->displayText = Q(lighting.name);
    const int m = edit::currentEffect(CurrentProfile());
    const edit::EffectControls shows = edit::effectControls(m);
    auto show = [this](int control, bool visible) {
        if (CControlBase* c = GetControl(control))
            c->SetVisible(visible);
    };
    show(id::kColourLabel, shows.colourSlots > 0);
    for (int i = 0; i < id::kColourChoiceCount; ++i)
        show(id::kFirstColourChoice + i, i < shows.colourSlots);
    for (int c : {id::kSpeed, id::kSpeedText, id::kSpeedLabel, id::kSpeedTrack})
        show(c, shows.speed);
    for (int c : {id::kBrightness, id::kBrightnessText, id::kBrightnessLabel, id::kBrightnessTrack})
        show(c, shows.brightness);
    for (int c : {id::kDirectionFirst, id::kDirectionSecond, id::kDirectionLabel})
        show(c, shows.direction);

    // An effect number a damaged file left outside 0-9 has no values to show.
    if (m < 0 || m >= kLightingModeCount)
        return;
    const auto mode = static_cast<std::size_t>(m);
    for (int i = 0; i < id::kColourChoiceCount; ++i) {
        if (auto* choice = Control<CColorSelectCheckButton>(id::kFirstColourChoice + i)) {
            choice->colour = lighting.fixedColor[mode][static_cast<std::size_t>(i)];
            choice->selected = lighting.colorSelected[mode][static_cast<std::size_t>(i)] != 0;
        }
    }
    if (auto* speed = Control<CSliderControl>(id::kSpeed)) {
        PlaceSlider(speed, lighting.speed[mode]);
        if (auto* text = Control<CStaticText>(id::kSpeedText))
            text->SetCaption(QString::number(speed->GetPos() + 1));
    }
    if (auto* brightness = Control<CSliderControl>(id::kBrightness)) {
        PlaceSlider(brightness, lighting.brightness[mode]);
        if (auto* text = Control<CStaticText>(id::kBrightnessText))
            text->SetCaption(
                QStringLiteral("%1%").arg(edit::brightnessPercent(brightness->GetPos())));
    }
    ui().radioState =
        SelectRadio(ui().radioState,
                    lighting.direction[mode] == 1 ? id::kDirectionFirst : id::kDirectionSecond);
}

}  // namespace vantor
