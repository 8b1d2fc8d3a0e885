/*
 * Builds the sleep-time dial's triangular hit regions and turns a left-button release into a
 * minute value. The constructor scales the layout points and makes each wedge share one apex.
 * WedgeAt checks regions 2 to 9 in order, and OnLButtonUp sets selectedMinutes to the region
 * number plus one. Pictures are stored and drawn by minutes minus 3.
 */
#include "ui/power_manage_button.h"

namespace vantor {
namespace {

// Outer points of regions 2-9 in layout units from the control's corner.
constexpr int kOuter[8][4] = {{3, 71, 7, 51},     {7, 51, 17, 32},   {17, 32, 40, 13},
                              {40, 13, 70, 5},    {70, 5, 100, 14},  {100, 14, 121, 31},
                              {121, 31, 131, 51}, {131, 51, 134, 71}};

// This is the z part of (a−o)×(b−o), and its sign tells which side of the line o→a point b lies
// on. The 64-bit casts keep the product of two int differences from overflowing.
std::int64_t Cross(QPoint o, QPoint a, QPoint b) {
    return static_cast<std::int64_t>(a.x() - o.x()) * (b.y() - o.y()) -
           static_cast<std::int64_t>(a.y() - o.y()) * (b.x() - o.x());
}

}  // namespace

bool TriangleContains(const CPowerManageButton::Triangle& t, QPoint p) {
    const std::int64_t d1 = Cross(t.a, t.b, p);
    const std::int64_t d2 = Cross(t.b, t.c, p);
    const std::int64_t d3 = Cross(t.c, t.a, p);
    // The point is inside when no two signs disagree, so either winding order of a, b and c works.
    // A zero (on an edge) counts as inside.
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

CPowerManageButton::CPowerManageButton(CDlgBase* owner, int, const Rect& rect, const QString& text,
                                       bool visible, bool shown, bool disabled)
    : CControlBase(owner, kId, rect, text, visible, shown, disabled, true) {
    const int s = scale();
    // The lambda maps layout units to pixels. For example, with scale 2 and rect.left 100, at(70,
    // 71).x() is 240.
    auto at = [&](int x, int y) { return QPoint(rect.left + s * x, rect.top + s * y); };
    const QPoint apex = at(70, 71);
    // Regions 0 and 1 are placeholders and never tested.
    regions_[0] = {apex, QPoint(0, 0), QPoint(0, 0)};
    regions_[1] = {apex, QPoint(1, 1), QPoint(1, 1)};
    for (int i = 0; i < 8; ++i)
        regions_[static_cast<std::size_t>(i + 2)] = {apex, at(kOuter[i][0], kOuter[i][1]),
                                                     at(kOuter[i][2], kOuter[i][3])};
}

bool CPowerManageButton::LoadMinuteImage(int minutes, const QString& path) {
    // Minutes 3 to 10 use image slots 0 to 7, so 10 minutes goes to slot 7. Any other value
    // returns false without loading anything.
    return minutes >= 3 && minutes <= 10 && LoadImage(minutes - 3, path);
}

void CPowerManageButton::Draw(QPainter& p, const Rect&) {
    // Because selectedMinutes is public, values outside 3-10 are possible, and then nothing is
    // drawn.
    if (selectedMinutes >= 3 && selectedMinutes <= 10)
        images_.DrawFile(p, rect_, selectedMinutes - 3);
}

int CPowerManageButton::WedgeAt(int x, int y) const {
    for (int i = 2; i <= 9; ++i)
        if (TriangleContains(regions_[static_cast<std::size_t>(i)], QPoint(x, y)))
            return i;
    return -1;
}

bool CPowerManageButton::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}
bool CPowerManageButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CPowerManageButton::OnLButtonUp(unsigned, int x, int y) {
    if (disabled_)
        return false;
    const int old = state_;
    // The return value is true only when state_ actually changed.
    if (!Inside(x, y)) {
        state_ = 0;
        return state_ != old;
    }
    const int wedge = WedgeAt(x, y);
    if (wedge < 0) {
        // Between the wedges nothing is chosen, but the button must not stay
        // pressed: it shows hover like any button under the pointer.
        state_ = 1;
        return state_ != old;
    }
    // Region 2 gives 3 minutes and region 9 gives 10.
    selectedMinutes = wedge + 1;
    state_ = 1;
    // The notification always uses kId, since the constructor ignores its id argument.
    Notify(kId, 0, ev::kClicked);
    return true;
}

}  // namespace vantor
