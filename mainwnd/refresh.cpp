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
    RefreshProfiles();
    RefreshButtons();
    dpi_->Refresh();
    lighting_->Refresh();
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

}  // namespace vantor
