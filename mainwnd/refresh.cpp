// The refresh operation: every control shows the current profile again, in
// the order profiles, buttons, DPI, polling, lighting, lift-off and debounce,
// then the power and pointer controls of the left column.
#include <algorithm>

#include "edit/dpi_rules.h"
#include "edit/lighting_rules.h"
#include "edit/performance_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/pages/dpi_page.h"
#include "mainwnd/pages/lighting_page.h"
#include "mainwnd/pages/performance_page.h"
#include "mainwnd/pages/place_slider.h"
#include "mainwnd/pages/profile_page.h"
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

QString Q(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

}  // namespace

void CVantorDlg::Refresh() {
    // The current profile follows the configuration's.
    SettingsModel& model = ctx_.model;
    model.store.currentProfile = model.config.currentProfile();
    profiles_->Refresh();
    RefreshButtons();
    dpi_->Refresh();
    lighting_->Refresh();
    performance_->Refresh();
    update();
}

void CVantorDlg::RefreshButtons() {
    const ProfileSettings& p = CurrentProfile();
    for (int i = 0; i < kButtonCount; ++i) {
        if (auto* box = Control<CComboButton>(id::kFirstFunctionBox + i))
            box->displayText = Q(p.keys[static_cast<std::size_t>(i)].name);
    }
}

}  // namespace vantor
