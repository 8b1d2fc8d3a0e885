// CWndPopup: a drop-down list or context menu. A small frameless, top-most
// window owned by a dialog (on Wayland an xdg_popup of it: PopupStyle in
// platform/msg_window.h); it draws itself off-screen and shows the
// picture opaque, tells the owner about choices with its notify message, and
// closes only when the owner asks (after telling it that it lost the focus).
// Where popups take no focus (Wayland, Xwayland) the owner keeps the
// keyboard, and the popup holding the keys gets the owner's key presses.
// The owner gives both message numbers: the notify message to Create, the
// close message at construction. Once created it owns itself: destroying its
// window deletes it.
#pragma once

#include <QImage>
#include <QPointer>

#include "platform/msg_window.h"
#include "ui/ui_state.h"

class QScreen;

namespace vantor {

// The top edge of a popup that would open at `top` with `height` pixels:
// when it would pass the bottom of the screen it moves up by the overflow
// plus `margin`, so all of it shows. A null screen leaves it where it is.
int PopupTopOnScreen(int top, int height, const QScreen* screen, int margin);

class CWndPopup : public CMsgWindow {
public:
    // Sent to the owner when the popup goes away.
    static constexpr unsigned kClosedMessage = 1025;

    // closeMessage: sent to the owner, as (closeMessage, notify param, kind),
    // when the popup loses the focus, and the message that closes it; 0 for
    // a popup that tells nothing and closes only on kWmClose.
    CWndPopup(UiState& ui, int kind, unsigned closeMessage);
    ~CWndPopup() override;

    // rect in screen coordinates. Builds the items, draws, places and shows
    // the window.
    void Create(CMsgWindow* owner, const Rect& rect, unsigned notifyMessage, WParam notifyParam);
    bool LoadStrip();  // PNG resource 151

    int kind() const { return kind_; }
    unsigned NotifyMessage() const { return notifyMessage_; }
    WParam NotifyParam() const { return notifyParam_; }
    // The message that closes the popup; 0 when it has none.
    unsigned CloseMessage() const { return closeMessage_; }

    // Synchronous send to the owner; 0 when the owner is gone.
    LResult SendToOwner(unsigned msg, WParam first, LParam last);
    // The same with a payload the owner reads through Payload<T>().
    template <typename T>
    LResult SendPayloadToOwner(unsigned msg, WParam first, T payload) {
        return owner_.isNull() ? 0 : owner_->SendPayload(msg, first, std::move(payload));
    }
    bool HasOwner() const { return !owner_.isNull(); }
    CMsgWindow* Owner() const { return owner_.data(); }
    void Redraw();
    const QImage& Surface() const { return surface_; }

    // Keyboard. Escape, or leaving with the keys: gives the focus back to
    // the owner and tells it as a click elsewhere does (the close message),
    // so the owner closes the popup without a choice.
    void Dismiss();
    // Popups are numbered as they are created: a submenu opened from a
    // popup has a higher number than it.
    int Serial() const { return serial_; }
    // The keys come to this popup: it is activated where popups take the
    // focus, otherwise it becomes the one the owner hands its keys to. A
    // new popup takes them.
    void TakeKeys();
    bool HasKeys() const;
    // The popup that has the keys; null when none has.
    static CWndPopup* WithKeys();

protected:
    virtual void DrawItems(QPainter&, const Rect&) {}
    virtual void DrawIcons(QPainter&, const Rect&) {}
    virtual void BuildItems() {}
    // Sizes the window to its content once it is built.
    virtual void LayoutWindow() {}
    virtual bool OnMove(int, int) { return false; }
    virtual bool OnPress(int, int) { return false; }
    virtual bool OnRelease(int, int) { return false; }
    virtual bool OnRightRelease(int, int) { return false; }
    // A key for the popup; true when used. The base knows Escape.
    virtual bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers);
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    UiState& ui() const { return ui_; }
    int scale() const { return ui_.scale; }

    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    void OnActivate(bool active) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnMouseHover(unsigned flags, int x, int y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void OnLButtonUp(unsigned flags, int x, int y) override;
    void OnRButtonUp(unsigned flags, int x, int y) override;
    void paintEvent(QPaintEvent* e) override;

    QImage strip_;
    QFont font_;
    bool buttonDown_ = false;
    bool hoverTracking_ = false;
    bool captured_ = false;

private:
    // The popup lost the focus: tells the owner unless the loss was
    // undone (ActivationUndone).
    void TellFocusLost();
    // Tells the owner, with the close message, that the popup lost the focus.
    void TellOwnerLost();
    // Some window systems (sway's Xwayland) hand the focus back to the
    // owner right after a popup took it, undoing a change they did not make.
    // True when the popup lost the focus to its owner before any input
    // reached it and with no press in another of the program's windows:
    // not a loss the user made. The first time, the popup asks for the
    // focus again.
    bool ActivationUndone();
    // A key press the owner received while this popup holds the keys; true
    // when the popup used it.
    bool TakeOwnerKey(QKeyEvent* e);
    // The keys go back to the owner.
    void GiveKeysBack();

    bool inputReached_ = false;       // a key or the mouse reached the popup
    bool pressedElsewhere_ = false;   // a press in another of the program's windows
    bool reclaimed_ = false;          // the focus was asked for again
    bool awaitingFocusMove_ = false;  // a handed-back focus is watched
    UiState& ui_;
    QPointer<CMsgWindow> owner_;
    int kind_;
    unsigned closeMessage_;
    bool takesFocus_;  // PopupTakesFocus of the style it was made with
    int positionX_ = 0;
    int positionY_ = 0;
    unsigned notifyMessage_ = 0;
    WParam notifyParam_ = 0;

    bool closing_ = false;
    QImage surface_;
    int serial_ = 0;
    QObject* ownerWatch_ = nullptr;  // a child of the popup
};

}  // namespace vantor
