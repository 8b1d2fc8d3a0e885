/*
 * Wires the DPI page's shown level columns to click handlers and redraws every stored level's
 * controls from the profile. Each handler reads the stored value, gets a choice from the control
 * or a modal dialog, runs the matching edit rule, then calls Commit with the result. Collect runs
 * before the value and colour rules, and after an accepted enable rule, so values that live in
 * controls reach the profile. Refresh pushes the stored mask and current level into the window and
 * UI state, then RefreshLevel repaints each level.
 */
#include "mainwnd/pages/dpi_page.h"

#include "dialogs/color_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"
#include "edit/dpi_rules.h"
#include "mainwnd/control_ids.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/level_slider.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"

namespace vantor::mainwnd {

namespace {

// Selector label colours: grey for an enabled level that is not current, red for the current
// level, dark grey for a disabled one.
constexpr Colour kLevelGrey = makeColour(0xB4, 0xB4, 0xB4);
constexpr Colour kLevelCurrent = makeColour(255, 0, 0);
constexpr Colour kLevelDisabled = makeColour(90, 90, 90);

}  // namespace

DpiPage::DpiPage(PageHost& host) : host_(host) {
    // Levels 7 and 8 are never shown, so only the six shown columns click.
    for (int level = 0; level < edit::kShownDpiLevels; ++level) {
        host_.RouteClick(static_cast<unsigned>(id::kLevelEnable + level),
                         [this, level] { OnLevelEnableClicked(level); });
        host_.RouteClick(static_cast<unsigned>(id::kLevelValue + level),
                         [this, level] { OnLevelValueClicked(level); });
        host_.RouteClick(static_cast<unsigned>(id::kLevelColour + level),
                         [this, level] { OnLevelColourClicked(level); });
    }
}

void DpiPage::OnLevelEnableClicked(int level) {
    const auto* box = host_.Control<CCheckButton>(id::kLevelEnable + level);
    if (box == nullptr)
        return;
    // The box has already turned itself over; the rule decides from the
    // stored mask and current level, which are still those before the click.
    const edit::EditResult result = edit::setLevelEnabled(host_.Profile(), level, box->checked);
    if (result.accepted()) {
        // The window keeps the ordinal the rule moved; the collect then
        // gathers the mask from the boxes and every other value that lives
        // in a control. A refused box is turned back by the refresh.
        host_.SetCurrentLevel(host_.Profile().dpi.currentLevel);
        host_.Collect();
    }
    host_.Commit(result);
}

void DpiPage::OnLevelValueClicked(int level) {
    const MainWindowContext& ctx = host_.Context();
    // The level's stored step code is the index the value dialog opens on.
    const int step = host_.Profile().dpi.levelCodes[static_cast<std::size_t>(level)];
    CDPIValueSettingDlg dialog(host_.Ui(), ctx.language, ctx.steps, step, &ctx.openWindows,
                               &host_.Window());
    const std::optional<int> chosen = dialog.Choose();
    // A cancelled dialog changes nothing and commits nothing.
    if (!chosen)
        return;
    host_.Collect();
    host_.Commit(edit::setLevelStep(host_.Profile(), level, *chosen, ctx.steps));
}

void DpiPage::OnLevelColourClicked(int level) {
    const MainWindowContext& ctx = host_.Context();
    const Colour colour = host_.Profile().dpi.levelColors[static_cast<std::size_t>(level)];
    CColorPaletteDlg dialog(host_.Ui(), ctx.language, colour, &ctx.openWindows, &host_.Window());
    const std::optional<Colour> chosen = dialog.Choose();
    if (!chosen)
        return;
    host_.Collect();
    host_.Commit(edit::setLevelColour(host_.Profile(), level, *chosen));
}

void DpiPage::Refresh() {
    const DpiSettings& dpi = host_.Profile().dpi;
    host_.SetCurrentLevel(dpi.currentLevel);
    UiState& ui = host_.Ui();
    // Only the low eight bits of the UI mask are replaced by the stored flags; higher bits stay.
    // For example, 0x1FF with flags 0x3D gives 0x13D.
    ui.enabledLevelMask = (ui.enabledLevelMask & ~0xFFu) | dpi.onOffFlags;
    // The stored current level is an ordinal among enabled levels; this turns it into a column
    // index so it can be compared with each column.
    const int current = edit::absoluteCurrentLevel(dpi.onOffFlags, dpi.currentLevel);
    for (int i = 0; i < kDpiLevelCount; ++i)
        RefreshLevel(i, current);
}

void DpiPage::RefreshLevel(int i, int current) {
    const DpiSettings& dpi = host_.Profile().dpi;
    const auto level = static_cast<std::size_t>(i);
    const bool enabled = ((dpi.onOffFlags >> i) & 1) != 0;
    if (auto* box = host_.Control<CCheckButton>(id::kLevelEnable + i))
        box->checked = enabled;
    if (auto* selector = host_.Control<CDPIRadioButton>(id::kLevelSelector + i)) {
        // The current level is red whether or not its flags bit is set; otherwise the flags bit
        // chooses grey or dark grey.
        selector->labelColour =
            i == current ? kLevelCurrent : (enabled ? kLevelGrey : kLevelDisabled);
        // The selector shows the step's DPI divided by 50, so 1600 DPI is shown as 32.
        selector->value = host_.Context().steps.dpiOf(dpi.levelCodes[level]) / 50;
        selector->current = i == current;
        selector->SetDisabled(!enabled);
    }
    if (auto* colour = host_.Control<CColorSelectButton>(id::kLevelColour + i))
        colour->colour = dpi.levelColors[level];
    // The value box and the slider of a level both take its step code; either may be absent and is
    // then skipped.
    for (int bar : {id::kLevelValue + i, id::kLevelSlider + i})
        if (auto* value = host_.Control<CVerticalSliderControl>(bar))
            value->level = dpi.levelCodes[level];
}

}  // namespace vantor::mainwnd
