#include "ui/focus_mark.h"

#include <QPainter>

namespace vantor {

Rect FocusMarkArea(const Rect& rect, int) {
    return rect;
}

void PaintFocusMark(QPainter& p, const Rect& rect, int scale) {
    const int w = scale < 1 ? 1 : scale;
    const QRect r = rect.toQRect();
    if (r.width() < 4 * w || r.height() < 4 * w)
        return;
    p.save();
    p.setPen(Qt::NoPen);
    const auto frame = [&](const QRect& box, Colour colour) {
        const QColor c = ToQColor(colour);
        p.fillRect(QRect(box.left(), box.top(), box.width(), w), c);
        p.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), c);
        p.fillRect(QRect(box.left(), box.top(), w, box.height()), c);
        p.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), c);
    };
    frame(r, kFocusMarkColour);
    frame(r.adjusted(w, w, -w, -w), kFocusMarkInner);
    p.restore();
}

}  // namespace vantor
