// The DPI page: each level's enable box, value bar and colour button. The
// boxes keep the same physical level current while it stays enabled and
// never let the last enabled level go; the bars open the DPI value dialog on
// the sensor's steps and the colour buttons the palette on the level's
// colour. Every rule is the one vantorctl calls; an accepted change reaches
// the mouse through the write timer, a cancelled dialog changes nothing.
#include "dialogs/color_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"
#include "edit/dpi_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/vantor_dlg.h"
#include "ui/check_button.h"

namespace vantor {

using namespace mainwnd;

void CVantorDlg::InstallDpiHandlers() {
    // Levels 7 and 8 are never shown, so only the six shown columns click.
    for (int level = 0; level < edit::kShownDpiLevels; ++level) {
        auto onClick = [this, level](void (CVantorDlg::*handler)(int)) {
            return [this, level, handler](WParam, LParam action) -> LResult {
                if (action == ev::kClicked)
                    (this->*handler)(level);
                return 0;
            };
        };
        SetHandler(static_cast<unsigned>(id::kLevelEnable + level),
                   onClick(&CVantorDlg::OnLevelEnableClicked));
        SetHandler(static_cast<unsigned>(id::kLevelValue + level),
                   onClick(&CVantorDlg::OnLevelValueClicked));
        SetHandler(static_cast<unsigned>(id::kLevelColour + level),
                   onClick(&CVantorDlg::OnLevelColourClicked));
    }
}

void CVantorDlg::OnLevelEnableClicked(int level) {
    auto* box = Control<CCheckButton>(id::kLevelEnable + level);
    if (box == nullptr)
        return;
    // The box has already turned itself over; the rule decides from the
    // stored mask and current level, which are still those before the click.
    const edit::EditResult result = edit::setLevelEnabled(CurrentProfile(), level, box->checked);
    if (result.refusal == edit::Refusal::LastEnabledLevel) {
        box->checked = true;
        box->Invalidate();
        return;
    }
    // The window keeps the ordinal the rule moved; the collect then gathers
    // the mask from the boxes and every other value that lives in a control.
    currentLevel_ = CurrentProfile().dpi.currentLevel;
    Collect();
    Commit(result);
}

void CVantorDlg::OnLevelValueClicked(int level) {
    const int step = CurrentProfile().dpi.levelCodes[static_cast<std::size_t>(level)];
    CDPIValueSettingDlg dialog(ui(), ctx_.language, ctx_.steps, step, &ctx_.openWindows, this);
    if (dialog.DoModal() != kIdOk)
        return;
    Collect();
    Commit(edit::setLevelStep(CurrentProfile(), level, dialog.Index(), ctx_.steps));
}

void CVantorDlg::OnLevelColourClicked(int level) {
    const Colour colour = CurrentProfile().dpi.levelColors[static_cast<std::size_t>(level)];
    CColorPaletteDlg dialog(ui(), ctx_.language, colour, &ctx_.openWindows, this);
    if (dialog.DoModal() != kIdOk)
        return;
    Collect();
    Commit(edit::setLevelColour(CurrentProfile(), level, dialog.ChosenColour()));
}

}  // namespace vantor
