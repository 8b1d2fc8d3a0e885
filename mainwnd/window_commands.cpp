// The window commands: panel headers, close and minimise, factory reset,
// the macro manager, the desktop's mouse settings, the show-yourself request
// of a second start, and the hidden support sequence.
#include "dialogs/firmware_reset_dlg.h"
#include "edit/profile_rules.h"
#include "macrownd/macro_manager_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "platform/system_mouse_settings.h"

namespace vantor {

using namespace mainwnd;

void CVantorDlg::InstallWindowCommands() {
    auto onClick = [this](std::function<void()> command) {
        return [command = std::move(command)](WParam, LParam action) -> LResult {
            if (action == ev::kClicked)
                command();
            return 0;
        };
    };
    for (Panel panel : kAllPanels)
        SetHandler(static_cast<unsigned>(HeaderId(panel)),
                   [this, panel](WParam, LParam action) -> LResult {
                       return action == ev::kClicked ? OnHeaderClicked(panel) : 0;
                   });
    SetHandler(id::kClose, onClick([this] { OnCloseClicked(); }));
    SetHandler(id::kMinimise, onClick([this] { showMinimized(); }));
    SetHandler(id::kFactoryReset, onClick([this] { OnFactoryReset(); }));
    SetHandler(id::kSystemMouseSettings, onClick([this] { OnSystemMouseSettings(); }));
    SetHandler(id::kMacroManager, onClick([this] { OpenMacroManager(); }));
    SetHandler(msg::kShowYourself, [this](WParam, LParam) -> LResult {
        OnShowYourself();
        return 0;
    });
}

void CVantorDlg::OpenMacroManager() {
    AfterMacroManager(macroManager_ ? macroManager_() : RunMacroManager());
}

bool CVantorDlg::RunMacroManager() {
    // The manager works on a library of its own, loaded from and saved to the
    // library file; AfterMacroManager reads the file back into the program's.
    MacroLibrary working;
    CMacroManagerDlg manager(ui(), ctx_.language, working, ctx_.macros.file(), macroPlace_,
                             &ctx_.openWindows, this);
    manager.SetProfiles(&ctx_.model.store);
    manager.DoModal();
    // Buttons of any profile that lost their macro are saved now.
    if (manager.ButtonsReleased())
        SaveSettings();
    return manager.MacrosChanged();
}

void CVantorDlg::OnCloseClicked() {
    // The program stays in the notification area; without one the window is
    // only minimised, so it can always be found again.
    if (ctx_.notificationArea())
        hide();
    else
        showMinimized();
}

void CVantorDlg::OnFactoryReset() {
    CFirmwareResetDlg confirm(ui(), ctx_.language, this, &ctx_.openWindows);
    if (confirm.DoModal() != kIdOk)
        return;
    ctx_.protocol.SendFactoryReset();
    SettingsModel& model = ctx_.model;
    const int current = model.store.currentIndex();
    edit::resetProfile(model, current, ctx_.language);
    // The mouse holds its defaults now: only the profile's file is written,
    // and the device image learns the defaults without sending them.
    if (ctx_.save)
        ctx_.save({profileTexts(model)[static_cast<std::size_t>(current)]});
    edit::reconcileMacroButtons(CurrentProfile(), Macros());
    ctx_.protocol.SeedDeviceImage(CurrentProfile(), Macros());
    Refresh();
    ShowProgress();
}

void CVantorDlg::OnSystemMouseSettings() {
    const MouseSettingsLaunch launch = OpenSystemMouseSettings();
    if (launch)
        return;
    const QString message =
        launch.lookedFor.isEmpty()
            ? Text(text::kMouseSettingsFailed).arg(launch.program)
            : Text(text::kNoMouseSettings).arg(launch.lookedFor.join(QStringLiteral(", ")));
    ShowNoticeModeless(Text(text::kNoticeTitle), message);
}

void CVantorDlg::OnShowYourself() {
    if (monitor_->showPermitted() && monitor_->mouseOnline())
        ShowWindowNormally();
    else
        ctx_.protocol.QueryStatus();  // the reply shows the window when the mouse answers
}

void CVantorDlg::ShowWindowNormally() {
    if (ending_)
        return;
    showNormal();
    raise();
    activateWindow();
}

void CVantorDlg::ShowSupportNotice() {
    ShowNoticeModeless(Text(text::kSupportTitle), Text(text::kSupportContact));
}

}  // namespace vantor
