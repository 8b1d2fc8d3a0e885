// Push buttons, title bar buttons, check boxes, radio buttons and the
// image-only toggle buttons.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

// The rectangle of the whole picture from the origin, in the picture's own w × h units.
QRectF Whole(const SkinArgs& a) {
    return QRectF(0, 0, a.w, a.h);
}

// The raised face shared by every push-style button: neutral when normal,
// the accent when hovered or pressed.
void ButtonFace(QPainter& p, const QRectF& r, int look, qreal radius) {
    // Look 0 is the normal state. Look 1 draws a lighter accent gradient with a brighter top
    // highlight, and any other value draws the darker accent with no highlight line.
    if (look == 0) {
        RaisedPanel(p, r, theme::kRaisedTop, theme::kRaised, theme::kEdgeLight, radius);
        // The highlight stops radius units short of each end, so it stays clear of the rounded
        // corners.
        HLine(p, r.left() + radius, r.right() - radius, r.top() + 1, QColor(255, 255, 255, 22));
    } else if (look == 1) {
        RaisedPanel(p, r, theme::kAccentLight.darker(108), theme::kAccentDark, theme::kAccentLight,
                    radius);
        HLine(p, r.left() + radius, r.right() - radius, r.top() + 1, QColor(255, 255, 255, 60));
    } else {
        RaisedPanel(p, r, theme::kAccentDark, theme::kAccent, theme::kAccentLight, radius);
    }
}

}  // namespace

void PaintPushButton(QPainter& p, const SkinArgs& a) {
    ButtonFace(p, Whole(a), a.look, 3);
}

void PaintTitleClose(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    // Any look other than 0 fills the button with the danger colour and switches the cross to the
    // hot glyph colour.
    if (a.look != 0)
        FillRounded(p, r, theme::kDanger, 2);
    const QColor ink = a.look != 0 ? theme::kGlyphHot : theme::kGlyph;
    p.save();
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    // The cross ends 4.5 units in from each corner, so on a 20 × 20 picture one stroke runs from
    // (4.5, 4.5) to (15.5, 15.5).
    const qreal m = 4.5;
    p.drawLine(QPointF(m, m), QPointF(a.w - m, a.h - m));
    p.drawLine(QPointF(a.w - m, m), QPointF(m, a.h - m));
    p.restore();
}

void PaintTitleMinimise(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    if (a.look != 0)
        FillRounded(p, r, theme::kAccent, 2);
    const QColor ink = a.look != 0 ? theme::kGlyphHot : theme::kGlyph;
    // A bar 1.5 units thick, 4 units in from each side, with its top 5 units above the bottom
    // edge; on a 20-unit-high picture it covers y 15 to 16.5.
    p.fillRect(QRectF(4, a.h - 5, a.w - 8, 1.5), ink);
}

void PaintAddButton(QPainter& p, const SkinArgs& a) {
    ButtonFace(p, Whole(a), a.look, 3);
    const QColor ink = a.look != 0 ? theme::kGlyphHot : theme::kCaption;
    // Both bars of the plus are 1.5 units thick and are centred by subtracting 0.75, and each
    // stops 5 units from the picture's edges.
    const qreal c = a.w / 2;
    p.fillRect(QRectF(c - 0.75, 5, 1.5, a.h - 10), ink);
    p.fillRect(QRectF(5, a.h / 2 - 0.75, a.w - 10, 1.5), ink);
}

void PaintCheckBox(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    // Look 2 draws an accent box with a white tick placed at fixed fractions of the size, then
    // returns before the plain box is drawn.
    if (a.look == 2) {
        RaisedPanel(p, r, theme::kAccentLight, theme::kAccent, theme::kAccentLight, 3);
        QPainterPath tick;
        tick.moveTo(a.w * 0.24, a.h * 0.52);
        tick.lineTo(a.w * 0.43, a.h * 0.71);
        tick.lineTo(a.w * 0.77, a.h * 0.31);
        p.save();
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.restore();
        return;
    }
    // Otherwise a dark box is drawn. Look 1 gives it an accent border and a deep accent square
    // inset 4 units on every side.
    RaisedPanel(p, r, theme::kBase0, theme::kBase1,
                a.look == 1 ? theme::kAccent : theme::kEdgeBright, 3);
    if (a.look == 1)
        FillRounded(p, r.adjusted(4, 4, -4, -4), theme::kAccentDeep, 1);
}

