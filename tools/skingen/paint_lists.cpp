// Panel headers, section bars, drop-down boxes, menu entries, profile tabs
// and scroll bar arrows.
#include <QLinearGradient>
#include <QPainterPath>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

// Looks: 0 normal, 1 hovered, 2 open; any other value draws the normal colours. Hovering lightens
// the gradient by one step. Only the open look changes the border to the dark accent.
void PaintPanelHeader(QPainter& p, const SkinArgs& a) {
    const QRectF r(0, 0, a.w, a.h);
    const bool hot = a.look == 1;
    const bool open = a.look == 2;
    RaisedPanel(p, r, hot ? theme::kRaisedTop : theme::kRaised,
                hot ? theme::kRaised : theme::kBase3, open ? theme::kAccentDark : theme::kEdge, 2);
    // One-unit highlight on row 1, inset 2 units at each end so it stays inside the radius-2
    // corners. Its alpha is 30 when hovered and 18 otherwise.
    HLine(p, 2, a.w - 2, 1, QColor(255, 255, 255, hot ? 30 : 18));
    // Accent stripe at the left, brighter when hovered or open.
    p.fillRect(QRectF(4, 6, 3, a.h - 12), hot || open ? theme::kAccentLight : theme::kAccent);
    const QColor ink = hot || open ? theme::kGlyphHot : theme::kGlyph;
    // Sits 14 units in from the right edge at mid-height, e.g. (248, 12.5) on the 262 × 25 header.
    // It points right, and turns down when the panel is open.
    Chevron(p, QPointF(a.w - 14, a.h / 2), 3.5, open ? Direction::kDown : Direction::kRight, ink);
}

// Any non-zero look counts as hovered, so the bar has no separate pressed state.
void PaintSectionBar(QPainter& p, const SkinArgs& a) {
    const bool hot = a.look != 0;
    p.fillRect(QRectF(0, 0, a.w, a.h), hot ? theme::kRaised : theme::kBase3);
    // The bottom rule is solid accent at the left, alpha 60 at 60 % of the width and transparent
    // at the right edge. On the 230-unit bar, alpha 60 falls at x 138.
    QLinearGradient line(0, 0, a.w, 0);
    line.setColorAt(0, theme::kAccent);
    line.setColorAt(
        0.6, QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 60));
    line.setColorAt(1,
                    QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 0));
    p.fillRect(QRectF(0, a.h - 1, a.w, 1), line);
    // 2-unit accent stripe from y 7 to h − 7, which is 11 units tall on a 25-unit bar.
    p.fillRect(QRectF(4, 7, 2, a.h - 14), hot ? theme::kAccentLight : theme::kAccent);
}

// Locked looks (3, 4) keep the plain edge colours even when hovered. Look 2 starts and ends its
// gradient on kBase0, so the pressed box is flat.
void PaintCombo(QPainter& p, const SkinArgs& a) {
    // Looks: 0 normal, 1 hover or open, 2 pressed, 3 locked, 4 locked hover.
    const QRectF r(0, 0, a.w, a.h);
    const bool locked = a.look >= 3;
    const bool hot = a.look == 1 || a.look == 2 || a.look == 4;
    const QColor border = locked ? theme::kEdge : (hot ? theme::kAccent : theme::kEdgeLight);
    const QColor top = a.look == 2 ? theme::kBase0 : (hot ? theme::kBase2 : theme::kBase1);
    RaisedPanel(p, r, top, locked ? theme::kBase1 : theme::kBase0, border, 3);
    // The button area is the rightmost 20 units, and its glyph is centred 10 units from the right
    // edge. In each 162-unit frame of the combo strip the separator is at 142 and the glyph at
    // 152.
    const qreal sep = a.w - 20;
    VLine(p, sep, 4, a.h - 4, locked ? theme::kEdge : (hot ? theme::kAccentDark : theme::kEdge));
    const QColor ink = locked ? theme::kEdgeLight : (hot ? theme::kAccentLight : theme::kGlyph);
    if (locked) {
        // A small padlock where the arrow would be.
        const qreal cx = sep + 10, cy = a.h / 2 + 1.5;
        // The padlock body is 7 × 5.5 and spans cy − 2 to cy + 3.5. cy sits 1.5 below mid-height
        // to leave room for the shackle.
        FillRounded(p, QRectF(cx - 3.5, cy - 2, 7, 5.5), ink, 1);
        p.save();
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, so this draws the upper half of the 4.6 × 7
        // ellipse. That gives a shackle from cy − 6 down to its ends at cy − 2.5, just above the
        // body.
        p.drawArc(QRectF(cx - 2.3, cy - 6, 4.6, 7), 0, 180 * 16);
        p.restore();
    } else {
        Chevron(p, QPointF(sep + 10, a.h / 2), 3.5, Direction::kDown, ink);
    }
}

