// The one road after a setting rule ran, for every page: the writes the
// result names are scheduled, what it says changed is saved, the controls
// show the profile again and a refusal becomes its notice.
#include "mainwnd/pages/refusal_notices.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"

namespace vantor {

using namespace mainwnd;

namespace {

// A notice that waits for the menus to go: they close after the choice
// returns, and a notice opened before would go behind them.
constexpr int kAfterMenusTimer = 20;
constexpr int kAfterMenusMs = 100;

}  // namespace

void CVantorDlg::Commit(const edit::EditResult& result, const NoticeFacts& facts) {
    if (result.accepted()) {
        if (result.pending.any())
            ScheduleWrite(result.pending);
        // Names and the shown set are saved at once; the rest with the write.
        if (result.profilesChanged)
            SaveSettings();
        else if (result.configChanged)
            ScheduleSave();
    }
    // Accepted or not, the controls show what the profile holds now.
    Refresh();
    if (!result.accepted())
        ShowRefusal(result, facts);
}

void CVantorDlg::ShowRefusal(const edit::EditResult& result, const NoticeFacts& facts) {
    const std::optional<Notice> notice = NoticeFor(result.refusal, facts);
    if (!notice)
        return;
    QString message =
        notice->entry == 0 ? QString::fromStdString(result.message) : Text(notice->entry);
    if (notice->arg)
        message = message.arg(*notice->arg);
    if (!notice->afterMenus) {
        ShowNotice(message);
        return;
    }
    afterMenusNotice_ = message;
    StartNumberedTimer(kAfterMenusTimer, kAfterMenusMs);
}

void CVantorDlg::InstallCommitTimer() {
    SetTimerHandler(kAfterMenusTimer, [this] {
        StopNumberedTimer(kAfterMenusTimer);
        ShowNotice(afterMenusNotice_);
    });
}

void CVantorDlg::ShowNotice(const QString& message) {
    ShowNoticeModeless(Text(text::kNoticeTitle), message);
}

void CVantorDlg::HoldWrite(const PendingWrites& groups) {
    pending_ |= groups;
}

void CVantorDlg::Route(unsigned msg, PageHost::Handler handler) {
    SetHandler(msg, [handler = std::move(handler)](WParam first, LParam last) -> LResult {
        handler(first, last);
        return 0;
    });
}

void CVantorDlg::RouteTimer(int id, std::function<void()> handler) {
    SetTimerHandler(static_cast<unsigned>(id), std::move(handler));
}

}  // namespace vantor
