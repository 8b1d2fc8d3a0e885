// Battery gauge, legend swatches, colour choices, DPI level bars and plate,
// slider track and thumb, button markers and macro row icons.
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

// Battery geometry (30 × 61). The gauge reveals its fill picture from row
// 7 (full) down to row 56 (one step), so the inside spans those rows.
const QRectF kBatteryCap(10, 1, 10, 7);
// The body starts at row 5, so it overlaps the lower part of the cap, which covers rows 1 to 8.
const QRectF kBatteryBody(3, 5, 24, 55);
// Inset 3 units on every side of the body. That is one unit more than the 2-unit outline drawn
// inside the body, so a dark gap separates the fill from the shell.
const QRectF kBatteryInside(6, 8, 18, 49);
const QColor kBatteryShell(150, 150, 158);

void BatteryShell(QPainter& p) {
    FillRounded(p, kBatteryCap, kBatteryShell, 1.5);
    // With width 2, the stroke is kept inside kBatteryBody and its radius is reduced from 3.5 to
    // 2.5.
    Outline(p, kBatteryBody, kBatteryShell, 3.5, 2);
}

void BatteryFill(QPainter& p, const QColor& light, const QColor& dark) {
    // A horizontal gradient, dark at both sides and lightest 45% of the way across, which gives
    // the fill a rounded sheen.
    QLinearGradient g(kBatteryInside.topLeft(), kBatteryInside.topRight());
    g.setColorAt(0, dark);
    g.setColorAt(0.45, light);
    g.setColorAt(1, dark);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(kBatteryInside, 1.5, 1.5);
    p.restore();
}

void Bolt(QPainter& p, QPointF c) {
    QPolygonF bolt;
    // Points are relative to the bolt's centre and span ±14 vertically; translate moves them onto
    // c.
    bolt << QPointF(2, -14) << QPointF(-7, 2) << QPointF(-1, 2) << QPointF(-3, 14) << QPointF(7, -3)
         << QPointF(1, -3) << QPointF(4, -14);
    bolt.translate(c);
    p.save();
    p.setPen(QPen(theme::kBase0, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 72));
    p.drawPolygon(bolt);
    p.restore();
}

}  // namespace

void PaintBattery(QPainter& p, const SkinArgs& a) {
    if (a.text == QLatin1String("lighting")) {
        // Shell and bolt only: drawn over a partial charging fill.
        BatteryShell(p);
        Bolt(p, QPointF(15, 33));
        return;
    }
    // Every other text gets the dark interior inset 1 unit inside the body. "full" and "charging"
    // add a fill, and any other text leaves the battery empty. The shell is drawn last so its
    // outline covers the edges of the fill.
    FillRounded(p, kBatteryBody.adjusted(1, 1, -1, -1), theme::kBase0, 3);
    if (a.text == QLatin1String("full"))
        BatteryFill(p, QColor(112, 226, 128), QColor(40, 150, 62));
    else if (a.text == QLatin1String("charging"))
        BatteryFill(p, theme::kAccentLight, theme::kAccentDark);
    BatteryShell(p);
}

void PaintLegendSwatch(QPainter& p, const SkinArgs& a) {
    // Any text other than "orange" or "red" keeps the good colour.
    QColor c = theme::kGood;
    if (a.text == QLatin1String("orange"))
        c = theme::kWarning;
    else if (a.text == QLatin1String("red"))
        c = theme::kDanger;
    FillRounded(p, QRectF(0, 0, a.w, a.h), c, 2);
    HLine(p, 2, a.w - 2, 1, QColor(255, 255, 255, 70));
}

void PaintColourChoice(QPainter& p, const SkinArgs& a) {
    // The control fills everything but a three-unit border with its colour,
    // so only the ring shows.
    const QRectF r(0, 0, a.w, a.h);
    // Look 2 draws a 2-unit light accent ring, while looks 0 and 1 both draw the same 1-unit edge
    // ring.
    if (a.look == 2) {
        FillRounded(p, r, theme::kBase0, 4);
        Outline(p, r, theme::kAccentLight, 4, 2);
    } else {
        FillRounded(p, r, theme::kBase0, 4);
        Outline(p, r, theme::kEdgeLight, 4, 1);
    }
}