void PaintRadio(QPainter& p, const SkinArgs& a) {
    // Inset by half a unit so the 1-unit ring, whose stroke is centred on the ellipse edge, stays
    // inside the picture.
    const QRectF r = Whole(a).adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setBrush(theme::kBase0);
    const QColor ring = a.look == 0 ? theme::kEdgeBright : theme::kAccent;
    p.setPen(QPen(ring, 1));
    p.drawEllipse(r);
    // Looks 1 and 2 both draw a centre dot spanning 24% of the width and height, and only its
    // colour differs; look 0 leaves the ring empty.
    if (a.look == 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::kAccentLight);
        p.drawEllipse(r.center(), a.w * 0.24, a.h * 0.24);
    } else if (a.look == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::kAccentDeep);
        p.drawEllipse(r.center(), a.w * 0.24, a.h * 0.24);
    }
    p.restore();
}

void PaintDirectionButton(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    QColor ink = theme::kGlyph;
    if (a.look == 0) {
        RaisedPanel(p, r, theme::kRaised, theme::kBase3, theme::kEdgeLight, 4);
    } else if (a.look == 1) {
        RaisedPanel(p, r, theme::kRaisedTop, theme::kRaised, theme::kAccent, 4);
        ink = theme::kGlyphHot;
    } else {
        RaisedPanel(p, r, theme::kAccent, theme::kAccentDark, theme::kAccentLight, 4);
        ink = Qt::white;
    }
    // Any text other than "up" gives downward chevrons.
    const Direction d = a.text == QLatin1String("up") ? Direction::kUp : Direction::kDown;
    // The shift only flips sign with the direction, so the two chevrons always sit 6 units apart
    // and centred on the middle of the picture.
    const qreal shift = d == Direction::kUp ? -3 : 3;
    Chevron(p, QPointF(a.w / 2, a.h / 2 - shift), 4, d, ink, 1.8);
    Chevron(p, QPointF(a.w / 2, a.h / 2 + shift), 4, d, ink, 1.8);
}

void PaintRateButton(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    QColor number = theme::kCaption;
    QColor unit = theme::kGlyph;
    if (a.look == 0) {
        RaisedPanel(p, r, theme::kRaised, theme::kBase3, theme::kEdgeLight, 4);
    } else if (a.look == 1) {
        RaisedPanel(p, r, theme::kRaisedTop, theme::kRaised, theme::kAccent, 4);
        number = theme::kGlyphHot;
    } else {
        RaisedPanel(p, r, theme::kAccentLight.darker(108), theme::kAccentDark, theme::kAccentLight,
                    4);
        number = Qt::white;
        unit = QColor(220, 238, 250);
    }
    // The rate in large figures with a small unit after it, centred together.
    const QFont big = SkinFont(12, QFont::Bold);
    const QFont small = SkinFont(8, QFont::Normal);
    const qreal wBig = QFontMetricsF(big).horizontalAdvance(a.text);
    const qreal wSmall = QFontMetricsF(small).horizontalAdvance(QStringLiteral("Hz"));
    // Centres the figure, a 1-unit gap and "Hz" as one run. For example, in a 60-unit picture with
    // a 20-wide figure and a 12-wide unit, x = (60 - 20 - 12 - 1) / 2 = 13.5.
    const qreal x = (a.w - wBig - wSmall - 1) / 2;
    // Both fonts share this baseline, 4.5 units below the middle, so the small unit sits on the
    // same line as the figures.
    const qreal baseline = a.h / 2 + 4.5;
    p.save();
    p.setFont(big);
    p.setPen(number);
    p.drawText(QPointF(x, baseline), a.text);
    p.setFont(small);
    p.setPen(unit);
    p.drawText(QPointF(x + wBig + 1, baseline), QStringLiteral("Hz"));
    p.restore();
}

void PaintRecordButton(QPainter& p, const SkinArgs& a) {
    const QRectF r = Whole(a);
    // Look 2 draws a dark red face with a glowing dot. Every other look uses the normal button
    // face with a danger-coloured dot, so looks 0 and 1 are identical here.
    if (a.look == 2) {
        RaisedPanel(p, r, QColor(120, 30, 30), QColor(80, 20, 22), theme::kDanger, 3);
        Glow(p, QPointF(12, a.h / 2), 9, QColor(255, 90, 90, 150));
        // An 8 × 8 square with radius 4 draws as a circle centred at x 12, the same point as the
        // glow.
        FillRounded(p, QRectF(8, a.h / 2 - 4, 8, 8), QColor(255, 110, 110), 4);
    } else {
        ButtonFace(p, r, 0, 3);
        FillRounded(p, QRectF(8, a.h / 2 - 4, 8, 8), theme::kDanger, 4);
    }
}

}  // namespace vantor::skingen
