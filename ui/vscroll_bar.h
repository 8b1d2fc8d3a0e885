// CVScrollBar: a vertical scroll bar with arrow strips (PNG resources 188 up,
// 187 down), a track and a thumb sized from pos, page and range. A press
// reports the part: 6 up arrow, 7 down arrow, 0 thumb, 8 above, 9 below.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CVScrollBar : public CControlBase {
public:
    static constexpr Colour kTrack = makeColour(16, 16, 16);
    static constexpr Colour kHotBorder = makeColour(53, 160, 222);
    static constexpr Colour kHotBody = makeColour(31, 31, 31);
    static constexpr Colour kBorder = makeColour(31, 31, 31);
    static constexpr Colour kBody = makeColour(50, 50, 50);

    CVScrollBar(CDlgBase* owner, int id, const Rect& rect, const QString& text, bool visible = true,
                bool shown = true, bool disabled = false);

    // Loads the arrow strips and lays the bar out; without them the arrows
    // take no room.
    bool LoadArrows();
    void SetScrollInfo(int pos, int page, int range);
    int Pos() const { return pos_; }
    int Range() const { return range_; }
    Rect ThumbRect() const { return thumbRect_; }
    Rect TrackRect() const { return trackRect_; }

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    void ReleaseImages() override;

protected:
    // The list beside it scrolls with the keys; the bar is no Tab stop.
    bool IsKeyboardStop() const override { return false; }

private:
    void Layout();
    void LayoutThumb();

    SkinImages down_;
    int fw_ = 0, fh_ = 0;
    Rect upRect_, downRect_, trackRect_, thumbRect_, dragRect_;
    bool upHot_ = false, downHot_ = false, thumbHot_ = false;
    bool dragging_ = false;
    int grabOffset_ = 0;
    int pos_ = 0, page_ = 1, range_ = 1;
};

}  // namespace vantor
