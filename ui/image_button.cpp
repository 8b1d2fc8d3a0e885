/*
 * A push button painted from skin images with a caption coloured by its state. It turns the shared
 * press and release tracking in ButtonMove, ButtonDown and ButtonUp into notifications to its
 * owner.
 */
#include "ui/image_button.h"

namespace vantor {

CImageButton::CImageButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           unsigned textFormat, bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true),
      textFormat_(textFormat) {}

void CImageButton::Draw(QPainter& p, const Rect&) {
    // With a strip, each state has its own frame. Without one there are only normal and hover
    // pictures, so every nonzero state uses the hover picture.
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, state_);
    else
        images_.DrawFile(p, rect_, state_ == 0 ? SkinImages::kNormal : SkinImages::kHover);
    const Colour colour =
        state_ == 0 ? kCaptionNormal : (state_ == 1 ? kCaptionHover : kCaptionPressed);
    DrawCaption(p, text_, colour, textFormat_);
}

bool CImageButton::OnMouseMove(unsigned, int x, int y) {
    const bool changed = ButtonMove(x, y);
    // The move report needs the owner's flag, an enabled button, a state other than 2 and a
    // pointer inside. It is sent on every such move, not only on entering.
    if (reportsMoves && !disabled_ && state_ != 2 && Inside(x, y))
        Notify(static_cast<unsigned>(id_), 0, ev::kOver);
    return changed;
}

bool CImageButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CImageButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    // A click is reported only when ButtonUp sees a completed one; the return value is ButtonUp's
    // own changed result.
    if (clicked)
        Notify(static_cast<unsigned>(id_), id_, ev::kClicked);
    return changed;
}

}  // namespace vantor
