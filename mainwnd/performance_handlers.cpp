// The performance and power page: polling rate, lift-off distance, sleep
// time and lighting while moving. Each handler calls the same setting rule
// as vantorctl and writes the group the rule names.
#include "edit/performance_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/vantor_dlg.h"
#include "model/polling_rate.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"

namespace vantor {

using namespace mainwnd;

void CVantorDlg::InstallPerformanceHandlers() {
    auto onClick = [this](LResult (CVantorDlg::*handler)()) {
        return [this, handler](WParam, LParam action) -> LResult {
            return action == ev::kClicked ? (this->*handler)() : 0;
        };
    };
    for (int i = 0; i < kPollingRateCount; ++i)
        SetHandler(static_cast<unsigned>(id::kFirstRate + i), onClick(&CVantorDlg::OnRateClicked));
    SetHandler(id::kLiftOffNear, onClick(&CVantorDlg::OnLiftOffClicked));
    SetHandler(id::kLiftOffFar, onClick(&CVantorDlg::OnLiftOffClicked));
    SetHandler(id::kSleepDial, onClick(&CVantorDlg::OnSleepTimeClicked));
    SetHandler(id::kMovingLight, onClick(&CVantorDlg::OnMovingLightClicked));
}

void CVantorDlg::TakeResult(const edit::EditResult& result) {
    if (result.accepted())
        ScheduleWrite(result.pending);
    Refresh();
}

LResult CVantorDlg::OnRateClicked() {
    // The button already selected itself in the radio word.
    // Any state but one of the slower rates reads as the fastest.
    const std::uint32_t radio = ui().radioState;
    int index = kPollingRateCount - 1;
    for (int i = 0; i < kPollingRateCount - 1; ++i)
        if (RadioSelected(radio, id::kFirstRate + i))
            index = i;
    TakeResult(edit::setPollingRate(CurrentProfile(), index));
    return 0;
}

LResult CVantorDlg::OnLiftOffClicked() {
    for (int button : {id::kLiftOffNear, id::kLiftOffFar})
        if (CControlBase* c = GetControl(button))
            c->Invalidate();
    Collect();
    const int distance = RadioSelected(ui().radioState, id::kLiftOffNear) ? 1 : 2;
    TakeResult(edit::setLiftOff(CurrentProfile(), distance));
    return 0;
}

LResult CVantorDlg::OnSleepTimeClicked() {
    if (const auto* dial = Control<CPowerManageButton>(id::kSleepDial))
        TakeResult(edit::setSleepTime(CurrentProfile(), dial->selectedMinutes));
    return 0;
}

LResult CVantorDlg::OnMovingLightClicked() {
    if (const auto* box = Control<CCheckButton>(id::kMovingLight))
        TakeResult(edit::setMovingLight(CurrentProfile(), box->checked));
    return 0;
}

}  // namespace vantor
