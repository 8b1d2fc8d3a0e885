// CPowerManageButton: the sleep-time dial (always identifier 3500). Eight
// wedges around one apex stand for 3 to 10 minutes; a release on a wedge
// selects its minutes. One picture per minute value.
#pragma once

#include <array>

#include "ui/control_base.h"

namespace vantor {

class CPowerManageButton : public CControlBase {
public:
    static constexpr int kId = 3500;
    struct Triangle {
        QPoint a, b, c;
    };

    CPowerManageButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                       bool visible = true, bool shown = true, bool disabled = false);

    // The picture for minutes 3-10.
    bool LoadMinuteImage(int minutes, const QString& path);
    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

    // Region 2-9 that holds the point first in testing order, or -1.
    int WedgeAt(int x, int y) const;
    const Triangle& Region(int i) const { return regions_[static_cast<std::size_t>(i)]; }

    int selectedMinutes = 6;

private:
    std::array<Triangle, 10> regions_{};
};

// True when p lies inside triangle t or on its edges.
bool TriangleContains(const CPowerManageButton::Triangle& t, QPoint p);

}  // namespace vantor
