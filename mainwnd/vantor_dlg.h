// CVantorDlg: the program's main window. It owns every control of the main
// screen and the connection monitor, turns the controls' notifications into
// changes of the current profile through the setting rules of edit/, shows
// the settings again after every change (refresh), gathers the values that
// live in controls back into the profile (collect), and schedules the write
// to the mouse: changes within 20 ms reach it as one write (timer 30), and
// the files are saved ten seconds after the last write (timer 70).
//
// The window never waits for the mouse or the disk: the protocol queues
// frames on the frame writer thread, and `save` hands the formatted files to
// the saver thread.
//
// The pages (mainwnd/pages/) own their controls' handlers, their state and
// the refresh of their controls; they reach the window through PageHost,
// whose Commit is the one road after a setting rule. The window keeps the
// frame: control creation and layout, the panels, the routing of messages
// and timers to the pages, and the apply cycle.
#pragma once

#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dialogs/osd_dialog.h"
#include "edit/edit_result.h"
#include "macrownd/macro_manager_dlg.h"
#include "mainwnd/key_sequence.h"
#include "mainwnd/main_window_context.h"
#include "mainwnd/pages/page_host.h"
#include "mainwnd/panel_rules.h"
#include "platform/desktop_notification.h"
#include "session/monitor/connection_monitor.h"
#include "ui/dlg_base.h"
#include "ui/wnd_popup.h"

namespace vantor {

class CControlBase;

namespace mainwnd {
class WindowMonitorHost;
class ButtonPage;
class DpiPage;
class LightingPage;
class PerformancePage;
class ProfilePage;
}  // namespace mainwnd

class CVantorDlg : public CDlgBase, private mainwnd::PageHost {
public:
    static constexpr int kLayoutWidth = 1127;
    static constexpr int kLayoutHeight = 740;

    // A message handler: (first, last) of the message; returns its result.
    using Handler = std::function<LResult(WParam first, LParam last)>;

    explicit CVantorDlg(MainWindowContext context);
    ~CVantorDlg() override;

    // Shows every control from the current profile.
    void Refresh() override;
    // Writes the values that live in controls into the current profile.
    void Collect() override;
    // The one road after a setting rule: schedules the writes the result
    // names, saves what it says changed (names and the shown set at once,
    // the configuration with the next save), shows the controls again and
    // turns a refusal into its notice.
    void Commit(const edit::EditResult& result, const mainwnd::NoticeFacts& facts = {}) override;
    // The common tail of a setting change: flags the groups and (re)starts
    // the 20 ms write timer.
    void ScheduleWrite(const PendingWrites& groups);
    // The same for a write the user did not ask for (a scan's comparison):
    // it shows no progress dialog.
    void ScheduleQuietWrite(const PendingWrites& groups);
    // Restarts the write timer when groups are still flagged: the window may
    // talk to the mouse now, and what waited for that goes out.
    void ResumeWrites();
    // Writes the pending groups (and whatever the mouse lacks) to the mouse.
    void Apply();
    // Saves the configuration and the five profiles now (timer 70's duty).
    void SaveSettings();
    // Ends the program: the mouse's last reports, the pending write and save,
    // then the application's quit.
    void EndProgram();
    // The exit command (the tray's, the window manager's close): every
    // auxiliary window is closed, then the program ends.
    void ExitProgram();

    // Device events, called on the user-interface thread (the application
    // posts them here from the reader and writer threads).
    void OnMouseReport(LinkKind from, const FeatureReport& report);
    void OnStatusReply(const FeatureReport& reply);
    void OnHotplug(HotplugKind kind);
    // The start-up scan's result, when the program began the scan and the
    // status query before the window (MainWindowContext::scannedAtStart).
    void OnStartScan(const ScanResult& found);
    void OnSendFailed(FrameTag tag);
    // A group cut in two by a change of link goes out again, whole, at once.
    void OnGroupInterrupted(FrameTag tag);

