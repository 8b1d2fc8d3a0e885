/*
 * The shared base of the windowless controls. It holds the rectangle, texts, flags, pictures and
 * the 0/1/2 button state. Its default pointer handlers return false, meaning nothing to repaint.
 * Subclasses route pointer calls through ButtonMove, ButtonDown and ButtonUp, then tell the dialog
 * with Notify, which goes to the owner's SendMessage. A keyboard activation reaches those same
 * handlers through the owner's KeyClick at the control's centre.
 */
#include "ui/control_base.h"

#include <QPainter>

#include "platform/draw_text.h"
#include "ui/dlg_base.h"

namespace vantor {

CControlBase::CControlBase(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           bool visible, bool shown, bool disabled, bool mouseEnabled)
    : owner_(owner),
      id_(id),
      rect_(rect),
      visible_(visible),
      shown_(shown),
      disabled_(disabled),
      mouseEnabled_(mouseEnabled),
      text_(text),
      ui_(&owner->ui()) {
    // Set in the body because font_ is declared before ui_, so an initialiser for font_ would run
    // before ui_ is set.
    font_ = MakeFont(ui_->font);
}

CControlBase::~CControlBase() = default;

// Only the stored rectangle changes; neither the old area nor the new one is repainted here.
void CControlBase::SetRect(int left, int top, int right, int bottom) {
    rect_ = {left, top, right, bottom};
}

void CControlBase::SetText(const QString& text) {
    // Setting the same text is a no-op and causes no repaint.
    if (text == text_)
        return;
    text_ = text;
    Invalidate();
}

// The defaults ignore the event and report nothing to repaint; each kind overrides those it
// handles.
bool CControlBase::OnMouseMove(unsigned, int, int) {
    return false;
}
bool CControlBase::OnLButtonDown(unsigned, int, int) {
    return false;
}
bool CControlBase::OnLButtonUp(unsigned, int, int) {
    return false;
}
bool CControlBase::OnRButtonUp(unsigned, int, int) {
    return false;
}
bool CControlBase::OnLButtonDblClk(unsigned, int, int) {
    return false;
}

bool CControlBase::ClickAt(int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    // The owner plays the press and release through the control's own handlers, so notifications
    // match a real click.
    owner_->KeyClick(this, x, y);
    // The release leaves a button in its hover look; a key is no pointer.
    if (owner_->HotControl() != this)
        state_ = 0;
    return true;
}

bool CControlBase::Activate() {
    // The centre by integer halves: a rectangle from 10,10 to 40,40 is clicked at 25,25.
    return ClickCentre();
}

bool CControlBase::OnKey(int, Qt::KeyboardModifiers) {
    return false;
}

bool CControlBase::LoadImage(int slot, const QString& path) {
    // Files load at the UiState's scale, from the program folder it names.
    return images_.LoadFile(slot, ui_->appFolder, path, ui_->scale);
}

void CControlBase::LoadImages(const QString& normal, const QString& hover, const QString& pressed) {
    LoadImage(SkinImages::kNormal, normal);
    LoadImage(SkinImages::kHover, hover);
    // An empty pressed path leaves that slot as it was.
    if (!pressed.isEmpty())
        LoadImage(SkinImages::kPressed, pressed);
}

void CControlBase::SetFont(int height, const QString& face) {
    // Only the face and height change; the character set stays that of the UiState font.
    font_ = MakeFont(face, height, ui_->font.charSet);
}

void CControlBase::Invalidate() const {
    // Only this control's rectangle is repainted.
    owner_->update(rect_.toQRect());
}

LResult CControlBase::Notify(unsigned msg, WParam first, LParam event) const {
    // The dialog's result is passed back unchanged.
    return owner_->SendMessage(msg, first, event);
}

bool CControlBase::ButtonMove(int x, int y) {
    // While pressed, moves do not change the state, so the press look holds until the release. A
    // disabled control never changes state.
    if (disabled_ || state_ == 2)
        return false;
    const int old = state_;
    state_ = Inside(x, y) ? 1 : 0;
    return state_ != old;
}

bool CControlBase::ButtonDown(int x, int y, bool notify) {
    // A press outside the rectangle, or on a disabled control, is ignored and changes nothing.
    if (disabled_ || !Inside(x, y))
        return false;
    const int old = state_;
    state_ = 2;
    // The press goes out as message number id_, with 0 in the first parameter and kPressed as the
    // event.
    if (notify)
        Notify(static_cast<unsigned>(id_), 0, ev::kPressed);
    return state_ != old;
}

bool CControlBase::ButtonUp(int x, int y, bool* clicked) {
    *clicked = false;
    // A disabled control neither clicks nor changes state.
    if (disabled_)
        return false;
    const int old = state_;
    if (Inside(x, y)) {
        state_ = 1;
        *clicked = true;
    } else {
        // A release outside ends at rest without a click, as when a press is dragged off the
        // button before letting go.
        state_ = 0;
    }
    return state_ != old;
}

void CControlBase::DrawCaption(QPainter& p, const QString& caption, Colour colour,
                               unsigned format) const {
    // Saving and restoring leaves the painter's font and pen as the dialog had them for the next
    // control.
    p.save();
    p.setFont(font_);
    p.setPen(ToQColor(colour));
    // The margins narrow the caption area horizontally only.
    const bool cut = DrawText(p, caption, rect_.shrunk(marginLeft_, 0, marginRight_, 0),
                              format | dt::kCaptionLine);
    // Mutable because drawing is const. The value reflects the last drawing only and is empty when
    // the caption fit.
    cutText_ = cut ? caption : QString();
    p.restore();
}

}  // namespace vantor
