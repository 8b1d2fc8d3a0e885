/*
 * Two colour swatch controls. CColorSelectButton paints only a filled rectangle in `colour` and
 * reports clicks through the shared button state machine. CColorSelectCheckButton paints its
 * picture, chosen by `selected`, then fills a swatch inset by 3 units. It reports double clicks
 * instead of clicks, and it recomputes the swatch from the control's rectangle at each draw.
 */
#include "ui/color_buttons.h"

#include <QPainter>

namespace vantor {

CColorSelectButton::CColorSelectButton(CDlgBase* owner, int id, const Rect& rect,
                                       const QString& text, const Rect& swatch, bool visible,
                                       bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true), swatch(swatch) {}

void CColorSelectButton::Draw(QPainter& p, const Rect&) {
    // No picture is drawn: just the swatch, which may be any rectangle given at construction, not
    // necessarily the control's own.
    p.fillRect(swatch.toQRect(), ToQColor(colour));
}

bool CColorSelectButton::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}
bool CColorSelectButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CColorSelectButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked)
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    return changed;
}

CColorSelectCheckButton::CColorSelectCheckButton(CDlgBase* owner, int id, const Rect& rect,
                                                 const QString& text, bool visible, bool shown,
                                                 bool disabled)
    : CColorSelectButton(owner, id, rect, text, rect, visible, shown, disabled) {}

void CColorSelectCheckButton::Draw(QPainter& p, const Rect&) {
    const int look = selected ? 1 : 0;
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, look);
    else
        images_.DrawFile(p, rect_, look);
    // The inset follows the scale: 3 pixels at scale 1, 6 at scale 2. For a rectangle from 10 to
    // 40, the swatch starts at 13 at scale 1.
    const int inset = 3 * scale();
    swatch = rect_.shrunk(inset, inset, inset, inset);
    p.fillRect(swatch.toQRect(), ToQColor(colour));
}

// A double click does not go through ButtonDown, so no press is notified. Inside, it takes the
// hover state and sends kDoubleClicked; outside, it returns to rest. The return value only says
// whether the state changed.
bool CColorSelectCheckButton::OnLButtonDblClk(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const int old = state_;
    if (Inside(x, y)) {
        state_ = 1;
        Notify(static_cast<unsigned>(id_), 0, ev::kDoubleClicked);
    } else {
        state_ = 0;
    }
    return state_ != old;
}

}  // namespace vantor