    void SetHandler(unsigned msg, Handler handler);
    void SetTimerHandler(unsigned timer, std::function<void()> handler);
    // Replaces the macro manager window (tests): runs it modally and returns
    // whether the macros changed.
    void SetMacroManager(std::function<bool()> run) { macroManager_ = std::move(run); }
    // After the macro manager: the library is read again, the keys are sent
    // when the macros changed, and the controls refreshed.
    void AfterMacroManager(bool macrosChanged);

    // A control by identifier and class; null when absent or of another class.
    template <typename T>
    T* Control(int id) const {
        return dynamic_cast<T*>(GetControl(id));
    }
    // Every control, and the right column from top to bottom, where the
    // headers, their panels and the panels' frames move.
    QRegion LiveRegion() const override;
    // The controls of one panel, in creation order.
    const std::vector<CControlBase*>& PanelControls(mainwnd::Panel panel) const;

    // Window state.
    const MainWindowContext& Context() const override { return ctx_; }
    ConnectionMonitor& Monitor() { return *monitor_; }
    MonitorHost& GetMonitorHost();
    int CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(int ordinal) override { currentLevel_ = ordinal; }
    const PendingWrites& Pending() const { return pending_; }
    bool SavePending() const { return savePending_; }
    bool Ending() const { return ending_; }
    mainwnd::PanelSet OpenPanels() const { return openPanels_; }
    bool LiftOffAvailable() const { return ctx_.steps.liftOffPanelAvailable; }

    // Shows a notice without a modal run; it deletes itself when closed.
    void ShowNoticeModeless(const QString& title, const QString& message);
    // Language entry n.
    QString Text(int entry) const;
    // A layout rectangle times the scale.
    Rect L(int left, int top, int right, int bottom) const;

    // Timer and window duties reached through the monitor host.
    void StartNumberedTimer(int id, int ms) override { SetTimer(static_cast<unsigned>(id), ms); }
    void StopNumberedTimer(int id) override { KillTimer(static_cast<unsigned>(id)); }
    void ShowWindowNormally();
    void CloseAuxiliaryWindows();
    void ApplySensorChange(int stepCount, bool liftOffAvailable);
    void ScheduleSave();
    // The on-screen display: created when absent, else given the new texts.
    void ShowDisplay(const DisplayTexts& texts);
    void DestroyDisplay();
    COSDDialog* Display() const { return display_.get(); }
    // The desktop notification that stands in for the display window where
    // the window system places windows itself; null: the window always.
    // Set at start-up; tests give one on a bus of their own.
    void UseDesktopNotification(std::unique_ptr<DesktopNotification> notification);

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;
    void OnInitDialog() override;
    void BeforeShow() override;
    QPoint InitialPosition(const QScreen& screen) const override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    void OnTimer(unsigned id) override;
    void showEvent(QShowEvent* event) override;
    bool PreTranslateKey(QKeyEvent& event) override;
    // Neither Enter nor Escape ends the main window.
    bool OnDialogKey(int) override { return false; }
    // A press anywhere in the window closes the button menus first.
    void OnLButtonDown(unsigned flags, int x, int y) override;

private:
    template <typename T, typename... Args>
    T* Add(Args&&... args);
    template <typename T, typename... Args>
    T* AddToPanel(mainwnd::Panel panel, Args&&... args);
    // The display as the program's own window (COSDDialog).
    void ShowDisplayWindow(const DisplayTexts& texts);

    // Control creation, in inventory order.
    void CreateLeftColumn();
    void CreateTitleAndBottomRow();
    void CreateProfileControls();
    void CreateHeaders();
    void CreateDpiPanel();
    void CreateLightingPanel();
    // Its two rows, h being the panel's creation top.
    void CreateLightingSliders(int h);
    void CreateColourAndDirectionRow(int h);
    void CreatePointerPanel();
    void CreatePollingPanel();
    void CreateLiftOffPanel();
    void CreateDebouncePanel();

