/*
 * Lays out and runs a stepped horizontal slider. The free helpers compute the stop positions and
 * map an x to its nearest stop and a key to a target stop. CSliderControl frames the thumb from
 * marginLeft_ before the current stop to marginRight_ after it. A press on the thumb starts a drag
 * that DragTo follows through dragX_ and reports as kDragged; the release snaps to the nearest
 * stop through SetPos and reports kClicked.
 */
#include "ui/slider_control.h"

#include <algorithm>

namespace vantor {

std::vector<int> SpreadStops(int count, int first, int last) {
    std::vector<int> stops;
    if (count < 1)
        return stops;
    stops.resize(static_cast<std::size_t>(count));
    stops[0] = first;
    if (count > 1) {
        // With count 4 from 0 to 10 this gives 0, 3, 6, 10; the last stop is set exactly rather
        // than computed.
        for (int i = 1; i < count - 1; ++i)
            stops[static_cast<std::size_t>(i)] = first + i * (last - first) / (count - 1);
        stops[static_cast<std::size_t>(count - 1)] = last;
    }
    return stops;
}

int NearestStop(const std::vector<int>& stops, int v) {
    int i = 0;
    const int n = static_cast<int>(stops.size());
    // Ties go to the higher stop: with stops 0 and 3 the midpoint is 1, so v 1 gives index 1. An
    // empty list gives 0.
    while (i + 1 < n &&
           v >= (stops[static_cast<std::size_t>(i)] + stops[static_cast<std::size_t>(i + 1)]) / 2)
        ++i;
    return i;
}

int StopForKey(int qtKey, int position, int count) {
    int next = position;
    switch (qtKey) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            next = position - 1;
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            next = position + 1;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count - 1;
            break;
        default:
            return -1;
    }
    // The upper bound is kept at 0 or more, so a count of 0 still clamps, to 0.
    return std::clamp(next, 0, std::max(0, count - 1));
}

CSliderControl::CSliderControl(CDlgBase* owner, int id, const Rect& rect, int count, int leftMargin,
                               int rightMargin, const QString& text, bool visible, bool shown,
                               bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true),
      count_(count),
      marginLeft_(leftMargin),
      marginRight_(rightMargin),
      stops_(SpreadStops(count, rect.left + leftMargin, rect.right - rightMargin)) {
    // Stops run from rect.left + leftMargin to rect.right - rightMargin, so the thumb at the first
    // stop starts at rect.left and the thumb at the last stop ends at rect.right.
    SetPos(0);
}

void CSliderControl::SetPos(int index) {
    if (stops_.empty()) {
        position_ = 0;
        thumbRect_ = rect_;
        return;
    }
    position_ = std::clamp(index, 0, count_ - 1);
    const int stop = stops_[static_cast<std::size_t>(position_)];
    thumbRect_ = {stop - marginLeft_, rect_.top, stop + marginRight_, rect_.bottom};
}

bool CSliderControl::LoadThumb(const QString& path) {
    return LoadImage(SkinImages::kNormal, path);
}

void CSliderControl::Draw(QPainter& p, const Rect&) {
    const QSize src = images_.Size(SkinImages::kNormal);
    const int w = src.width() * scale();
    const int h = src.height() * scale();
    int x = 0;
    // The max keeps the clamp range valid when the thumb is wider than the slider; the thumb is
    // then drawn at rect_.left.
    if (dragging_)
        x = std::clamp(dragX_, rect_.left, std::max(rect_.left, rect_.right - w));
    else
        x = thumbRect_.left;
    images_.DrawFile(p, {x, rect_.top, x + w, rect_.top + h}, SkinImages::kNormal);
}

bool CSliderControl::OnMouseMove(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const bool changed = ButtonMove(x, y);
    if (state_ == 0)
        dragging_ = false;
    if (DragTo(x))
        return true;
    return changed;
}

bool CSliderControl::DragTo(int x) {
    if (disabled_ || !dragging_ || (state_ != 1 && state_ != 2))
        return false;
    const int cx = std::clamp(x, rect_.left, rect_.right);
    // Subtracting marginLeft_ puts the thumb's left edge where thumbRect_ would put it for a stop
    // at cx; thumbRect_ itself is only updated when the release calls SetPos.
    dragX_ = cx - marginLeft_;
    position_ = NearestStop(cx);
    Invalidate();
    Notify(static_cast<unsigned>(id_), position_, ev::kDragged);
    return true;
}

bool CSliderControl::OnKey(int qtKey, Qt::KeyboardModifiers) {
    if (disabled_ || stops_.empty())
        return false;
    const int next = StopForKey(qtKey, position_, count_);
    if (next < 0)
        return false;
    // At an end the key still counts as handled, and no click is made.
    if (next != position_)
        ClickAt(stops_[static_cast<std::size_t>(next)], (rect_.top + rect_.bottom) / 2);
    return true;
}

bool CSliderControl::OnLButtonDown(unsigned, int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    state_ = 2;
    // A press off the thumb starts no drag; the release then jumps to the nearest stop.
    if (thumbRect_.contains(x, y))
        dragging_ = true;
    dragX_ = x - marginLeft_;
    Notify(static_cast<unsigned>(id_), 0, ev::kPressed);
    return true;
}

bool CSliderControl::OnLButtonUp(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const bool endsDrag = dragging_;
    dragging_ = false;
    // The release that ends a drag of the thumb ends it wherever the
    // pointer is: the dialog hears the click that carries the value, as
    // for a release on the track.
    if (Inside(x, y) || endsDrag) {
        state_ = Inside(x, y) ? 1 : 0;
        const int cx = std::clamp(x, rect_.left, rect_.right);
        dragX_ = cx - marginLeft_;
        SetPos(NearestStop(cx));
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    } else {
        state_ = 0;
        // The thumb comes back from where the press left it to its stop.
        SetPos(position_);
    }
    return true;
}

}  // namespace vantor
