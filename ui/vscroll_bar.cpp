/*
 * A vertical scroll bar control that lays out two arrow strips, a track between them and a thumb
 * sized from pos, page and range, then paints them and turns mouse input into owner notifications.
 * Layout places the arrows and track from the frame size, and LayoutThumb places the thumb inside
 * the track. A press sets state_ to 2, which freezes the hover flags until release. During a drag
 * the painted thumb follows dragRect_ and pos_, and release snaps it back to the rect computed
 * from pos_.
 */
#include "ui/vscroll_bar.h"

#include <QPainter>
#include <algorithm>

namespace vantor {

CVScrollBar::CVScrollBar(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                         bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true) {
    // fw_ and fh_ are still 0 here, so the track fills the whole rect until LoadArrows runs.
    Layout();
}

bool CVScrollBar::LoadArrows() {
    const bool up = images_.LoadStrip(ui().resources, 188, 3, scale());
    const bool down = down_.LoadStrip(ui().resources, 187, 3, scale());
    // The frame size comes from whichever strip loaded; if neither loaded the arrows take no room.
    const QSize f = up ? images_.FrameSize() : (down ? down_.FrameSize() : QSize());
    fw_ = f.width();
    fh_ = f.height();
    Layout();
    return up && down;
}

void CVScrollBar::ReleaseImages() {
    images_.Release();
    down_.Release();
}

void CVScrollBar::Layout() {
    const Rect& r = rect_;
    upRect_ = {r.left, r.top, r.right, r.top + fh_ - 1};
    downRect_ = {r.left, r.bottom - fh_ + 1, r.right, r.bottom};
    trackRect_ = {r.left, r.top + fh_ * scale(), r.right, r.bottom - fh_ * scale()};
    thumbRect_ = trackRect_;
    LayoutThumb();
}

void CVScrollBar::LayoutThumb() {
    thumbRect_ = trackRect_;
    // A zero range would divide by zero, so the thumb fills the track.
    if (range_ == 0)
        return;
    const int top = trackRect_.top;
    const int bottom = trackRect_.bottom;
    const int len = bottom - top + 1;
    // Example: track 20..119 (len 100), pos 25, page 10, range 100 gives a thumb at 45..54.
    const int thumbTop = top + static_cast<int>(double(pos_) / range_ * len + 0.5);
    // A page larger than the range is clamped so the thumb never outgrows the track.
    const int thumbLen = std::min(len, static_cast<int>(double(page_) / range_ * len + 0.5));
    thumbRect_.top = thumbTop;
    thumbRect_.bottom = std::min(bottom, thumbTop + thumbLen - 1);
}

void CVScrollBar::SetScrollInfo(int pos, int page, int range) {
    pos_ = pos;
    page_ = page;
    range_ = range;
    LayoutThumb();
    // The values are stored without checks; only the thumb is recomputed.
    Invalidate();
}

void CVScrollBar::Draw(QPainter& p, const Rect&) {
    const int s = scale();
    p.fillRect(rect_.toQRect(), ToQColor(kTrack));
    images_.DrawFrame(p, {rect_.left, rect_.top, rect_.left + fw_ * s, rect_.top + fh_ * s},
                      upHot_ ? 1 : 0);
    const int downY = rect_.bottom - fh_ * s + s;
    down_.DrawFrame(p, {rect_.left, downY, rect_.left + fw_ * s, downY + fh_ * s},
                    downHot_ ? 1 : 0);
    // While dragging, the thumb follows the pointer, not the position.
    const Rect t = dragging_ ? dragRect_ : thumbRect_;
    p.fillRect(t.toQRect(), ToQColor(thumbHot_ ? kHotBorder : kBorder));
    p.fillRect(t.shrunk(s, s, s, 0).toQRect(), ToQColor(thumbHot_ ? kHotBody : kBody));
}

bool CVScrollBar::OnMouseMove(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const int oldState = state_;
    const bool oldUp = upHot_, oldDown = downHot_, oldThumb = thumbHot_;
    // While the button is held (state 2), the hover flags stay as they were at the press.
    if (state_ != 2) {
        if (Inside(x, y)) {
            state_ = 1;
            upHot_ = upRect_.contains(x, y);
            downHot_ = downRect_.contains(x, y);
            thumbHot_ = thumbRect_.contains(x, y);
        } else {
            state_ = 0;
            upHot_ = downHot_ = thumbHot_ = false;
        }
    }
    if (state_ == 0)
        dragging_ = false;
    if (dragging_) {
        const int h = dragRect_.height();
        // The clamp keeps the whole dragged thumb inside the track.
        const int top = std::clamp(y - grabOffset_, trackRect_.top,
                                   std::max(trackRect_.top, trackRect_.bottom - h));
        dragRect_ = {dragRect_.left, top, dragRect_.right, top + h};
        const int len = trackRect_.bottom - trackRect_.top + 1;
        // The position is truncated: len 100, range 100 and an offset of 30 give pos 30.
        const int pos = static_cast<int>(double(top - trackRect_.top) * range_ / len);
        if (pos != pos_) {
            pos_ = pos;
            Notify(static_cast<unsigned>(id_), 0, ev::kDragged);
        }
        Invalidate();
    }
    // True only when a hover look changed; the drag itself invalidates.
    return state_ != oldState || upHot_ != oldUp || downHot_ != oldDown || thumbHot_ != oldThumb;
}

bool CVScrollBar::OnLButtonDown(unsigned, int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    state_ = 2;
    int part = 0;
    if (upRect_.contains(x, y)) {
        part = 6;
    } else if (downRect_.contains(x, y)) {
        part = 7;
    } else if (thumbRect_.contains(x, y)) {
        part = 0;
        dragging_ = true;
        // The offset keeps the grabbed point under the pointer while dragging.
        grabOffset_ = y - thumbRect_.top;
        dragRect_ = thumbRect_;
    } else {
        // A press on the track reports 8 above the thumb and 9 below it.
        part = y < thumbRect_.top ? 8 : 9;
    }
    Notify(static_cast<unsigned>(id_), part, ev::kPressed);
    return true;
}

bool CVScrollBar::OnLButtonUp(unsigned, int x, int y) {
    if (disabled_)
        return false;
    if (Inside(x, y)) {
        state_ = 1;
        dragging_ = false;
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    } else if (dragging_) {
        state_ = 0;
        thumbHot_ = false;
        dragging_ = false;
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    } else {
        state_ = 0;
    }
    // This snaps the thumb to the position the drag produced.
    LayoutThumb();
    return true;
}

}  // namespace vantor
