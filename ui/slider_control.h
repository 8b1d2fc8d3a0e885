// CSliderControl: a horizontal slider with a fixed number of stops; the
// thumb is dragged or a click jumps to the nearest stop. The track is part
// of the dialog's background.
#pragma once

#include <vector>

#include "ui/control_base.h"

namespace vantor {

// Stops spread evenly from first to last (integer division); an empty list
// for a count below 1.
std::vector<int> SpreadStops(int count, int first, int last);
// Index of the stop nearest to v: past each midpoint (integer) the higher.
int NearestStop(const std::vector<int>& stops, int v);
// The stop a key moves a slider of `count` stops to from `position`:
// Left/Down one lower, Right/Up one higher, Home the first, End the last,
// held to the ends; -1 for any other key.
int StopForKey(int qtKey, int position, int count);

class CSliderControl : public CControlBase {
public:
    CSliderControl(CDlgBase* owner, int id, const Rect& rect, int count, int leftMargin,
                   int rightMargin, const QString& text, bool visible = true, bool shown = true,
                   bool disabled = false);

    void SetPos(int index);
    int GetPos() const { return position_; }
    bool LoadThumb(const QString& path);
    const std::vector<int>& Stops() const { return stops_; }
    int NearestStop(int x) const { return vantor::NearestStop(stops_, x); }
    Rect ThumbRect() const { return thumbRect_; }
    // True between a press on the thumb and the release.
    bool IsDragging() const { return dragging_; }
    // One drag step at pointer x: x is held to the slider's ends, the
    // position becomes the nearest stop and the dialog hears event 3. Does
    // nothing unless the thumb is being dragged.
    bool DragTo(int x);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    // Dragging goes on when the pointer leaves the slider.
    bool OnPressedMoveOutside(unsigned, int x, int) override { return DragTo(x); }
    // A click only moves the thumb to the pointer: nothing to activate.
    bool Activate() override { return false; }
    // Left/Down and Right/Up one stop, Home and End the ends: a click on
    // the track at that stop.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;

private:
    int count_;
    int marginLeft_;
    int marginRight_;
    std::vector<int> stops_;
    int position_ = 0;
    Rect thumbRect_;
    bool dragging_ = false;
    int dragX_ = 0;
};

}  // namespace vantor
