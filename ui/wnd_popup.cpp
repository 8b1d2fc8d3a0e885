#include "ui/wnd_popup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "ui/dlg_base.h"

namespace vantor {
namespace {

// The popup the owner's key presses go to, where popups take no focus.
QPointer<CWndPopup> keyHolder;

bool IsPopupWindow(const QWindow* window) {
    if (window->type() == Qt::ToolTip)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return dynamic_cast<CWndPopup*>(w) != nullptr;
    return false;
}

// What a popup learns from the program's other windows. Every popup notes
// a press in one of them (any but a popup): the user moved on. A popup that
// never has the focus also takes that press, or the program losing the
// focus, as its loss of focus, and gets the key presses its owner receives
// while it holds the keys.
class OwnerWatch : public QObject {
public:
    struct Calls {
        std::function<void()> pressedElsewhere;
        std::function<void()> lost;  // null for a popup that takes the focus
        std::function<bool(const QWindow*, QKeyEvent*)> ownerKey;
    };
    OwnerWatch(CWndPopup* popup, Calls calls) : QObject(popup), calls_(std::move(calls)) {
        qApp->installEventFilter(this);
        if (!calls_.lost)
            return;
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleMs);
        connect(&settle_, &QTimer::timeout, this, [this] {
            if (QGuiApplication::applicationState() != Qt::ApplicationActive &&
                FocusLeftAShownWindow())
                calls_.lost();
        });
        lastFocus_ = QGuiApplication::focusWindow();
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (focused != nullptr)
                lastFocus_ = focused;
        });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { StateChanged(state); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Each press and key reaches its QWindow once, before its widget.
        if (!watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::MouseButtonPress && !IsPopupWindow(window)) {
            calls_.pressedElsewhere();
            if (calls_.lost)
                calls_.lost();
        } else if (event->type() == QEvent::KeyPress && calls_.lost) {
            return calls_.ownerKey(window, static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    // The focus on its way from one of the program's windows to another can
    // pass through none for a moment (Xwayland, after a dialog closed, until
    // the window manager gives the focus to the next window): only a program
    // still without the focus a moment later has lost it. The moment runs
    // from the latest change of state; a program active again ends it.
    static constexpr int kSettleMs = 250;
    void StateChanged(Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            settle_.stop();
        else
            settle_.start();
    }
    // When the window that had the focus has itself gone (a dialog or the
    // progress bar closed), the window manager is handing the focus on,
    // however long that takes on a loaded machine: no loss. Only a focus
    // left by a window still shown went to another program.
    bool FocusLeftAShownWindow() const { return !lastFocus_.isNull() && lastFocus_->isVisible(); }

    Calls calls_;
    QTimer settle_;
    QPointer<QWindow> lastFocus_;  // the program's latest focus window
};

}  // namespace

int PopupTopOnScreen(int top, int height, const QScreen* screen, int margin) {
    if (screen == nullptr)
        return top;
    const int overflow = top + height - screen->geometry().bottom();
    return overflow > 0 ? top - overflow - margin : top;
}

CWndPopup::CWndPopup(UiState& ui, int kind, unsigned closeMessage)
    : CMsgWindow(Kind::Popup),
      ui_(ui),
      kind_(kind),
      closeMessage_(closeMessage),
      takesFocus_(PopupTakesFocus(CurrentPopupStyle())) {
    font_ = MakeFont(ui_.font);
    setCursor(Qt::ArrowCursor);
    if (!takesFocus_) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // A menu to an X compositor, which then leaves the keyboard where it is
        // when the popup is pressed.
        setAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu);
    }
}

CWndPopup::~CWndPopup() = default;