// Only look 1 is hovered; an unhovered item gets a kBase0 rule on its bottom row. The text acts
// only as a flag: "sub" adds a submenu chevron 9 units from the right, white over the hover
// gradient.
void PaintMenuItem(QPainter& p, const SkinArgs& a) {
    const QRectF r(0, 0, a.w, a.h);
    const bool hot = a.look == 1;
    if (hot) {
        QLinearGradient g(0, 0, 0, a.h);
        g.setColorAt(0, theme::kAccent);
        g.setColorAt(1, theme::kAccentDark);
        p.fillRect(r, g);
    } else {
        p.fillRect(r, theme::kBase2);
        HLine(p, 0, a.w, a.h - 1, theme::kBase0);
    }
    if (a.text == QLatin1String("sub"))
        Chevron(p, QPointF(a.w - 9, a.h / 2), 3, Direction::kRight, hot ? Qt::white : theme::kGlyph,
                1.4);
}

// The low bit of the look selects hover, and looks 2 and 3 add the submenu arrow. The renderer
// passes the entry's look plus the frame index, so a four-frame strip starting at 0 covers all
// four combinations. Any incoming text is replaced.
void PaintMenuStripFrame(QPainter& p, const SkinArgs& a) {
    // Frames: normal, hover, normal with submenu, hover with submenu.
    SkinArgs item = a;
    item.look = a.look % 2;
    item.text = a.look >= 2 ? QStringLiteral("sub") : QString();
    PaintMenuItem(p, item);
}

void PaintProfileTab(QPainter& p, const SkinArgs& a) {
    // Looks: 0 normal, 1 hover, 2 selected, 3 selected while hovered.
    const QRectF r(0, 0, a.w, a.h);
    // Selecting changes the bottom colour and the border; hovering only lightens the top colour.
    const bool selected = a.look >= 2;
    const bool hot = a.look == 1 || a.look == 3;
    RaisedPanel(p, r, hot ? theme::kRaisedTop : theme::kRaised,
                selected ? theme::kRaised : theme::kBase3,
                selected ? theme::kAccentDark : theme::kEdge, 2);
    // The underline is 2 units tall and inset 3 units from the sides and bottom, e.g. x 3–43, y
    // 21–23 on a 46 × 24 tab.
    if (selected)
        p.fillRect(QRectF(3, a.h - 3, a.w - 6, 2), hot ? theme::kAccentLight : theme::kAccent);
}

// Any look above 1 draws the pressed accent panel. Text "up" points the arrow up and any other
// text points it down. Each frame of the 36 × 12 three-frame strip is 12 units square, so the
// arrow is centred at (6, 6).
void PaintScrollArrow(QPainter& p, const SkinArgs& a) {
    // Frames: normal, hover, pressed.
    const QRectF r(0, 0, a.w, a.h);
    if (a.look == 0)
        RaisedPanel(p, r, theme::kBase3, theme::kBase2, theme::kEdge, 0);
    else if (a.look == 1)
        RaisedPanel(p, r, theme::kRaised, theme::kBase3, theme::kAccent, 0);
    else
        RaisedPanel(p, r, theme::kAccent, theme::kAccentDark, theme::kAccentLight, 0);
    const QColor ink = a.look == 0 ? theme::kGlyph : Qt::white;
    const bool up = a.text == QLatin1String("up");
    Arrow(p, QPointF(a.w / 2, a.h / 2), 4, up ? Direction::kUp : Direction::kDown, ink);
}

}  // namespace vantor::skingen
