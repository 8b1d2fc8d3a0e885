// The sleep-time dial: eight wedges from 3 to 10 minutes around the apex
// (70, 71). The wedge boundaries run through the same outer points the dial
// control hit-tests, so a lit wedge is exactly where a click selects it.
#include <QLineF>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

const QPointF kApex(70, 71);
const std::array<QPointF, 9> kOuter = {QPointF(3, 71),   QPointF(7, 51),   QPointF(17, 32),
                                       QPointF(40, 13),  QPointF(70, 5),   QPointF(100, 14),
                                       QPointF(121, 31), QPointF(131, 51), QPointF(134, 71)};

// Angle of the ray from the apex through an outer point, in Qt's degrees
// (counter-clockwise from three o'clock).
qreal RayAngle(QPointF outer) {
    return QLineF(kApex, outer).angle();
}

QPainterPath Wedge(qreal fromDeg, qreal toDeg, qreal inner, qreal outer) {
    QPainterPath path;
    const QRectF o(kApex.x() - outer, kApex.y() - outer, 2 * outer, 2 * outer);
    const QRectF i(kApex.x() - inner, kApex.y() - inner, 2 * inner, 2 * inner);
    path.arcMoveTo(o, fromDeg);
    path.arcTo(o, fromDeg, toDeg - fromDeg);
    path.arcTo(i, toDeg, fromDeg - toDeg);
    path.closeSubpath();
    return path;
}

}  // namespace

void PaintSleepDial(QPainter& p, const SkinArgs& a) {
    const int minutes = a.text.toInt();
    const int selected = minutes - 3;  // wedge index 0-7
    const qreal gap = 1.2;

    p.save();
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 8; ++k) {
        // Wedge k runs clockwise from outer point k to outer point k + 1.
        const qreal from = RayAngle(kOuter[static_cast<std::size_t>(k + 1)]) + gap;
        const qreal to = RayAngle(kOuter[static_cast<std::size_t>(k)]) - gap;
        QColor c(48, 48, 54);
        if (k < selected)
            c = theme::kAccentDark;
        else if (k == selected)
            c = theme::kAccentLight;
        p.setBrush(c);
        p.drawPath(Wedge(from, to, 46, 62));
    }
    p.restore();

    // A thin inner ring and the end figures.
    p.save();
    p.setPen(QPen(theme::kEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kApex.x() - 41, kApex.y() - 41, 82, 82), 0, 180 * 16);
    p.restore();
    CentredText(p, QRectF(7, 73, 20, 11), QStringLiteral("3"), 9, QFont::Normal, theme::kGlyph);
    CentredText(p, QRectF(113, 73, 20, 11), QStringLiteral("10"), 9, QFont::Normal, theme::kGlyph);

    // The selected time in the middle.
    CentredText(p, QRectF(40, 36, 60, 28), a.text, 24, QFont::Bold, theme::kGlyphHot);
    CentredText(p, QRectF(40, 62, 60, 12), QStringLiteral("min"), 9, QFont::Normal,
                theme::kCaption);
}

}  // namespace vantor::skingen