void CWndPopup::Create(CMsgWindow* owner, const Rect& rect, unsigned notifyMessage,
                       WParam notifyParam) {
    owner_ = owner;
    if (owner != nullptr)
        setParent(owner, windowFlags());  // owned by the dialog, still its own window
    static int lastSerial = 0;
    serial_ = ++lastSerial;
    positionX_ = rect.left;
    positionY_ = rect.top;
    notifyMessage_ = notifyMessage;
    notifyParam_ = notifyParam;
    setGeometry(rect.toQRect());
    BuildItems();
    LayoutWindow();
    Redraw();
    move(positionX_, positionY_);
    CMsgWindow::Create();
    if (ownerWatch_ == nullptr) {
        OwnerWatch::Calls calls{
            .pressedElsewhere = [this] { pressedElsewhere_ = true; }, .lost = {}, .ownerKey = {}};
        if (!takesFocus_) {
            calls.lost = [this] { TellFocusLost(); };
            calls.ownerKey = [this](const QWindow* window, QKeyEvent* e) {
                return !owner_.isNull() && window == owner_->windowHandle() && TakeOwnerKey(e);
            };
        }
        ownerWatch_ = new OwnerWatch(this, std::move(calls));
    }
    TakeKeys();
}

void CWndPopup::TakeKeys() {
    raise();
    if (takesFocus_)
        activateWindow();
    else
        keyHolder = this;
}

bool CWndPopup::HasKeys() const {
    return takesFocus_ ? QApplication::activeWindow() == this : keyHolder == this;
}

CWndPopup* CWndPopup::WithKeys() {
    if (!keyHolder.isNull() && keyHolder->isVisible() && !keyHolder->closing_)
        return keyHolder.data();
    return dynamic_cast<CWndPopup*>(QApplication::activeWindow());
}

void CWndPopup::GiveKeysBack() {
    if (takesFocus_) {
        if (!owner_.isNull())
            owner_->activateWindow();
    } else if (keyHolder == this) {
        keyHolder = nullptr;
    }
}

bool CWndPopup::TakeOwnerKey(QKeyEvent* e) {
    if (!HasKeys() || closing_ || !isVisible())
        return false;
    inputReached_ = true;
    return OnKey(e->key(), e->modifiers());
}

bool CWndPopup::LoadStrip() {
    return LoadPngResource(ui_.resources, 151, strip_, scale());
}

LResult CWndPopup::SendToOwner(unsigned msg, WParam first, LParam last) {
    return owner_.isNull() ? 0 : owner_->SendMessage(msg, first, last);
}

void CWndPopup::Redraw() {
    const qreal dpr = devicePixelRatioF();
    QImage img(size() * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        DrawItems(p, {0, 0, width(), height()});
    }
    surface_ = img;
    update();
}

void CWndPopup::paintEvent(QPaintEvent*) {
    if (surface_.size() != size() * devicePixelRatioF())
        Redraw();
    QPainter(this).drawImage(QPoint(0, 0), surface_);
}

LResult CWndPopup::WindowProc(unsigned msg, WParam first, LParam last) {
    const unsigned own = CloseMessage();
    if ((own != 0 && msg == own) || msg == kWmClose) {
        if (closing_)
            return 0;
        closing_ = true;
        SendToOwner(kClosedMessage, 0, 0);
        // Without a window manager nothing hands the keys back when the
        // active popup goes: the owner takes them unless another of its
        // popups (the menu of this submenu) is still up.
        if (!takesFocus_ && keyHolder == this)
            keyHolder = nullptr;
        if (takesFocus_ && HasKeys() && !owner_.isNull()) {
            bool otherUp = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<CWndPopup*>(w); p != nullptr && p != this &&
                                                           p->isVisible() && !p->closing_ &&
                                                           p->owner_ == owner_)
                    otherUp = true;
            if (!otherUp)
                owner_->activateWindow();
        }
        hide();
        deleteLater();
        // The pointer may have left the owner while the popup was up without
        // the owner hearing of it: its controls look as the pointer is now.
        if (auto* dialog = dynamic_cast<CDlgBase*>(owner_.data()))
            dialog->HoverWherePointerIs();
        return 0;
    }
    return CMsgWindow::WindowProc(msg, first, last);
}

