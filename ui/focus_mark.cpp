/*
 * Works out where the dashed focus mark runs around a control's rectangle and paints it.
 * FocusMarkLine chooses the line's rectangle from the control's size. FocusMarkBounds joins that
 * rectangle with the control's own to get the area to repaint. PaintFocusMark lays alternating
 * dashes along the rectangle that FocusMarkLine returns.
 */
#include "ui/focus_mark.h"

#include <QPainter>
#include <algorithm>

namespace vantor {

Rect FocusMarkLine(const Rect& rect, int scale) {
    // A scale below 1 is clamped, so the line is at least one pixel wide.
    const int w = std::max(1, scale);
    // Small means under 16 units in both directions. At scale 2, a 20x20 rectangle is below 32
    // both ways, so the line sits 4 pixels outside it on every side.
    if (rect.width() < kSmallControlUnits * w && rect.height() < kSmallControlUnits * w)
        return rect.shrunk(-2 * w, -2 * w, -2 * w, -2 * w);
    // The line needs room for itself on both sides and a gap between.
    if (rect.width() < 8 * w || rect.height() < 8 * w)
        return rect;
    // A large enough control keeps the line one width inside its edge. For example, 100x30 at
    // scale 1 becomes 98x28.
    return rect.shrunk(w, w, w, w);
}

Rect FocusMarkBounds(const Rect& rect, int scale) {
    const Rect line = FocusMarkLine(rect, scale);
    // For a small control the line's rectangle is the larger one; otherwise the result is the
    // control's own rectangle.
    return {std::min(rect.left, line.left), std::min(rect.top, line.top),
            std::max(rect.right, line.right), std::max(rect.bottom, line.bottom)};
}

void PaintFocusMark(QPainter& p, const Rect& rect, int scale) {
    const int w = std::max(1, scale);
    const Rect line = FocusMarkLine(rect, scale);
    // Below three widths there is no room for two opposite edges plus a gap, so nothing is drawn.
    if (line.width() < 3 * w || line.height() < 3 * w)
        return;
    const int dash = kFocusMarkDashUnits * w;
    const QColor colours[2] = {ToQColor(kFocusMarkColour), ToQColor(kFocusMarkDash)};
    p.save();
    // Each edge from its start, accent first: the corners are accent.
    const auto edge = [&](int x, int y, int length, bool across) {
        // Dashes alternate colour by their index n, and the last run is cut to what remains. For
        // example, length 9 with dash 4 gives runs of 4, 4 and 1: accent, white, accent.
        for (int at = 0, n = 0; at < length; at += dash, ++n) {
            const int run = std::min(dash, length - at);
            const QRect piece = across ? QRect(x + at, y, run, w) : QRect(x, y + at, w, run);
            p.fillRect(piece, colours[n % 2]);
        }
    };
    edge(line.left, line.top, line.width(), true);
    // The bottom and right edges start w before the far side, so their outer edge lies on the line
    // rectangle's edge.
    edge(line.left, line.bottom - w, line.width(), true);
    edge(line.left, line.top, line.height(), false);
    edge(line.right - w, line.top, line.height(), false);
    p.restore();
}

}  // namespace vantor
