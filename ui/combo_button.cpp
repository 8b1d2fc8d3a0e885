/*
 * The drop-down opener. It notifies the dialog with its own message number and its identifier in
 * the first parameter, instead of the identifier as message. OnMouseMove counts hover reports per
 * entry and reports one leave. Draw chooses the look from `locked`, `popupOpen` and the button
 * state. A lock keeps the press look but sends neither the press nor the click notification.
 */
#include "ui/combo_button.h"

namespace vantor {

CComboButton::CComboButton(CDlgBase* owner, unsigned messageNumber, int id, const Rect& rect,
                           const QString& text, const QString& displayText, unsigned textFormat,
                           bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true),
      displayText(displayText),
      messageNumber_(messageNumber),
      textFormat_(textFormat) {}

void CComboButton::Draw(QPainter& p, const Rect&) {
    // The marker replaces the caption outright, whatever displayText holds.
    const QString caption = disabledMarker ? QStringLiteral("Disable") : displayText;
    // A locked button uses strip frames 3 and 4, or the normal and hover files, with any non-zero
    // state showing the second. Its caption is always in the hover colour.
    if (locked) {
        if (images_.HasStrip())
            images_.DrawFrame(p, rect_, state_ != 0 ? 4 : 3);
        else
            images_.DrawFile(p, rect_, state_ != 0 ? SkinImages::kHover : SkinImages::kNormal);
        DrawCaption(p, caption, kCaptionHover, textFormat_);
        return;
    }
    // An open popup holds the hover look; with a strip, a held press still shows frame 2.
    int frame = popupOpen ? 1 : state_;
    if (images_.HasStrip()) {
        images_.DrawFrame(p, rect_, frame);
    } else {
        // The files have no pressed look here, so pressed maps to hover, the same as an open
        // popup.
        frame = (popupOpen || state_ != 0) ? 1 : 0;
        images_.DrawFile(p, rect_, frame == 1 ? SkinImages::kHover : SkinImages::kNormal);
    }
    // Any frame but 0 takes the hover colour, so the pressed frame is white too.
    DrawCaption(p, caption, frame == 0 ? kCaptionNormal : kCaptionHover, textFormat_);
}

bool CComboButton::OnMouseMove(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const bool changed = ButtonMove(x, y);
    if (Inside(x, y)) {
        entered_ = true;
        // At most five kEntered reports per entry. Nine moves inside send five, and later moves
        // send none until the pointer has left.
        if (hoverSent_ < kHoverReports) {
            ++hoverSent_;
            Notify(messageNumber_, id_, ev::kEntered);
        }
    } else if (entered_) {
        // Only the first move outside after an entry counts. Clearing `entered_` keeps later moves
        // outside silent, and resetting the counter lets the next entry report afresh.
        entered_ = false;
        hoverSent_ = 0;
        // With the popup open, leaving is not reported, though the entry is still ended.
        if (!popupOpen)
            Notify(messageNumber_, id_, ev::kLeft);
    }
    return changed;
}

bool CComboButton::OnKey(int qtKey, Qt::KeyboardModifiers) {
    // Modifiers are ignored, so Alt+Down opens the popup too. Any other key is refused without
    // activating.
    return qtKey == Qt::Key_Down && Activate();
}

bool CComboButton::OnLButtonDown(unsigned, int x, int y) {
    // Locked: the button still takes the pressed state but sends no kPressed.
    return ButtonDown(x, y, !locked);
}

bool CComboButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    // The release's state change still counts for repainting when a locked click is swallowed.
    if (clicked && !locked)
        Notify(messageNumber_, id_, ev::kClicked);
    return changed;
}

}  // namespace vantor
