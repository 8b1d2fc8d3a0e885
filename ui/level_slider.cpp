/*
 * A vertical level bar with `count` levels, filled from the bottom up to `level`. A pointer press
 * or drag sets the level through LevelAt and sends pressed and dragged notifications. Keys go
 * through YOfLevel and ClickAt, so a key step produces the same notifications a pointer click at
 * that height would. CDPIValueShowControl clears `draggable_`, which sends presses to the plain
 * button handling and lets Activate click the centre.
 */
#include "ui/level_slider.h"

#include <algorithm>

#include "ui/slider_control.h"

namespace vantor {

CVerticalSliderControl::CVerticalSliderControl(CDlgBase* owner, int id, const Rect& rect, int count,
                                               int topMargin, int bottomMargin, const QString& text,
                                               bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true),
      count_(count),
      topMargin_(topMargin),
      bottomMargin_(bottomMargin) {
    // The stops depend on the rectangle and the margins, so they are computed here and again
    // whenever the count changes.
    SetCount(count);
}

void CVerticalSliderControl::SetCount(int n) {
    count_ = n;
    stops_ = SpreadStops(n, rect_.top + topMargin_, rect_.bottom - bottomMargin_);
}

int CVerticalSliderControl::LevelAt(int y) const {
    const int span = rect_.bottom - rect_.top;
    if (span <= 0 || count_ < 1)
        return 0;
    // The bottom pixel row is y = bottom - 1, so one is taken off unless y is exactly the bottom
    // edge. For span 200 and count 8, y 209 gives level 0, y 10 gives 199 * 8 / 200 = 7, and y 160
    // gives 1.
    const int fromBottom = rect_.bottom - y - (y != rect_.bottom ? 1 : 0);
    // The clamp keeps heights above or below the bar inside 0..count - 1.
    return std::clamp(fromBottom * count_ / span, 0, count_ - 1);
}

void CVerticalSliderControl::Draw(QPainter& p, const Rect&) {
    const int s = scale();
    const QSize src =
        images_.File(kBackground).isNull() ? images_.Size(kFill) : images_.Size(kBackground);
    const int w = src.width();
    const int h = src.height();
    images_.DrawFile(p, {rect_.left, rect_.top, rect_.left + w * s, rect_.top + h * s},
                     kBackground);
    if (count_ < 1)
        return;
    // Fill height in pixels: span * (level + 1) / count, so level 0 of 8 over 200 gives 25.
    const int d = (rect_.bottom - rect_.top) * (level + 1) / count_;
    int fillTop = rect_.bottom - d;
    // At scale 2 an odd height such as 25 grows to 26, which is 13 whole source rows.
    if (s > 1 && (d % 2) != 0)
        fillTop -= 1;
    // The bottom `partH` rows of the fill image are drawn scaled into the filled height, so the
    // image is cut from the top rather than squeezed.
    const int srcY = static_cast<int>(h - double(rect_.bottom - fillTop) / s);
    const int partH = h - srcY;
    if (partH <= 0)
        return;
    images_.DrawPart(p, QRect(rect_.left, fillTop, w * s, partH * s), kFill,
                     QRect(0, srcY, w, partH));
}

bool CVerticalSliderControl::OnMouseMove(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const bool changed = ButtonMove(x, y);
    // Once the button state falls back to 0, a drag ends without a button release.
    if (state_ == 0)
        dragging_ = false;
    if (dragging_ && (state_ == 1 || state_ == 2)) {
        // The pointer is clamped to the bar, so a drag past either end holds level 0 or count - 1.
        // The new level travels in the kDragged notification.
        level = LevelAt(std::clamp(y, rect_.top, rect_.bottom));
        Invalidate();
        Notify(static_cast<unsigned>(id_), level, ev::kDragged);
        return true;
    }
    return changed;
}

int CVerticalSliderControl::YOfLevel(int wanted) const {
    const int span = rect_.bottom - rect_.top;
    if (span <= 0 || count_ < 1)
        return rect_.top;
    // The middle of the band of heights LevelAt maps to `wanted`.
    const int low = wanted * span / count_;
    const int high = (wanted + 1) * span / count_;
    return std::clamp(rect_.bottom - 1 - (low + high) / 2, rect_.top, rect_.bottom - 1);
}

bool CVerticalSliderControl::Activate() {
    return draggable_ ? false : ClickCentre();
}

bool CVerticalSliderControl::OnKey(int qtKey, Qt::KeyboardModifiers) {
    if (disabled_ || !draggable_ || count_ < 1)
        return false;
    // StopForKey gives a negative value for keys that are not steps, and those keys go back
    // unhandled.
    const int next = StopForKey(qtKey, level, count_);
    if (next < 0)
        return false;
    // At an end the key is still taken, but nothing is sent because the level does not change.
    if (next != level)
        ClickAt((rect_.left + rect_.right) / 2, YOfLevel(next));
    return true;
}

bool CVerticalSliderControl::OnLButtonDown(unsigned, int x, int y) {
    // A display bar falls back to ordinary button handling; a draggable bar ignores presses while
    // disabled or outside.
    if (disabled_ || !Inside(x, y) || !draggable_)
        return draggable_ ? false : ButtonDown(x, y);
    // State 2 is the pressed look, and `dragging_` lets the following moves update the level.
    state_ = 2;
    dragging_ = true;
    level = LevelAt(y);
    Notify(static_cast<unsigned>(id_), 0, ev::kPressed);
    return true;
}

bool CVerticalSliderControl::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    // Any release ends the drag. kClicked is sent only when ButtonUp reports a completed click.
    dragging_ = false;
    if (clicked)
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    return changed;
}

CDPIValueShowControl::CDPIValueShowControl(CDlgBase* owner, int id, const Rect& rect, int count,
                                           int topMargin, int bottomMargin, const QString& text,
                                           bool visible, bool shown, bool disabled)
    : CVerticalSliderControl(owner, id, rect, count, topMargin, bottomMargin, text, visible, shown,
                             disabled) {
    // The only difference from the draggable bar: presses, moves and keys take the button paths,
    // and Activate clicks.
    draggable_ = false;
}

}  // namespace vantor
