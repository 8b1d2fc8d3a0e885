#include "ui/wnd_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "platform/draw_text.h"
#include "platform/image_load.h"

namespace vantor {
namespace {

// An anchored popup never has the focus to lose: a press in another of the
// program's windows (any but a popup), or the program losing the focus to
// another one, is its loss of focus.
class FocusLossWatch : public QObject {
public:
    FocusLossWatch(QObject* parent, std::function<void()> lost)
        : QObject(parent), lost_(std::move(lost)) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        lost_();
                });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Each press reaches its QWindow once, before its widget.
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->type() != Qt::ToolTip)
            lost_();
        return false;
    }

private:
    std::function<void()> lost_;
};

}  // namespace

int PopupTopOnScreen(int top, int height, const QScreen* screen, int margin) {
    if (screen == nullptr)
        return top;
    const int overflow = top + height - screen->geometry().bottom();
    return overflow > 0 ? top - overflow - margin : top;
}

CWndPopup::CWndPopup(UiState& ui, int kind, unsigned closeMessage)
    : CMsgWindow(Kind::Popup), ui_(ui), kind_(kind), closeMessage_(closeMessage) {
    font_ = MakeFont(ui_.font);
    setCursor(Qt::ArrowCursor);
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
    raise();
    if (CurrentPopupStyle() == PopupStyle::Anchored) {
        if (focusWatch_ == nullptr)
            focusWatch_ = new FocusLossWatch(this, [this] { TellFocusLost(); });
    } else {
        activateWindow();
    }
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
        if (QApplication::activeWindow() == this && !owner_.isNull()) {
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
        return 0;
    }
    return CMsgWindow::WindowProc(msg, first, last);
}

bool CWndPopup::ActivationUndone() {
    // An anchored popup never takes the focus, so it has none to lose.
    if (CurrentPopupStyle() == PopupStyle::Anchored)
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
    if (!owner_.isNull())
        owner_->activateWindow();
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
    // Losing the focus only tells the owner; the owner decides to close.
    if (closing_ || !isVisible())
        return;
    if (const unsigned msg = CloseMessage(); msg != 0)
        SendToOwner(msg, notifyParam_, kind_);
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
