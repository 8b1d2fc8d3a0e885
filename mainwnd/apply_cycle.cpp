// The apply cycle: a setting change flags its command group and restarts
// the 20 ms write timer (30), so changes close together reach the mouse as
// one write; the write restarts the ten-second save timer (70).
#include "dialogs/progress_bar_dlg.h"
#include "edit/macro_users.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/modeless.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr int kApplyDelayMs = 20;
constexpr int kSaveDelayMs = 10000;

}  // namespace

void CVantorDlg::ScheduleWrite(const PendingWrites& groups) {
    pending_ |= groups;
    SetTimer(timer::kApply, kApplyDelayMs);
}

void CVantorDlg::ScheduleQuietWrite(const PendingWrites& groups) {
    suppressProgress_ = true;
    ScheduleWrite(groups);
}

void CVantorDlg::ResumeWrites() {
    if (pending_.any())
        SetTimer(timer::kApply, kApplyDelayMs);
}

void CVantorDlg::Apply() {
    // Until the mouse may be talked to, changes stay in the profile and the
    // flags stay set; the device image sends whatever differs later.
    if (!monitor_->showPermitted())
        return;
    // The macro buttons take the form they are sent in, which the file keeps.
    edit::reconcileMacroButtons(CurrentProfile(), Macros());
    const bool written = ctx_.protocol.Apply(CurrentProfile(), pending_, Macros());
    const bool quiet = suppressProgress_;
    suppressProgress_ = false;
    if (written && !quiet)
        ShowProgress();
    ScheduleSave();
    Refresh();
}

void CVantorDlg::ShowProgress() {
    monitor_->resetPollCounter();
    auto* progress = new CProgressBarDlg(ui(), ctx_.language, Text(text::kApplying), QString(),
                                         this, &ctx_.openWindows);
    // The bar stands for the whole write: it stays until the writer has sent
    // the last frame, and the window takes no input meanwhile.
    progress->KeepOpenWhile(ctx_.writing);
    progress->setWindowModality(Qt::WindowModal);
    ShowModeless(progress);
}

void CVantorDlg::ScheduleSave() {
    savePending_ = true;
    SetTimer(timer::kSave, kSaveDelayMs);
}

void CVantorDlg::SaveSettings() {
    if (ctx_.save)
        ctx_.save(settingsTexts(ctx_.model));
}

void CVantorDlg::AfterMacroManager(bool macrosChanged) {
    // The manager saved the library; the shelf reads it back, its device list
    // with it.
    ctx_.macros.load();
    if (macrosChanged) {
        pending_.keys = true;
        Apply();
    }
    Refresh();
}

}  // namespace vantor
