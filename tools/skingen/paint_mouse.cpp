// The mouse picture: a seven-button mouse seen from above, each button
// carrying the number of its row in the button list (1 left, 2 right,
// 3 wheel, 4 forward, 5 back, 6 and 7 the two buttons behind the wheel).
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "tools/skingen/mouse_shape.h"
#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

// Half of the 215-unit picture width. The body, the wheel, the top buttons and the light strips
// are all mirrored or centred on it.
constexpr qreal kMid = 107.5;
constexpr qreal kSplitY = 152;  // where the main buttons end

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Everything of the body above the seam that ends the main buttons; the
// centre line divides it into the left and right buttons.
QPainterPath ButtonsArea(bool left) {
    QPainterPath seam;
    seam.moveTo(0, kSplitY - 6);
    // The seam starts and ends at y 146 and sags to y 161 at x kMid, since (146 + 3·166 + 3·166 +
    // 146) / 8 = 161.
    seam.cubicTo(60, kSplitY + 14, 155, kSplitY + 14, 215, kSplitY - 6);
    seam.lineTo(215, 0);
    seam.lineTo(0, 0);
    seam.closeSubpath();
    QPainterPath half;
    // The halves stop 1 unit short of kMid on each side. This leaves a 2-unit gap that the centre
    // seam line covers later. Height 400 reaches past the 398-unit picture.
    if (left)
        half.addRect(QRectF(0, 0, kMid - 1, 400));
    else
        half.addRect(QRectF(kMid + 1, 0, 108, 400));
    return MouseBodyPath().intersected(seam).intersected(half);
}

// Circle of radius 7.5, with its number centred in a 16-unit square around c.
void Badge(QPainter& p, QPointF c, const QString& n) {
    p.save();
    p.setPen(QPen(theme::kAccentDark, 1));
    p.setBrush(theme::kBase1);
    p.drawEllipse(c, 7.5, 7.5);
    p.restore();
    CentredText(p, QRectF(c.x() - 8, c.y() - 8, 16, 16), n, 9, QFont::Bold, theme::kAccentLight);
}

// Pill spanning x 31–42 with radius 5, so its ends are nearly round. The gradient runs across its
// width, lighter at the outer edge.
void SideButton(QPainter& p, qreal top, qreal bottom) {
    QPainterPath pill;
    pill.addRoundedRect(QRectF(31, top, 11, bottom - top), 5, 5);
    QLinearGradient g(31, 0, 42, 0);
    g.setColorAt(0, QColor(74, 74, 82));
    g.setColorAt(1, QColor(40, 40, 45));
    p.save();
    p.setPen(QPen(theme::kSeam, 1.2));
    p.setBrush(g);
    p.drawPath(pill);
    p.restore();
}

// The slot and the wheel are both centred on x 107.5, with 4 units of slot showing around the
// wheel. The dark–light–dark gradient makes the wheel read as a cylinder.
void Wheel(QPainter& p) {
    const QRectF slot(95.5, 44, 24, 62);
    FillRounded(p, slot, theme::kSeam, 10);
    const QRectF wheel(99.5, 48, 16, 54);
    QLinearGradient g(wheel.topLeft(), wheel.topRight());
    g.setColorAt(0, QColor(30, 30, 34));
    g.setColorAt(0.5, QColor(84, 84, 92));
    g.setColorAt(1, QColor(30, 30, 34));
    p.save();
    p.setPen(QPen(WithAlpha(theme::kAccent, 200), 1));
    p.setBrush(g);
    p.drawRoundedRect(wheel, 7, 7);
    p.restore();
    // Ridges every 4 units from y 54 while y < 98, giving 11 lines (54 to 94), each inset 3 units
    // from the wheel's sides.
    for (qreal y = wheel.top() + 6; y < wheel.bottom() - 4; y += 4)
        HLine(p, wheel.left() + 3, wheel.right() - 3, y, QColor(18, 18, 20, 200));
}

void TopButton(QPainter& p, qreal top) {
    const QRectF r(100.5, top, 14, 15);
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(70, 70, 78));
    g.setColorAt(1, QColor(42, 42, 47));
    p.setPen(QPen(theme::kSeam, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}

}  // namespace

// Six cubic segments mirrored about kMid (e.g. x 41 and 174 are both 66.5 away), running from the
// top at y 12 to the bottom at y 388.
QPainterPath MouseBodyPath() {
    QPainterPath body;
    body.moveTo(kMid, 12);
    body.cubicTo(150, 12, 172, 40, 174, 100);
    body.cubicTo(176, 160, 186, 228, 188, 280);
    body.cubicTo(190, 352, 160, 388, kMid, 388);
    body.cubicTo(55, 388, 25, 352, 27, 280);
    body.cubicTo(29, 228, 39, 160, 41, 100);
    body.cubicTo(43, 40, 65, 12, kMid, 12);
    body.closeSubpath();
    return body;
}

