/*
 * Maps the program's message-window model onto QWidget. A sent message goes straight to WindowProc
 * through Dispatch. A posted one becomes a PostedMessage event that event() later unpacks and
 * dispatches on the event loop, with its payload swapped in for that one call. Program timer
 * numbers map both ways to Qt timer ids, so timerEvent can call OnTimer with the program's number,
 * and a separate hover timer serves TrackMouseEvent. DoModal initialises once and shows the
 * window; a queued ModalAnswers answer can end the run, otherwise a local event loop runs until
 * EndDialog, a close or destruction exits it.
 */
#include "platform/msg_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <QWindow>

#include "platform/modal_answers.h"

namespace vantor {
namespace {

// A message queued by PostMessage.
class PostedMessage : public QEvent {
public:
    // The type is registered on the first call and kept in a function-local static, so every
    // PostedMessage and the check in event() share one event type number.
    static QEvent::Type type() {
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    // The event owns the moved-in payload until event() moves it out again into Dispatch.
    PostedMessage(unsigned msg, WParam first, LParam last, std::any payload)
        : QEvent(type()), msg(msg), first(first), last(last), payload(std::move(payload)) {}
    unsigned msg;
    WParam first;
    LParam last;
    std::any payload;
};

// Set only by SetPopupStyleForTests; while it holds a value, CurrentPopupStyle returns it instead
// of the style derived from the platform.
std::optional<PopupStyle> testPopupStyle;

// A prefix match, so any platform name beginning with "wayland" counts, not only the exact name.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Popup flags follow the current popup style. Anchored makes a Qt::ToolTip window, and
// OwnerFocused adds WindowDoesNotAcceptFocus to the tool-window flags. The style is read when the
// window is constructed, so a test's override reaches only popups created after it is set.
Qt::WindowFlags FlagsFor(CMsgWindow::Kind kind, const QWidget* parent) {
    if (kind == CMsgWindow::Kind::Popup) {
        const Qt::WindowFlags common = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
        switch (CurrentPopupStyle()) {
            case PopupStyle::Anchored:
                return Qt::ToolTip | common;
            case PopupStyle::OwnerFocused:
                return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                       Qt::WindowDoesNotAcceptFocus | common;
            case PopupStyle::FocusTaking:
                // FocusTaking leaves the switch and takes the return below: the same top-most tool
                // window, but allowed to take the focus.
                break;
        }
        return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | common;
    }
    // A window with an owner is its dialog: transient for it and typed as a
    // dialog, so tiling window managers and compositors float it over its
    // owner instead of tiling it beside.
    if (parent != nullptr)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Window | Qt::FramelessWindowHint;
}

}  // namespace

bool PopupTakesFocus(PopupStyle style) {
    return style == PopupStyle::FocusTaking;
}

// Worked cases: "wayland" gives Anchored whatever the session. "xcb" with waylandSession true
// gives OwnerFocused. "xcb" outside a Wayland session, or any other name such as "offscreen",
// gives FocusTaking.
PopupStyle PopupStyleFor(const QString& platformName, bool waylandSession) {
    if (platformName.startsWith(QLatin1String("wayland")))
        return PopupStyle::Anchored;
    if (platformName == QLatin1String("xcb") && waylandSession)
        return PopupStyle::OwnerFocused;
    return PopupStyle::FocusTaking;
}

bool CanPlaceTopLevelWindows() {
    return !OnWayland();
}

bool InWaylandSession() {
    // Only checks that the variable is set and non-empty; nothing connects to the display it
    // names.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

PopupStyle CurrentPopupStyle() {
    // A test override wins. Otherwise the style is derived again from the platform name and the
    // environment on every call; it is not cached.
    return testPopupStyle.value_or(
        PopupStyleFor(QGuiApplication::platformName(), InWaylandSession()));
}

void SetPopupStyleForTests(std::optional<PopupStyle> style) {
    testPopupStyle = style;
}

// Maps only the left, right and middle buttons and Shift and Control; other buttons and modifiers
// such as Alt are dropped. For example, left held with Shift gives kLButton | kShift.
unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned f = 0;
    if (buttons & Qt::LeftButton)
        f |= mk::kLButton;
    if (buttons & Qt::RightButton)
        f |= mk::kRButton;
    if (buttons & Qt::MiddleButton)
        f |= mk::kMButton;
    if (mods & Qt::ShiftModifier)
        f |= mk::kShift;
    if (mods & Qt::ControlModifier)
        f |= mk::kControl;
    return f;
}

// The flags are fixed before the QWidget exists, from the kind and from whether a parent was
// given.
CMsgWindow::CMsgWindow(Kind kind, QWidget* parent) : QWidget(parent, FlagsFor(kind, parent)) {
    // The windows paint every pixel themselves from an off-screen image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Tooltips also for a window that is not the active one (a popup's owner).
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Filtering its own events routes the window's keys into PreTranslateKey through eventFilter.
    // Children get the same filter when event() sees them added.
    installEventFilter(this);
}

// If the window is destroyed during its own modal run, the local loop in DoModal is told to exit
// with the result held so far.
CMsgWindow::~CMsgWindow() {
    if (loop_ != nullptr)
        loop_->exit(result_);
}

LResult CMsgWindow::SendMessage(unsigned msg, WParam first, LParam last) {
    return Dispatch(msg, first, last, {});
}

void CMsgWindow::PostMessage(unsigned msg, WParam first, LParam last) {
    Post(msg, first, last, {});
}

// Swapping instead of assigning keeps the outer payload in the local during the call. A nested
// Dispatch from inside WindowProc therefore sees only its own payload, and the outer one is back
// when it returns.
LResult CMsgWindow::Dispatch(unsigned msg, WParam first, LParam last, std::any payload) {
    std::swap(payload_, payload);
    const LResult result = WindowProc(msg, first, last);
    // The window may be deleted by then only through deleteLater, so the
    // member is still there to restore.
    std::swap(payload_, payload);
    return result;
}

void CMsgWindow::Post(unsigned msg, WParam first, LParam last, std::any payload) {
    // postEvent takes ownership of the event. Posted events of equal priority reach this object in
    // posting order, which keeps posted messages in sequence even when they come from other
    // threads.
    QCoreApplication::postEvent(this, new PostedMessage(msg, first, last, std::move(payload)));
}

// The base handles only the close message. During a modal run it ends the run with the cancel
// result; otherwise it hides the window. Every message returns 0.
LResult CMsgWindow::WindowProc(unsigned msg, WParam, LParam) {
    if (msg == kWmClose) {
        if (loop_ != nullptr)
            EndDialog(kIdCancel);
        else
            hide();
    }
    return 0;
}

bool CMsgWindow::SetTimer(unsigned id, int ms) {
    // Restarting an id first kills its old Qt timer, so each program id has at most one running
    // timer. If startTimer then returns 0, no mapping is stored and the old timer is already gone.
    KillTimer(id);
    const int qtId = startTimer(ms < 0 ? 0 : ms);
    if (qtId == 0)
        return false;
    timers_[id] = qtId;
    timerIds_[qtId] = id;
    return true;
}

bool CMsgWindow::KillTimer(unsigned id) {
    auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    // Both maps are cleared, so any later event for this Qt id finds no program number in
    // timerEvent.
    killTimer(it->second);
    timerIds_.erase(it->second);
    timers_.erase(it);
    return true;
}

void CMsgWindow::OnTimer(unsigned) {}

void CMsgWindow::timerEvent(QTimerEvent* e) {
    // The hover timer is made one-shot by hand: it is killed on its first firing. It reports only
    // if tracking is still requested, and it reports the cursor's current client position, not the
    // position of the last move.
    if (hoverTimer_ != 0 && e->timerId() == hoverTimer_) {
        killTimer(hoverTimer_);
        hoverTimer_ = 0;
        if (trackHover_) {
            trackHover_ = false;
            const QPoint p = CursorPos();
            OnMouseHover(
                MouseKeyFlags(QApplication::mouseButtons(), QApplication::keyboardModifiers()),
                p.x(), p.y());
        }
        return;
    }
    // A Qt timer id with no mapping is ignored.
    auto it = timerIds_.find(e->timerId());
    if (it != timerIds_.end())
        OnTimer(it->second);
}

int CMsgWindow::DoModal() {
    // Reset so that an EndDialog from an earlier run cannot end this one at once. Cancel stays the
    // result unless something calls EndDialog with another.
    ended_ = false;
    result_ = kIdCancel;
    // A dialog blocks the window it belongs to and that window's owners, as a
    // modal dialog does on the desktop; the program's other windows stay
    // live, above all the tray icon, whose exit must work at any time.
    // Only a dialog that belongs to no window blocks the whole program.
    setWindowModality(parentWidget() != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    // OnInitDialog runs only on the window's first DoModal or Create. It may call EndDialog, and
    // each later step checks ended_, so such a window is never shown or run.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    if (!ended_ && !isVisible())
        show();
    if (!ended_) {
        // A test's queued answer for this object name is taken after initialisation and showing.
        // The default OnModalAnswer ends the run with it, so the loop below is never entered.
        if (auto answer = ModalAnswers::takeNext(objectName()))
            OnModalAnswer(*answer);
    }
    if (!ended_) {
        QEventLoop loop;
        // loop_ points at this stack loop only while exec runs. It serves both as the
        // IsModalRunning flag and as the loop that EndDialog and the destructor exit.
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    // Reached on every path, whether the run ended before the loop or inside it.
    hide();
    return result_;
}

// Shares DoModal's once-only flag, so a window created first and run modal later is not
// initialised twice.
void CMsgWindow::Create() {
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    if (!isVisible())
        show();
}

// Outside a modal run this records the result and hides the window; the next DoModal resets both
// ended_ and result_.
void CMsgWindow::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    if (loop_ != nullptr)
        loop_->exit(result);
    else
        hide();
}

// Arms both reports together; each fires at most once per request. A hover delay below 1 ms is
// raised to 1.
bool CMsgWindow::TrackMouseEvent(int hoverMs) {
    trackLeave_ = true;
    trackHover_ = true;
    hoverMs_ = hoverMs < 1 ? 1 : hoverMs;
    ArmHoverTimer();
    return true;
}

void CMsgWindow::ArmHoverTimer() {
    if (hoverTimer_ != 0)
        killTimer(hoverTimer_);
    // Called again on every mouse move, so the hover report comes only after the pointer has
    // rested hoverMs_ since its last move.
    hoverTimer_ = startTimer(hoverMs_, Qt::PreciseTimer);
}

void CMsgWindow::SetCapture() {
    // The flag is set even on Wayland, where no grab is made, so HasCapture and ReleaseCapture
    // behave the same on every platform.
    capture_ = true;
    if (!OnWayland())
        grabMouse();
}

void CMsgWindow::ReleaseCapture() {
    // Releases only a grab SetCapture made; without capture the call just clears the flag.
    if (capture_ && !OnWayland())
        releaseMouse();
    capture_ = false;
}

void CMsgWindow::StartSystemMove() {
    // A set hook replaces the system call entirely. Without a native window handle, for a window
    // never shown, nothing happens.
    if (moveHook_) {
        moveHook_();
        return;
    }
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

QPoint CMsgWindow::CursorPos() const {
    // QCursor::pos() gives global screen coordinates; they are mapped into this widget's client
    // coordinates.
    return mapFromGlobal(QCursor::pos());
}

// The default pre-filter swallows no key, and the On* handlers below do nothing, so a subclass
// overrides only the reports it needs.
bool CMsgWindow::PreTranslateKey(QKeyEvent&) {
    return false;
}
void CMsgWindow::OnActivate(bool) {}
void CMsgWindow::OnMouseMove(unsigned, int, int) {}
void CMsgWindow::OnMouseHover(unsigned, int, int) {}
void CMsgWindow::OnMouseLeave() {}
void CMsgWindow::OnLButtonDown(unsigned, int, int) {}
void CMsgWindow::OnLButtonUp(unsigned, int, int) {}
void CMsgWindow::OnLButtonDblClk(unsigned, int, int) {}
void CMsgWindow::OnRButtonDown(unsigned, int, int) {}
void CMsgWindow::OnRButtonUp(unsigned, int, int) {}

bool CMsgWindow::event(QEvent* e) {
    if (e->type() == PostedMessage::type()) {
        // The payload is moved out of the event into Dispatch; Qt deletes the event after this
        // returns.
        auto* m = static_cast<PostedMessage*>(e);
        Dispatch(m->msg, m->first, m->last, std::move(m->payload));
        return true;
    }
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        QRect area;
        // ToolTipAt also fills area, and Qt hides the tip once the pointer leaves that rectangle.
        // An empty text hides any tip already shown.
        const QString tip = ToolTipAt(help->pos(), &area);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, area);
        return true;
    }
    if (e->type() == QEvent::ChildAdded) {
        // Keys typed into child widgets (edit boxes) pass the pre-filter too.
        if (QObject* child = static_cast<QChildEvent*>(e)->child(); child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWidget::event(e);
}

bool CMsgWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        // A dialog opened over this window is a child too, but its keys are
        // its own: Enter on a notice must not confirm the window beneath.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() != this)
            return QWidget::eventFilter(watched, e);
        // A true return stops the key before the child widget sees it, as the edit-box test shows.
        if (PreTranslateKey(*static_cast<QKeyEvent*>(e)))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

void CMsgWindow::mouseMoveEvent(QMouseEvent* e) {
    // Every move restarts the hover countdown while a hover report is still pending.
    if (trackHover_)
        ArmHoverTimer();
    // position() is in widget coordinates and is rounded to whole pixels here.
    const QPoint p = e->position().toPoint();
    OnMouseMove(MouseKeyFlags(e->buttons(), e->modifiers()), p.x(), p.y());
}

void CMsgWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // buttons() is the state after the press, so a left press carries kLButton. A middle press
    // reaches no handler.
    const unsigned flags = MouseKeyFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(flags, p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(flags, p.x(), p.y());
}

void CMsgWindow::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // buttons() is the state after the release, so a left release no longer carries kLButton.
    const unsigned flags = MouseKeyFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(flags, p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(flags, p.x(), p.y());
}

// A left double-click gets its own report; a right double-click is reported as another right
// press.
void CMsgWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const unsigned flags = MouseKeyFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        OnLButtonDblClk(flags, p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(flags, p.x(), p.y());
}

void CMsgWindow::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // Leave is reported once per TrackMouseEvent request. Clearing both flags and killing the
    // hover timer also cancels any pending hover report.
    if (!trackLeave_)
        return;
    trackLeave_ = false;
    trackHover_ = false;
    if (hoverTimer_ != 0) {
        killTimer(hoverTimer_);
        hoverTimer_ = 0;
    }
    OnMouseLeave();
}

void CMsgWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // isActiveWindow is read after the base class has handled the change, so it gives the new
    // state.
    if (e->type() == QEvent::ActivationChange)
        OnActivate(isActiveWindow());
}

void CMsgWindow::closeEvent(QCloseEvent* e) {
    // A close asked for by the window system goes through the close message,
    // so each window decides what closing means for it.
    e->ignore();
    // Qt does not close on an ignored event, so what happens now rests on WindowProc alone. The
    // base WindowProc hides the window or ends its modal run with cancel.
    SendMessage(kWmClose);
}

}  // namespace vantor