    // Panels: header clicks, visibility, placement under the moving headers.
    LResult OnHeaderClicked(mainwnd::Panel panel);
    void ShowPanels();
    void PlaceRightColumn();
    void DrawFrames(QPainter& p);

    // PageHost: what the pages ask of the window.
    mainwnd::PageHost& Host() { return *this; }
    CDlgBase& Window() override { return *this; }
    void Route(unsigned msg, PageHost::Handler handler) override;
    void RouteTimer(int id, std::function<void()> handler) override;
    void HoldWrite(const PendingWrites& groups) override;
    void ShowNotice(const QString& message) override;
    void ShowRefusal(const edit::EditResult& result, const mainwnd::NoticeFacts& facts);
    void InstallCommitTimer();

    // The window commands.
    void InstallWindowCommands();
    void OpenMacroManager() override;
    void OnCloseClicked();
    bool RunMacroManager();
    void OnFactoryReset();
    void OnSystemMouseSettings();
    void OnShowYourself();
    void ShowProgress();
    void ShowSupportNotice();
    // Queues the first frame's preparation while the start-up query is out.
    void PrepareWhileQueried(bool deviceFound);

    MacroContext Macros() const { return MacroContext{ctx_.macros.deviceList(), ctx_.language}; }
    ProfileSettings& CurrentProfile() { return ctx_.model.store.current(); }

    MainWindowContext ctx_;
    std::unique_ptr<mainwnd::WindowMonitorHost> host_;
    std::unique_ptr<ConnectionMonitor> monitor_;

    std::unique_ptr<mainwnd::ButtonPage> buttons_;
    std::unique_ptr<mainwnd::DpiPage> dpi_;
    std::unique_ptr<mainwnd::LightingPage> lighting_;
    std::unique_ptr<mainwnd::PerformancePage> performance_;
    std::unique_ptr<mainwnd::ProfilePage> profiles_;

    // Window state.
    int currentLevel_ = 2;
    PendingWrites pending_;
    bool suppressProgress_ = false;  // set by a scan: its write shows no progress
    bool savePending_ = false;
    bool ending_ = false;       // EndProgram ran: nothing more is shown
    QString afterMenusNotice_;  // shown by timer 20
    mainwnd::PanelSet openPanels_ = mainwnd::kInitialPanels;

    struct Placed {
        CControlBase* control;
        Rect created;  // its rectangle under the header's creation place
    };
    std::array<std::vector<Placed>, mainwnd::kPanelCount> placed_;
    std::array<std::vector<CControlBase*>, mainwnd::kPanelCount> panelLists_;

    std::unordered_map<unsigned, Handler> handlers_;
    std::unordered_map<unsigned, std::function<void()>> timerHandlers_;
    std::function<bool()> macroManager_;
    MacroManagerPlace macroPlace_;  // the set and list position shown last
    mainwnd::HiddenKeySequence keySequence_;
    std::unique_ptr<COSDDialog> display_;
    // Where the window system places the display window itself (Wayland), a
    // desktop notification stands in for it when a notification server runs.
    std::unique_ptr<DesktopNotification> notification_;
    bool notificationShown_ = false;
    DisplayTexts notificationTexts_;  // what the shown notification says
    QImage panelFrame_;               // Frame_Lighting_Setting.bmp
    mutable QRegion liveRegion_;      // made once the controls exist
};

}  // namespace vantor

// Control creation, shared by the layout files.
namespace vantor {

template <typename T, typename... Args>
T* CVantorDlg::Add(Args&&... args) {
    return AddControl(std::make_unique<T>(this, std::forward<Args>(args)...));
}

template <typename T, typename... Args>
T* CVantorDlg::AddToPanel(mainwnd::Panel panel, Args&&... args) {
    T* control = Add<T>(std::forward<Args>(args)...);
    const auto i = static_cast<std::size_t>(panel);
    panelLists_[i].push_back(control);
    placed_[i].push_back({control, control->GetRect()});
    return control;
}

}  // namespace vantor