// Layers are painted back to front, so each step covers the earlier ones: shadow, shell, buttons,
// seams, light strips, mark, rim, then the small buttons and badges. The arguments are unused.
void PaintMouse(QPainter& p, const SkinArgs&) {
    const QPainterPath body = MouseBodyPath();

    // Soft shadow below the body.
    p.save();
    p.setPen(Qt::NoPen);
    // Six copies of the body, each at alpha 22, offset 3.6 to 6.6 units down. Where they overlap
    // the shadow darkens, and only the fringe below the shell stays visible.
    for (int k = 6; k >= 1; --k) {
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawPath(body.translated(0, 3 + k * 0.6));
    }
    p.restore();

    // Shell with a lit top and a darker back.
    QRadialGradient shell(QPointF(kMid, 150), 250);
    shell.setColorAt(0, QColor(62, 62, 69));
    shell.setColorAt(1, QColor(20, 20, 23));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(body);
    p.restore();

    // The two main buttons, a shade lighter than the palm.
    for (bool left : {true, false}) {
        QLinearGradient g(0, 12, 0, kSplitY);
        g.setColorAt(0, QColor(74, 74, 82));
        g.setColorAt(1, QColor(46, 46, 52));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(ButtonsArea(left));
        p.restore();
    }
    // Seams between the buttons and the palm.
    p.save();
    // Clipping keeps the full-width seam curve and the centre line from y 0 inside the body. The
    // centre line ends at y 161, the seam's lowest point.
    p.setClipPath(body);
    p.setPen(QPen(theme::kSeam, 1.6));
    QPainterPath seam;
    seam.moveTo(0, kSplitY - 6);
    seam.cubicTo(60, kSplitY + 14, 155, kSplitY + 14, 215, kSplitY - 6);
    p.drawPath(seam);
    p.drawLine(QPointF(kMid, 0), QPointF(kMid, kSplitY + 9));
    p.restore();

    // Accent light strips along the lower flanks and the brand chevron on
    // the palm.
    p.save();
    p.setClipPath(body);
    // Three passes with widths 8, 5 and 2 and alphas 40, 40 and 230. Two wide faint strokes form
    // the glow and a narrow bright core goes on top.
    for (int glow = 6; glow >= 0; glow -= 3) {
        QPen pen(WithAlpha(theme::kAccent, glow == 0 ? 230 : 40), 2.0 + glow);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        QPainterPath left, right;
        left.moveTo(38, 200);
        left.cubicTo(38, 260, 40, 330, 70, 362);
        right.moveTo(177, 200);
        right.cubicTo(177, 260, 175, 330, 145, 362);
        p.drawPath(left);
        p.drawPath(right);
    }
    p.restore();
    QPolygonF mark;
    mark << QPointF(0, 0) << QPointF(6, 0) << QPointF(11, 11) << QPointF(16, 0) << QPointF(22, 0)
         << QPointF(13.5, 17) << QPointF(8.5, 17);
    // Shifting by kMid − 11 centres the 22-unit-wide mark. It spans y 292 to 309, and its glow is
    // drawn first so it lies beneath the mark.
    mark.translate(kMid - 11, 292);
    Glow(p, QPointF(kMid, 300), 26, WithAlpha(theme::kAccent, 70));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccent);
    p.drawPolygon(mark);
    p.restore();

    // Rim light.
    p.save();
    p.setPen(QPen(QColor(110, 110, 120, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.restore();

    Wheel(p);
    // The top buttons span y 113–128 and 132–147, and the side buttons span y 160–204 and 209–253.
    TopButton(p, 113);
    TopButton(p, 132);
    SideButton(p, 160, 204);
    SideButton(p, 209, 253);

    // Each badge sits beside its button. Badges 1 and 2 are 39.5 units either side of kMid. Badges
    // 4 and 5 are at the side buttons' vertical centres (182, 231). Badges 6 and 7 are at the top
    // buttons' centres (120.5, 139.5), left of x 100.5.
    Badge(p, QPointF(68, 92), QStringLiteral("1"));
    Badge(p, QPointF(147, 92), QStringLiteral("2"));
    Badge(p, QPointF(134, 58), QStringLiteral("3"));
    Badge(p, QPointF(14, 182), QStringLiteral("4"));
    Badge(p, QPointF(14, 231), QStringLiteral("5"));
    Badge(p, QPointF(84, 120.5), QStringLiteral("6"));
    Badge(p, QPointF(84, 139.5), QStringLiteral("7"));
}

}  // namespace vantor::skingen
