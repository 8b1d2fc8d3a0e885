// The application icon: the mouse outline in the accent on a dark tile.
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

#include "tools/skingen/mouse_shape.h"
#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

void PaintAppIcon(QPainter& p, const SkinArgs& a) {
    // The same picture serves from 16 to 512 pixels; at menu sizes the
    // strokes are held to a visible width instead of fading below a pixel.
    const qreal pixelsPerUnit = p.deviceTransform().m11();
    const auto stroke = [pixelsPerUnit](qreal units, qreal minPixels) {
        return std::max(units, minPixels / pixelsPerUnit);
    };
    const QRectF tile(4, 4, a.w - 8, a.h - 8);
    RaisedPanel(p, tile, QColor(44, 44, 50), theme::kBase0, QColor(70, 70, 78), 26);

    // Mouse outline scaled into the tile.
    QTransform t;
    t.translate(a.w / 2, a.h / 2);
    t.scale(0.22, 0.22);
    t.translate(-107.5, -200);
    const QPainterPath body = t.map(MouseBodyPath());
    Glow(p, QPointF(a.w / 2, a.h / 2), 52, QColor(53, 160, 222, 70));
    p.save();
    p.setPen(QPen(theme::kAccent, stroke(5, 1.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(20, 20, 24));
    p.drawPath(body);
    // Button seam and wheel.
    p.setPen(QPen(theme::kAccent, stroke(4, 1.2), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(t.map(QPointF(107.5, 20)), t.map(QPointF(107.5, 60)));
    p.drawLine(t.map(QPointF(107.5, 118)), t.map(QPointF(107.5, 150)));
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccentLight);
    p.drawRoundedRect(QRectF(t.map(QPointF(98, 62)), t.map(QPointF(117, 112))), 3, 3);
    p.restore();
}

}  // namespace vantor::skingen
