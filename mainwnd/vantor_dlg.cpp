#include "mainwnd/vantor_dlg.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "app/text.h"
#include "dialogs/attention_dlg.h"
#include "edit/macro_users.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/modeless.h"
#include "mainwnd/pages/button_page.h"
#include "mainwnd/pages/dpi_page.h"
#include "mainwnd/pages/lighting_page.h"
#include "mainwnd/pages/performance_page.h"
#include "mainwnd/pages/profile_page.h"
#include "mainwnd/window_monitor_host.h"
#include "platform/image_load.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr int kFrameResource = 364;
constexpr int kHideTimerMs = 100;

MonitorContext MakeMonitorContext(MainWindowContext& ctx) {
    return MonitorContext{ctx.backend, ctx.link,     ctx.protocol,           ctx.model,
                          ctx.steps,   ctx.language, ctx.macros.deviceList()};
}

}  // namespace

CVantorDlg::CVantorDlg(MainWindowContext context)
    : CDlgBase(context.ui, nullptr), ctx_(std::move(context)) {
    setObjectName(QStringLiteral("CVantorDlg"));
    SetWindowSize(S(kLayoutWidth), S(kLayoutHeight));
    host_ = std::make_unique<WindowMonitorHost>(*this);
    monitor_ = std::make_unique<ConnectionMonitor>(*host_, MakeMonitorContext(ctx_));
    UseFrameBitmapResource(kFrameResource);
    LoadBitmapFile(ResolvePath(ui().appFolder, QStringLiteral("skins\\Frame_Lighting_Setting.bmp")),
                   panelFrame_, nullptr, scale());
    buttons_ = std::make_unique<ButtonPage>(Host());
    dpi_ = std::make_unique<DpiPage>(Host());
    lighting_ = std::make_unique<LightingPage>(Host());
    performance_ = std::make_unique<PerformancePage>(Host());
    InstallCommitTimer();
    profiles_ = std::make_unique<ProfilePage>(Host());
    InstallWindowCommands();
}

CVantorDlg::~CVantorDlg() {
    // Hotplug events would reach the monitor after it is gone.
    ctx_.backend.watchHotplug({});
}

MonitorHost& CVantorDlg::GetMonitorHost() {
    return *host_;
}

QString CVantorDlg::Text(int entry) const {
    return QString::fromStdU16String(ctx_.language[entry]);
}

Rect CVantorDlg::L(int left, int top, int right, int bottom) const {
    return {S(left), S(top), S(right), S(bottom)};
}

void CVantorDlg::SetHandler(unsigned msg, Handler handler) {
    handlers_[msg] = std::move(handler);
}

void CVantorDlg::SetTimerHandler(unsigned timer, std::function<void()> handler) {
    timerHandlers_[timer] = std::move(handler);
}

const std::vector<CControlBase*>& CVantorDlg::PanelControls(Panel panel) const {
    return panelLists_[static_cast<std::size_t>(panel)];
}

void CVantorDlg::BeforeShow() {
    // Its first paint comes when the mouse answers, or as soon as it is
    // shown: the controls' pictures decode meanwhile.
    WarmUpPictures();
}

void CVantorDlg::OnInitDialog() {
    // Creates the controls, sizes and places the window and shows it.
    CDlgBase::OnInitDialog();

    // Asked now: the bus answers before the mouse's first change comes.
    if (!CanPlaceTopLevelWindows())
        UseDesktopNotification(std::make_unique<DesktopNotification>());
    currentLevel_ = 2;
    pending_ = PendingWrites{};
    savePending_ = false;
    const AppConfig& config = ctx_.model.config;
    if (ctx_.startHidden || parseDecimal(config.value(ConfigKey::NeedPassword)) == 1)
        showMinimized();
    monitor_->setShowPermitted(!ctx_.startHidden && config.showPermitted());

    if (ctx_.scannedAtStart) {
        monitor_->startAwaitingScan();
    } else {
        edit::reconcileMacroButtons(CurrentProfile(), Macros());
        ctx_.protocol.SeedDeviceImage(CurrentProfile(), Macros());
        monitor_->start();
    }
    Refresh();
    SetTimer(kHideTimer, kHideTimerMs);
    if (!ctx_.scannedAtStart)
        PrepareWhileQueried(ctx_.link.lastScan().deviceFound);
}

void CVantorDlg::PrepareWhileQueried(bool deviceFound) {
    // Started minimised, the window is shown when the mouse answers the
    // status query just sent: its first frame is prepared while the answer
    // is on its way, so the window appears as soon as it comes.
    if (isMinimized() && deviceFound)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized())
                    PrepareToPaint();
            },
            Qt::QueuedConnection);
}