void PaintLevelBar(QPainter& p, const SkinArgs& a) {
    const QRectF r(0, 0, a.w, a.h);
    // Look 0 is the unlit bar. Any other look draws the accent gradient with a faint highlight 2
    // units from the left, leaving 3 units clear at the top and bottom.
    if (a.look == 0) {
        RaisedPanel(p, r, theme::kBase0, theme::kBase1, theme::kEdge, 3);
        return;
    }
    QLinearGradient g(0, 0, 0, a.h);
    g.setColorAt(0, theme::kAccentLight);
    g.setColorAt(1, theme::kAccentDark);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.restore();
    VLine(p, 2, 3, a.h - 3, QColor(255, 255, 255, 60));
}

void PaintLevelLabel(QPainter& p, const SkinArgs& a) {
    // The level's DPI figure is written into the top eleven rows; the dash
    // below marks the column.
    RaisedPanel(p, QRectF(0, 0, a.w, 12), theme::kBase1, theme::kBase0, theme::kEdge, 2);
    // A 12 × 1.5 dash, centred horizontally and starting half a unit below the 12-unit label box.
    FillRounded(p, QRectF(a.w / 2 - 6, 12.5, 12, 1.5), theme::kAccentDark, 0.75);
}

void PaintSliderTrack(QPainter& p, const SkinArgs& a) {
    // A radius of h/2 fully rounds the ends, and a dark line along the top row gives an inset
    // edge.
    FillRounded(p, QRectF(0, 0, a.w, a.h), QColor(70, 70, 78), a.h / 2);
    HLine(p, 1, a.w - 1, 0, QColor(40, 40, 46));
}

void PaintSliderThumb(QPainter& p, const SkinArgs& a) {
    const QRectF r = QRectF(0, 0, a.w, a.h).adjusted(0.5, 0.5, -0.5, -0.5);
    // The gradient centre is moved 1.5 left and 2 up from the middle so the light falls on the
    // upper left. A radius of 0.7 × width reaches past the far edge.
    QRadialGradient g(r.center() - QPointF(1.5, 2), a.w * 0.7);
    g.setColorAt(0, theme::kAccentLight);
    g.setColorAt(1, theme::kAccentDark);
    p.save();
    p.setPen(QPen(theme::kSeam, 1));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(r.center(), 2, 2);
    p.restore();
}

void PaintButtonMarker(QPainter& p, const SkinArgs& a) {
    const QRectF r(0, 0, a.w, a.h);
    RaisedPanel(p, r, theme::kRaised, theme::kBase2, theme::kAccentDark, 4);
    // Shortening the rect by half a unit at the bottom lifts the centred text by a quarter unit.
    CentredText(p, r.adjusted(0, 0, 0, -0.5), a.text, 11, QFont::Bold, theme::kAccentLight);
}

void PaintMacroIcon(QPainter& p, const SkinArgs& a) {
    const QPointF c(a.w / 2, a.h / 2);
    p.save();
    if (a.text == QLatin1String("time")) {
        p.setPen(QPen(theme::kWarning, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 5, 5);
        p.setPen(QPen(theme::kWarning, 1.2, Qt::SolidLine, Qt::RoundCap));
        // Two hands leave the centre, one 3.2 units up and one 2.4 units right, both inside the
        // radius-5 face.
        p.drawLine(c, c + QPointF(0, -3.2));
        p.drawLine(c, c + QPointF(2.4, 0));
    } else {
        const bool up = a.text == QLatin1String("up");
        const QColor ink = up ? theme::kGlyphHot : theme::kAccentLight;
        const Direction d = up ? Direction::kUp : Direction::kDown;
        // For "up" the head's centre sits 2.5 above the middle, its tip at -5.5 and its base at
        // +0.5, while the stem spans -0.5 to +5.5. The stem overlaps the head by one unit so they
        // join without a gap, and "down" mirrors all of this.
        const qreal sign = up ? -1 : 1;
        Arrow(p, c + QPointF(0, sign * 2.5), 6, d, ink);
        p.fillRect(QRectF(c.x() - 1, up ? c.y() - 0.5 : c.y() - 5.5, 2, 6), ink);
    }
    p.restore();
}

}  // namespace vantor::skingen
