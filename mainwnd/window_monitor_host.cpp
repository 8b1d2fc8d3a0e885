/*
 * Carries out on the main window what the connection monitor asks of it. WindowMonitorHost holds
 * the window and passes each request on to a window method: timers, showing, minimising or hiding,
 * notices, the battery gauge, sensor changes, the on-screen display, writes and saves. The
 * CVantorDlg methods here are the window's side of those requests. A sensor change resets the
 * level bars and may take the lift-off panel away. The display goes to a desktop notification
 * while one is usable and no display window exists, and otherwise to the program's own window; a
 * refusal moves the shown texts to the window.
 */
#include "mainwnd/window_monitor_host.h"

#include <QMetaObject>

#include "mainwnd/control_ids.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "ui/battery.h"
#include "ui/level_slider.h"
#include "ui/static_controls.h"

namespace vantor {

using namespace mainwnd;

void CVantorDlg::CloseAuxiliaryWindows() {
    ctx_.openWindows.CloseAll();
}

// Both the value bar and the slider of every level take the new step count, and a control that is
// absent or of another class is skipped.
void CVantorDlg::ApplySensorChange(int stepCount, bool liftOffAvailable) {
    for (int i = 0; i < kDpiLevelCount; ++i)
        for (int bar : {id::kLevelValue + i, id::kLevelSlider + i})
            if (auto* value = Control<CVerticalSliderControl>(bar))
                value->SetCount(stepCount);
    if (CControlBase* header = GetControl(id::kHeaderLiftOff))
        header->SetVisible(liftOffAvailable);
    // Lift-off leaves the open set before ShowPanels and PlaceRightColumn run, so the panels they
    // show and place agree with the hidden header.
    if (!liftOffAvailable)
        openPanels_ = openPanels_.without(Panel::LiftOff);
    ShowPanels();
    PlaceRightColumn();
    UpdateLive();
}

void CVantorDlg::ShowDisplay(const DisplayTexts& texts) {
    if (ending_)
        return;
    // The notification is used only while no display window exists; once the window has appeared
    // (after a refusal, say), later texts go to it through SetTexts.
    if (notification_ != nullptr && notification_->ServerAvailable() && !display_) {
        // The countdown of the display (five ticks of timer 50) ends it.
        constexpr int kShownMs = 1500;
        // The title is the level text; the body joins the dpi and the rate, so a dpi of "1600"
        // gives "1600 DPI, " followed by the rate text.
        notification_->Show(QString::fromStdU16String(texts.level),
                            QString::fromStdU16String(texts.dpi + u" DPI, " + texts.rate),
                            kShownMs);
        notificationShown_ = true;
        // Kept so that a refusal can show the same texts in the window.
        notificationTexts_ = texts;
        return;
    }
    ShowDisplayWindow(texts);
}

void CVantorDlg::ShowDisplayWindow(const DisplayTexts& texts) {
    // Only the first call creates the window, on this window's screen; later calls just replace
    // its texts.
    if (display_) {
        display_->SetTexts(texts);
        return;
    }
    display_ = std::make_unique<COSDDialog>(ui().font.face, scale());
    display_->Show(texts, screen(), this);
}

void CVantorDlg::UseDesktopNotification(std::unique_ptr<DesktopNotification> notification) {
    notification_ = std::move(notification);
    if (notification_ == nullptr)
        return;
    // After a refusal notification_ stays set, but display_ now exists, so ShowDisplay keeps to
    // the window.
    notification_->SetRefusedHandler([this](const QString& error) {
        if (ctx_.traceNote)
            ctx_.traceNote("on-screen display: the notification server refused it (" +
                           error.toStdString() + "); shown as a window from now on");
        // The display whose countdown still runs shows now, as the window.
        if (notificationShown_ && !ending_) {
            notificationShown_ = false;
            ShowDisplayWindow(notificationTexts_);
        }
    });
}

void CVantorDlg::DestroyDisplay() {
    display_.reset();
    // notificationShown_ is set only after notification_->Show, so notification_ is never null
    // here.
    if (notificationShown_)
        notification_->Close();
    notificationShown_ = false;
}

namespace mainwnd {

void WindowMonitorHost::postToUi(std::function<void()> task) {
    // Queued to the window's thread; dropped if the window is gone by then.
    QMetaObject::invokeMethod(&window_, std::move(task), Qt::QueuedConnection);
}

void WindowMonitorHost::startTimer(int id, int ms) {
    window_.StartNumberedTimer(id, ms);
}

void WindowMonitorHost::stopTimer(int id) {
    window_.StopNumberedTimer(id);
}

void WindowMonitorHost::showWindow() {
    window_.ShowWindowNormally();
}

void WindowMonitorHost::minimiseWindow() {
    // Minimising is skipped once EndProgram has run; hiding is not.
    if (!window_.Ending())
        window_.showMinimized();
}

void WindowMonitorHost::hideWindow() {
    window_.hide();
}

void WindowMonitorHost::closeAuxiliaryWindows() {
    window_.CloseAuxiliaryWindows();
}

void WindowMonitorHost::quit() {
    // Posted rather than called: WindowProc later takes msg::kQuit to EndProgram, which sends the
    // pending write and save before the application quits.
    window_.PostMessage(msg::kQuit);
}

void WindowMonitorHost::refreshControls() {
    window_.Refresh();
}

void WindowMonitorHost::showNotice(int titleEntry, int textEntry) {
    window_.ShowNoticeModeless(window_.Text(titleEntry), window_.Text(textEntry));
}

void WindowMonitorHost::showAccessProblem(const std::string& path, const std::string& ruleName) {
    window_.ShowNoticeModeless(
        window_.Text(text::kNoticeTitle),
        window_.Text(text::kAccessProblem)
            .arg(QString::fromStdString(path), QString::fromStdString(ruleName)));
}

void WindowMonitorHost::showBattery(const BatteryView& view) {
    if (auto* gauge = window_.Control<CBattery>(CBattery::kId)) {
        gauge->mode = view.mode;
        gauge->level = view.level;
        gauge->chargeLevel = view.chargeLevel;
        // The gauge's fields are set directly, so Invalidate is what makes it repaint.
        gauge->Invalidate();
    }
    if (auto* percent = window_.Control<CStaticText>(id::kBatteryPercent)) {
        percent->SetCaption(QString::fromStdU16String(view.percentText));
        percent->SetVisible(view.percentVisible);
        percent->Invalidate();
    }
    const MainWindowContext& ctx = window_.Context();
    if (ctx.batteryShown) {
        const ConnectionMonitor& m = window_.Monitor();
        // The callback receives the monitor's own state, not the view just drawn.
        ctx.batteryShown(m.mouseOnline(), m.batteryLevel(), m.chargeState());
    }
}

void WindowMonitorHost::sensorChanged(int stepCount, bool liftOffPanelAvailable) {
    window_.ApplySensorChange(stepCount, liftOffPanelAvailable);
}

void WindowMonitorHost::showDisplay(const DisplayTexts& texts) {
    window_.ShowDisplay(texts);
}

void WindowMonitorHost::destroyDisplay() {
    window_.DestroyDisplay();
}

void WindowMonitorHost::scheduleWrite(const PendingWrites& groups, bool quiet) {
    if (quiet)
        window_.ScheduleQuietWrite(groups);
    else
        window_.ScheduleWrite(groups);
}

void WindowMonitorHost::resumeWrites() {
    window_.ResumeWrites();
}

void WindowMonitorHost::scheduleSave() {
    window_.ScheduleSave();
}

void WindowMonitorHost::saveConfiguration() {
    const MainWindowContext& ctx = window_.Context();
    // Without a save callback nothing is written; the configuration goes as a single text, while
    // saveAllProfiles hands over every profile's text in one call.
    if (ctx.save)
        ctx.save({appConfigText(ctx.model)});
}

void WindowMonitorHost::saveAllProfiles() {
    const MainWindowContext& ctx = window_.Context();
    if (ctx.save)
        ctx.save(profileTexts(ctx.model));
}

}  // namespace mainwnd
}  // namespace vantor