void CVantorDlg::OnStartScan(const ScanResult& found) {
    monitor_->startScanned(found);
    PrepareWhileQueried(found.deviceFound);
}

void CVantorDlg::OnHotplug(HotplugKind kind) {
    monitor_->onHotplug(kind);
}

QPoint CVantorDlg::InitialPosition(const QScreen& screen) const {
    // Centred on the whole screen; an offset is 0 when the screen is smaller.
    const QRect full = screen.geometry();
    return {full.left() + std::max(0, (full.width() - width()) / 2),
            full.top() + std::max(0, (full.height() - height()) / 2)};
}

LResult CVantorDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    switch (msg) {
        case kWmClose:
            // The window manager's close (Alt+F4, the task bar) ends the
            // program; only the window's own close button keeps it running in
            // the notification area.
            ExitProgram();
            return 0;
        case msg::kQuit:
            EndProgram();
            return 0;
        case msg::kMouseChanged:
            if (first == 1)
                monitor_->showDisplay();
            return 0;
        default:
            break;
    }
    if (auto it = handlers_.find(msg); it != handlers_.end())
        return it->second(first, last);
    return CDlgBase::WindowProc(msg, first, last);
}

void CVantorDlg::OnTimer(unsigned id) {
    switch (id) {
        case timer::kApply:
            KillTimer(id);
            Apply();
            return;
        case timer::kSave:
            KillTimer(id);
            savePending_ = false;
            SaveSettings();
            return;
        case kHideTimer:
            // Once the window is hidden, or may be shown (that stays allowed
            // for the rest of the run: only the last device leaving takes it
            // back, and that ends the program), the timer has nothing to do:
            // stopping it keeps an idle program from waking ten times a
            // second. The next show starts it again.
            // Without a notification area a hidden window could not be found
            // again: it is kept minimised instead.
            if (!monitor_->showPermitted() && isVisible()) {
                if (ctx_.notificationArea())
                    hide();
                else if (!isMinimized())
                    showMinimized();
            }
            KillTimer(id);
            return;
        case timer::kDisplay:
        case timer::kPresence:
        case timer::kWatchdog:
            monitor_->onTimer(static_cast<int>(id));
            return;
        default:
            break;
    }
    if (auto it = timerHandlers_.find(id); it != timerHandlers_.end())
        it->second();
}

void CVantorDlg::showEvent(QShowEvent* event) {
    CDlgBase::showEvent(event);
    if (monitor_ && !monitor_->showPermitted())
        SetTimer(kHideTimer, kHideTimerMs);
}

bool CVantorDlg::PreTranslateKey(QKeyEvent& event) {
    const int key = event.key();
    if (event.type() == QEvent::KeyPress && !event.isAutoRepeat() && keySequence_.Feed(key))
        ShowSupportNotice();
    // Enter and Escape never end the window (OnDialogKey); Enter and Space
    // activate the control with the keyboard's focus.
    return false;
}

void CVantorDlg::OnLButtonDown(unsigned flags, int x, int y) {
    buttons_->OnWindowPressed();
    CDlgBase::OnLButtonDown(flags, x, y);
}

void CVantorDlg::ShowNoticeModeless(const QString& title, const QString& message) {
    auto* notice = new CAttentionDlg(ui(), ctx_.language, title, message, this, &ctx_.openWindows);
    notice->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ShowModeless(notice);
}

void CVantorDlg::OnMouseReport(LinkKind from, const FeatureReport& report) {
    monitor_->handleMouseChange(from, report);
}

void CVantorDlg::OnStatusReply(const FeatureReport& reply) {
    monitor_->handleStatusReply(reply);
}

void CVantorDlg::OnSendFailed(FrameTag tag) {
    ctx_.protocol.handleSendFailure(tag);
}

void CVantorDlg::OnGroupInterrupted(FrameTag tag) {
    ctx_.protocol.handleSendFailure(tag);
    ScheduleWrite({});
}

void CVantorDlg::ExitProgram() {
    ctx_.openWindows.CloseAll();
    EndProgram();
}

void CVantorDlg::EndProgram() {
    // The reports the readers took are handed over first, so a change the
    // mouse made just before the end is saved with the rest; the display and
    // the window stay hidden from here on.
    ending_ = true;
    if (ctx_.stopInput)
        ctx_.stopInput();
    // A change made just before the end still reaches the mouse (the writer
    // sends what is queued before it stops) and the disk.
    if (HasTimer(timer::kApply)) {
        KillTimer(timer::kApply);
        suppressProgress_ = true;
        Apply();
    }
    if (savePending_) {
        KillTimer(timer::kSave);
        savePending_ = false;
        SaveSettings();
    }
    hide();
    if (ctx_.quit)
        ctx_.quit();
}

}  // namespace vantor
