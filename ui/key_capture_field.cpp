#include "ui/key_capture_field.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "app/key_event_word.h"
#include "ui/focus_mark.h"

namespace vantor {

namespace {

// Width of the armed frame, in layout units: twice the focus mark's, so the
// two read apart when both show.
constexpr int kArmedFrameUnits = 2;

}  // namespace

CKeyCaptureField::CKeyCaptureField(CDlgBase* owner, int id, const Rect& rect,
                                   const QString& caption, Colour colour, unsigned textFormat)
    : CStaticText(owner, id, rect, caption, colour, textFormat) {
    SetDisabled(false);  // unlike a plain text, it takes the pointer and the keys
    SetMouseEnabled(true);
}

void CKeyCaptureField::SetAccessibleNames(const QString& resting, const QString& armed) {
    restingName_ = resting;
    armedName_ = armed;
    SetAccessibleName(armed_ ? armedName_ : restingName_);
}

void CKeyCaptureField::SetArmed(bool armed) {
    if (armed_ == armed)
        return;
    armed_ = armed;
    SetAccessibleName(armed_ ? armedName_ : restingName_);
    Invalidate();
}

void CKeyCaptureField::Arm() {
    SetArmed(true);
}

void CKeyCaptureField::Offer(std::uint8_t vk) {
    if (vk != 0 && onKey && onKey(vk))
        SetArmed(false);
}

namespace {

// The keys that operate a dialog: once a key has been taken they move the
// focus, confirm, cancel or arm the field again. Every other key still
// replaces the one shown, so a pointer user who presses a second key gets
// that key, as without the keyboard way out.
bool OperatesTheDialog(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CKeyCaptureField::CaptureWindowKey(const QKeyEvent& event, std::uint8_t vk) {
    if (!armed_ && OperatesTheDialog(event))
        return false;
    // Presses only: the release of the key that armed the field (Enter,
    // Space) is no key of the capture, and a held key is taken once.
    if (event.type() == QEvent::KeyPress && !event.isAutoRepeat())
        Offer(vk);
    return true;
}

void CKeyCaptureField::CaptureHookKey(WParam vk, LParam eventWord, bool global) {
    if (!armed_ || !global || vk <= 0 || vk > 0xFF ||
        IsKeyRelease(static_cast<std::uint32_t>(eventWord)))
        return;
    if (QGuiApplication::focusWindow() != nullptr)
        return;  // typed into one of this program's windows: its key event decides
    Offer(static_cast<std::uint8_t>(vk));
}

void CKeyCaptureField::Draw(QPainter& p, const Rect& clip) {
    CStaticText::Draw(p, clip);
    if (!armed_)
        return;
    const int w = kArmedFrameUnits * std::max(1, scale());
    const QRect r = rect_.toQRect();
    const QColor accent = ToQColor(kFocusMarkColour);
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), accent);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), accent);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), accent);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), accent);
}

bool CKeyCaptureField::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y, false);
}

bool CKeyCaptureField::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked) {
        SetArmed(true);
        Notify(static_cast<unsigned>(id_), id_, ev::kClicked);
    }
    return changed || clicked;
}

}  // namespace vantor