bool CWndPopup::ActivationUndone() {
    // A popup without the focus has none to lose; a press in another window
    // of the program moved the focus on purpose.
    if (!takesFocus_ || pressedElsewhere_)
        return false;
    if (inputReached_ || closing_ || !isVisible() || owner_.isNull() ||
        QApplication::activeWindow() != owner_.data())
        return false;
    if (!reclaimed_) {
        reclaimed_ = true;
        raise();
        activateWindow();
    }
    return true;
}

void CWndPopup::Dismiss() {
    if (closing_)
        return;
    GiveKeysBack();
    if (const unsigned msg = CloseMessage(); msg != 0)
        SendToOwner(msg, notifyParam_, kind_);
    else
        PostMessage(kWmClose);
}

bool CWndPopup::OnKey(int qtKey, Qt::KeyboardModifiers) {
    if (qtKey != Qt::Key_Escape)
        return false;
    Dismiss();
    return true;
}

void CWndPopup::keyPressEvent(QKeyEvent* e) {
    inputReached_ = true;
    if (OnKey(e->key(), e->modifiers()))
        e->accept();
    else
        CMsgWindow::keyPressEvent(e);
}

void CWndPopup::OnActivate(bool active) {
    if (!active)
        TellFocusLost();
}

void CWndPopup::TellFocusLost() {
    if (closing_ || !isVisible() || awaitingFocusMove_)
        return;
    // A focus the window system handed straight back to the owner was not
    // left by the user: the popup stays, and looks again each time the
    // focus moves until it is back or has gone elsewhere.
    if (ActivationUndone()) {
        awaitingFocusMove_ = true;
        connect(
            qApp, &QGuiApplication::focusWindowChanged, this,
            [this] {
                awaitingFocusMove_ = false;
                if (!HasKeys())
                    TellFocusLost();
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    TellOwnerLost();
}

void CWndPopup::TellOwnerLost() {
    // Losing the focus only tells the owner; the owner decides to close.
    if (closing_ || !isVisible())
        return;
    if (const unsigned msg = CloseMessage(); msg != 0)
        SendToOwner(msg, notifyParam_, kind_);
}

void CWndPopup::closeEvent(QCloseEvent* e) {
    // The program closes a popup through its close message, never with a
    // close event: one comes from the window system (a Wayland compositor
    // ends an xdg_popup when the user presses outside it, and Qt closes the
    // window). For the owner that is a loss of focus; it then closes the
    // popup its own way and forgets it.
    if (!closing_ && CloseMessage() != 0) {
        e->ignore();
        TellOwnerLost();
        return;
    }
    CMsgWindow::closeEvent(e);
}

void CWndPopup::OnMouseMove(unsigned, int x, int y) {
    inputReached_ = true;
    if (!hoverTracking_)
        hoverTracking_ = TrackMouseEvent(50);
    if (!buttonDown_ && OnMove(x, y))
        Redraw();
}

void CWndPopup::OnMouseHover(unsigned, int, int) {
    const QPoint c = CursorPos();
    OnMove(c.x(), c.y());
}

void CWndPopup::OnMouseLeave() {
    hoverTracking_ = false;
    const QPoint c = CursorPos();
    if (!buttonDown_ && OnMove(c.x(), c.y()))
        Redraw();
}

void CWndPopup::OnLButtonDown(unsigned, int x, int y) {
    inputReached_ = true;
    buttonDown_ = true;
    SetCapture();
    captured_ = true;
    if (OnPress(x, y))
        Redraw();
}

void CWndPopup::OnLButtonUp(unsigned, int x, int y) {
    if (captured_) {
        ReleaseCapture();
        captured_ = false;
    }
    buttonDown_ = false;
    if (OnRelease(x, y))
        Redraw();
}

void CWndPopup::OnRButtonUp(unsigned, int x, int y) {
    inputReached_ = true;
    OnRightRelease(x, y);
}

}  // namespace vantor
