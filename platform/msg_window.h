// CMsgWindow: a frameless top-level Qt widget that behaves the way the
// program's windows are written: numbered messages handled by WindowProc,
// numbered timers, a modal run with a confirm/cancel result, a key
// pre-filter, mouse reports as virtual calls (with hover and leave reports on
// request and mouse capture), and a system move started from a press.
//
// A message that carries more than two numbers (a menu's selection, a typed
// name) carries it as a payload: a value copied beside the numbers and owned
// by the message, which the handler reads with Payload<T>(). No address ever
// travels in a message parameter, so a handler cannot read the sender's
// memory after it is gone, nor read it as the wrong type.
#pragma once

#include <QWidget>
#include <any>
#include <functional>
#include <map>
#include <optional>

#include "platform/win_types.h"

class QEventLoop;
class QKeyEvent;

namespace vantor {

// How this window system makes popups (menus and drop-down lists).
enum class PopupStyle {
    // A top-most tool window that bypasses the window manager, so it opens
    // exactly where it is placed, and takes the focus (X11, offscreen).
    FocusTaking,
    // The same window, but the owner keeps the focus (X11 inside a Wayland
    // session, i.e. Xwayland). There the compositor decides the focus of the
    // owner alone: a popup that took the X focus is handed it back at once
    // (sway), or it keeps it while the compositor moves the real focus away
    // unseen, so a press beside the window would never close the popup.
    OwnerFocused,
    // Wayland lets no client place a top-level window: a popup is an
    // xdg_popup of its owner (Qt::ToolTip with the owner as transient
    // parent), placed relative to it and grabbing nothing. The window system
    // never gives it the focus.
    Anchored,
};
// With OwnerFocused and Anchored the owner keeps the keys and hands the
// popup its key presses; a press elsewhere, or the program losing the
// focus, stands for the popup's loss of focus.
bool PopupTakesFocus(PopupStyle style);
// waylandSession: WAYLAND_DISPLAY is set, so an X server is Xwayland.
PopupStyle PopupStyleFor(const QString& platformName, bool waylandSession);
// False on Wayland, where the compositor places every top-level window.
bool CanPlaceTopLevelWindows();
// WAYLAND_DISPLAY is set: an X server of this session is Xwayland.
bool InWaylandSession();
// The style of the running window system; a test may set another one for
// the popups it creates (nullopt: back to the window system's).
PopupStyle CurrentPopupStyle();
void SetPopupStyleForTests(std::optional<PopupStyle> style);

class CMsgWindow : public QWidget {
public:
    enum class Kind {
        Dialog,  // frameless top-level window; with a parent, a dialog over it
        Popup,   // frameless, top-most tool window, not in the task bar
    };

    explicit CMsgWindow(Kind kind, QWidget* parent = nullptr);
    ~CMsgWindow() override;

    // Calls WindowProc at once and returns its result.
    LResult SendMessage(unsigned msg, WParam first = 0, LParam last = 0);
    // Queues the message for WindowProc. Safe from any thread while the window
    // exists; owners stop their threads before they destroy the window.
    void PostMessage(unsigned msg, WParam first = 0, LParam last = 0);
    // The same with a payload (its second parameter is 0): the handler reads
    // a copy of `payload` through Payload<T>() while it handles the message.
    template <typename T>
    LResult SendPayload(unsigned msg, WParam first, T payload) {
        return Dispatch(msg, first, 0, std::any(std::move(payload)));
    }
    template <typename T>
    void PostPayload(unsigned msg, WParam first, T payload) {
        Post(msg, first, 0, std::any(std::move(payload)));
    }

    // The payload of the message being handled when it is a T, else null
    // (a message without one, or with a payload of another type).
    template <typename T>
    const T* Payload() const {
        return std::any_cast<T>(&payload_);
    }

    // Starts (or restarts) timer id; OnTimer(id) runs every ms milliseconds.
    bool SetTimer(unsigned id, int ms);
    bool KillTimer(unsigned id);
    bool HasTimer(unsigned id) const { return timers_.count(id) != 0; }

    // Runs initialisation once, shows the window modal to the application and
    // returns the result given to EndDialog.
    int DoModal();
    // Initialises and shows the window without a modal run.
    void Create();
    void EndDialog(int result);
    bool IsModalRunning() const { return loop_ != nullptr; }
    bool IsInitialised() const { return initialised_; }

    // Asks for one hover report after the pointer rests hoverMs inside the
    // window and one leave report when it leaves. Returns true.
    bool TrackMouseEvent(int hoverMs);
    // Mouse capture: X11 grabs the pointer for the window; Wayland grants
    // grabs to grabbing popups only, and a press already keeps the pointer's
    // events at its window until the release, so nothing is asked there.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }

    // Starts the system's interactive move of this window. Tests replace the
    // call with a hook to see that it happened.
    void StartSystemMove();
    void SetSystemMoveHook(std::function<void()> hook) { moveHook_ = std::move(hook); }

    // The cursor position in client coordinates.
    QPoint CursorPos() const;

protected:
    virtual LResult WindowProc(unsigned msg, WParam first, LParam last);
    virtual void OnTimer(unsigned id);
    virtual void OnInitDialog() {}
    // Called after initialisation when a test queued an answer for this
    // window's object name (ModalAnswers); the default ends with it.
    virtual void OnModalAnswer(int answer) { EndDialog(answer); }
    // Sees every key press and release for the window and its children first;
    // true swallows the key.
    virtual bool PreTranslateKey(QKeyEvent& event);
    virtual void OnActivate(bool active);
    // The whole text of what is drawn cut short at pos (client coordinates),
    // shown as a tooltip while the pointer rests within *area; empty for none.
    virtual QString ToolTipAt(QPoint, QRect*) const { return {}; }

    virtual void OnMouseMove(unsigned flags, int x, int y);
    virtual void OnMouseHover(unsigned flags, int x, int y);
    virtual void OnMouseLeave();
    virtual void OnLButtonDown(unsigned flags, int x, int y);
    virtual void OnLButtonUp(unsigned flags, int x, int y);
    virtual void OnLButtonDblClk(unsigned flags, int x, int y);
    virtual void OnRButtonDown(unsigned flags, int x, int y);
    virtual void OnRButtonUp(unsigned flags, int x, int y);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ArmHoverTimer();
    // WindowProc with `payload` as the current payload, the previous one
    // restored afterwards (a handler may send messages of its own).
    LResult Dispatch(unsigned msg, WParam first, LParam last, std::any payload);
    void Post(unsigned msg, WParam first, LParam last, std::any payload);

    std::any payload_;
    std::map<unsigned, int> timers_;  // program timer id -> Qt timer id
    std::map<int, unsigned> timerIds_;
    QEventLoop* loop_ = nullptr;
    int result_ = kIdCancel;
    bool ended_ = false;
    bool initialised_ = false;
    bool capture_ = false;
    bool trackLeave_ = false;
    bool trackHover_ = false;
    int hoverMs_ = 0;
    int hoverTimer_ = 0;
    std::function<void()> moveHook_;
};

// The key flags of a Qt mouse event as the window layer reports them.
unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);

}  // namespace vantor
