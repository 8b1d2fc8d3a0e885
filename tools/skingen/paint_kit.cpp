/*
 * Shared drawing helpers that the skin painters build their pictures from. Each helper that sets a
 * pen, brush or font wraps its drawing in save and restore, so the caller's painter state is
 * unchanged afterwards; the plain line and fill helpers use fillRect, which leaves pen and brush
 * alone. RaisedPanel and WindowChrome layer a gradient fill, then hairlines, then an Outline
 * border, and CentredText gets its font from SkinFont so all text shares one face and hinting
 * setting.
 */
#include "tools/skingen/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "tools/skingen/theme.h"

namespace vantor::skingen {

QFont SkinFont(qreal pixelSize, int weight) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Sizes are rounded to whole pixels with a floor of 1, so 0.4 gives 1 and 8.6 gives 9.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // The weight is passed straight through as a QFont::Weight, so callers pass values such as
    // QFont::Bold or QFont::Normal.
    f.setWeight(static_cast<QFont::Weight>(weight));
    // Turning hinting off keeps glyph outlines from being snapped to the pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void FillRounded(QPainter& p, const QRectF& r, const QColor& fill, qreal radius) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // A zero or negative radius draws square corners.
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
    p.restore();
}

void Outline(QPainter& p, const QRectF& r, const QColor& colour, qreal radius, qreal width) {
    p.save();
    QPen pen(colour, width);
    // Mitred joins keep the corners sharp when the radius is 0.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen width so the centred stroke lies wholly inside r, and
    // the radius shrinks by the same amount with a floor of 0. For width 2 and radius 3.5, the
    // path is r inset by 1 with radius 2.5.
    const qreal h = width / 2;
    const QRectF inner = r.adjusted(h, h, -h, -h);
    if (radius > 0)
        p.drawRoundedRect(inner, qMax<qreal>(0, radius - h), qMax<qreal>(0, radius - h));
    else
        p.drawRect(inner);
    p.restore();
}

void RaisedPanel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
                 const QColor& border, qreal radius) {
    // A vertical gradient from the top colour at r's top edge to the bottom colour at its bottom
    // edge.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
    p.restore();
    // The border is drawn after the fill so it sits on top of it.
    Outline(p, r, border, radius);
}

void HLine(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& colour) {
    // Drawn as a filled 1-unit-high rectangle rather than a pen stroke, so at an integer y on an
    // unscaled painter it covers exactly one row of pixels.
    p.fillRect(QRectF(x0, y, x1 - x0, 1), colour);
}

void VLine(QPainter& p, qreal x, qreal y0, qreal y1, const QColor& colour) {
    p.fillRect(QRectF(x, y0, 1, y1 - y0), colour);
}

namespace {

// Unit vectors: `ahead` points from the arms towards the tip, `side` across.
void Axes(Direction d, QPointF& ahead, QPointF& side) {
    switch (d) {
        case Direction::kUp:
            ahead = {0, -1};
            break;
        case Direction::kDown:
            ahead = {0, 1};
            break;
        case Direction::kLeft:
            ahead = {-1, 0};
            break;
        case Direction::kRight:
            ahead = {1, 0};
            break;
    }
    // side is ahead turned a quarter turn; for kUp, (0, -1) becomes (1, 0).
    side = {-ahead.y(), ahead.x()};
}

}  // namespace

void Chevron(QPainter& p, QPointF c, qreal size, Direction d, const QColor& colour, qreal width) {
    QPointF ahead, side;
    Axes(d, ahead, side);
    // The tip is size/2 ahead of c, and the arms end size/2 behind it and size to either side. A
    // size-4 up chevron at (10, 10) therefore runs (14, 12), (10, 8), (6, 12).
    const QPointF tip = c + ahead * (size / 2);
    const QPointF back = c - ahead * (size / 2);
    QPainterPath path;
    path.moveTo(back + side * size);
    path.lineTo(tip);
    path.lineTo(back - side * size);
    p.save();
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void Arrow(QPainter& p, QPointF c, qreal size, Direction d, const QColor& colour) {
    QPointF ahead, side;
    Axes(d, ahead, side);
    const QPointF tip = c + ahead * (size / 2);
    const QPointF back = c - ahead * (size / 2);
    QPolygonF tri;
    // The base half-width is 0.6 × size, narrower than a chevron of the same size.
    tri << tip << back + side * size * 0.6 << back - side * size * 0.6;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri);
    p.restore();
}

void CentredText(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize, int weight,
                 const QColor& colour) {
    p.save();
    p.setFont(SkinFont(pixelSize, weight));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

void Glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient g(centre, radius);
    // The colour fades to the same hue at alpha 0 at the radius, so the ellipse edge leaves no
    // visible rim.
    g.setColorAt(0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void WindowChrome(QPainter& p, qreal w, qreal h, qreal titleHeight, qreal accentX,
                  qreal accentWidth) {
    // The body gradient starts at the bottom of the title bar, so rows above it take the top
    // colour until the bar is painted over them next.
    QLinearGradient body(0, titleHeight, 0, h);
    body.setColorAt(0, theme::kBase3);
    body.setColorAt(1, theme::kBase2);
    p.fillRect(QRectF(0, 0, w, h), body);

    QLinearGradient bar(0, 0, 0, titleHeight);
    bar.setColorAt(0, theme::kBase1);
    bar.setColorAt(1, theme::kBase0);
    p.fillRect(QRectF(0, 0, w, titleHeight), bar);
    HLine(p, 0, w, titleHeight, theme::kSeam);
    HLine(p, 0, w, titleHeight + 1, QColor(255, 255, 255, 14));
    // An accentWidth of 0 or less draws no strip. Otherwise the strip fills the last 2 rows of the
    // title bar, starting at accentX.
    if (accentWidth > 0)
        p.fillRect(QRectF(accentX, titleHeight - 2, accentWidth, 2), theme::kAccent);

    // A radius of 0 gives a square outline around the whole window.
    Outline(p, QRectF(0, 0, w, h), theme::kEdge, 0);
}

}  // namespace vantor::skingen
