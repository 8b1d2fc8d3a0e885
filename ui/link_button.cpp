/*
 * A caption button that always uses its fixed kId and ignores the id it is given. It draws its
 * image strip frame for the current state if it has a strip, and otherwise its caption in the
 * state's colour. Crossing its edge sends an entered or left notification, and a completed click
 * sends a clicked one.
 */
#include "ui/link_button.h"

namespace vantor {

CLinkButton::CLinkButton(CDlgBase* owner, int, const Rect& rect, const QString& text,
                         unsigned textFormat, bool visible, bool shown, bool disabled)
    : CControlBase(owner, kId, rect, text, visible, shown, disabled, true),
      textFormat_(textFormat) {}

void CLinkButton::Draw(QPainter& p, const Rect&) {
    if (images_.HasStrip()) {
        images_.DrawFrame(p, rect_, state_);
        return;
    }
    const Colour colour =
        state_ == 0 ? kCaptionNormal : (state_ == 1 ? kCaptionHover : kCaptionPressed);
    DrawCaption(p, text_, colour, textFormat_);
}

bool CLinkButton::OnMouseMove(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const bool changed = ButtonMove(x, y);
    const bool inside = Inside(x, y);
    // `inside_` remembers the last side of the edge, so each crossing notifies once and not on
    // every move.
    if (inside != inside_) {
        inside_ = inside;
        Notify(kId, 0, inside ? ev::kEntered : ev::kLeft);
    }
    return changed;
}

bool CLinkButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CLinkButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked)
        Notify(kId, 0, ev::kClicked);
    return changed;
}

}  // namespace vantor
