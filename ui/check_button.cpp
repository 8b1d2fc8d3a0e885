/*
 * A toggle button built on the shared button state machine in CControlBase. A release inside flips
 * `checked` and notifies a click. Draw shows the pressed frame while checked or while held down.
 * The caption is the checked or normal text chosen by that frame, or the control's own text when
 * that one is empty.
 */
#include "ui/check_button.h"

namespace vantor {

CCheckButton::CCheckButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           unsigned textFormat, bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true),
      textFormat_(textFormat) {}

void CCheckButton::SetTexts(const QString& normal, const QString& checked) {
    normalText_ = normal;
    checkedText_ = checked;
}

void CCheckButton::Draw(QPainter& p, const Rect&) {
    // Checked and pressed share frame 2; otherwise the frame is the state, 0 normal or 1 hover.
    const int frame = (checked || state_ == 2) ? 2 : state_;
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, frame);
    else
        images_.DrawFile(p, rect_, frame);
    const QString& chosen = frame == 2 ? checkedText_ : normalText_;
    // An empty text set by SetTexts falls back to the caption given at construction or by SetText.
    const QString caption = chosen.isEmpty() ? text_ : chosen;
    const Colour colour =
        frame == 0 ? kCaptionNormal : (frame == 1 ? kCaptionHover : kCaptionPressed);
    DrawCaption(p, caption, colour, textFormat_);
}

bool CCheckButton::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}
bool CCheckButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CCheckButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked) {
        // Flipped before the notification, so the dialog's handler reads the new value.
        checked = !checked;
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
        return true;
    }
    // A release without a click still returns whether the look changed, so the dialog repaints the
    // button back to rest.
    return changed;
}

}  // namespace vantor
