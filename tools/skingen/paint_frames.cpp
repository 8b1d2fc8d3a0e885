// Window frames: the main window, the dialogs, the progress bar and the
// setting panel background.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "tools/skingen/paint_kit.h"
#include "tools/skingen/recipes.h"
#include "tools/skingen/theme.h"

namespace vantor::skingen {

namespace {

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// A vertical hairline that fades out towards both ends.
void FadingVLine(QPainter& p, qreal x, qreal y0, qreal y1, const QColor& c) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, WithAlpha(c, 0));
    g.setColorAt(0.5, c);
    g.setColorAt(1, WithAlpha(c, 0));
    p.fillRect(QRectF(x, y0, 1, y1 - y0), g);
}

// The brand mark: an accent chevron and the program's name.
void Brand(QPainter& p, qreal x, qreal centreY) {
    QPolygonF mark;
    mark << QPointF(0, 0) << QPointF(5, 0) << QPointF(9, 9) << QPointF(13, 0) << QPointF(18, 0)
         << QPointF(11, 14) << QPointF(7, 14);
    mark.translate(x, centreY - 7);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kAccent);
    p.drawPolygon(mark);

    QFont name = SkinFont(14, QFont::Bold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(name);
    p.setPen(theme::kGlyphHot);
    p.drawText(QPointF(x + 26, centreY + 5), QStringLiteral("VANTOR"));
    const qreal nameEnd = x + 26 + QFontMetricsF(name).horizontalAdvance(QStringLiteral("VANTOR"));
    VLine(p, nameEnd + 8, centreY - 7, centreY + 7, theme::kEdgeLight);
    QFont tag = SkinFont(9, QFont::Normal);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(tag);
    p.setPen(theme::kGlyph);
    p.drawText(QPointF(nameEnd + 18, centreY + 3.5), QStringLiteral("GAMING MOUSE"));
    p.restore();
}

void WarningSign(QPainter& p, const QRectF& r) {
    QPainterPath tri;
    tri.moveTo(r.center().x(), r.top());
    tri.lineTo(r.right(), r.bottom());
    tri.lineTo(r.left(), r.bottom());
    tri.closeSubpath();
    p.save();
    p.setPen(QPen(theme::kWarning, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(theme::kWarning);
    p.drawPath(tri);
    p.restore();
    const qreal cx = r.center().x();
    p.fillRect(QRectF(cx - 0.75, r.top() + 4, 1.5, r.height() - 8), theme::kBase0);
    p.fillRect(QRectF(cx - 0.75, r.bottom() - 3, 1.5, 1.5), theme::kBase0);
}

}  // namespace

void PaintMainFrame(QPainter& p, const SkinArgs& a) {
    const qreal w = a.w, h = a.h;
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, QColor(24, 24, 28));
    body.setColorAt(1, QColor(15, 15, 17));
    p.fillRect(QRectF(0, 0, w, h), body);

    // The stage behind the mouse picture: a soft accent glow, a faint dot
    // grid and a lit pedestal under the mouse.
    Glow(p, QPointF(564, 360), 330, WithAlpha(theme::kAccent, 30));
    p.save();
    p.setPen(Qt::NoPen);
    for (int y = 60; y < 680; y += 16) {
        for (int x = 302; x < 822; x += 16) {
            const qreal dx = (x - 564) / 280.0, dy = (y - 370) / 330.0;
            const qreal fade = 1 - (dx * dx + dy * dy);
            if (fade <= 0)
                continue;
            p.setBrush(QColor(255, 255, 255, static_cast<int>(16 * fade)));
            p.drawRect(QRectF(x, y, 1, 1));
        }
    }
    p.restore();
    Glow(p, QPointF(564, 586), 190, WithAlpha(theme::kAccent, 40));
    p.save();
    QRadialGradient pedestal(QPointF(564, 586), 170);
    pedestal.setColorAt(0, QColor(30, 34, 40));
    pedestal.setColorAt(1, QColor(16, 16, 19));
    p.setBrush(pedestal);
    p.setPen(QPen(WithAlpha(theme::kAccent, 150), 1.5));
    p.drawEllipse(QPointF(564, 586), 165, 24);
    p.setPen(QPen(WithAlpha(theme::kAccentLight, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(564, 586), 140, 18);
    p.restore();

    // Column dividers.
    FadingVLine(p, 290, 60, 680, QColor(255, 255, 255, 22));
    FadingVLine(p, 822, 60, 680, QColor(255, 255, 255, 22));

    // Title bar with the brand, bottom bar for the command buttons.
    QLinearGradient bar(0, 0, 0, 34);
    bar.setColorAt(0, theme::kBase1);
    bar.setColorAt(1, theme::kBase0);
    p.fillRect(QRectF(0, 0, w, 34), bar);
    HLine(p, 0, w, 34, theme::kSeam);
    HLine(p, 0, w, 35, QColor(255, 255, 255, 12));
    Brand(p, 36, 17);
    p.fillRect(QRectF(36, 32, 150, 2), theme::kAccent);

    p.fillRect(QRectF(0, 690, w, h - 690), theme::kBase0);
    HLine(p, 0, w, 690, theme::kSeam);
    HLine(p, 0, w, 691, QColor(255, 255, 255, 12));

    Outline(p, QRectF(0, 0, w, h), theme::kEdge, 0);
}

void PaintCommonFrame(QPainter& p, const SkinArgs& a) {
    WindowChrome(p, a.w, a.h, 30, 20, 60);
}

void PaintWarningFrame(QPainter& p, const SkinArgs& a) {
    WindowChrome(p, a.w, a.h, 34, 21, 60);
    WarningSign(p, QRectF(4, 14, 13, 12));
}

void PaintMacroManagerFrame(QPainter& p, const SkinArgs& a) {
    WindowChrome(p, a.w, a.h, 30, 20, 90);
    // A footer band for the command buttons.
    p.fillRect(QRectF(1, a.h - 40, a.w - 2, 39), QColor(22, 22, 25));
    HLine(p, 1, a.w - 1, a.h - 40, theme::kSeam);
    HLine(p, 1, a.w - 1, a.h - 39, QColor(255, 255, 255, 10));
}

void PaintProgressFrame(QPainter& p, const SkinArgs& a) {
    // Look 0 is the empty bar, look 1 the full one; the dialog reveals the
    // full picture's rows 66-77 from the left, so both must match outside
    // the track.
    WindowChrome(p, a.w, a.h, 26, 10, 60);
    const QRectF track(20, 66, a.w - 40, 12);
    RaisedPanel(p, track, theme::kBase0, theme::kBase1, theme::kEdge, 6);
    if (a.look == 1) {
        const QRectF fill = track.adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(fill.topLeft(), fill.bottomLeft());
        g.setColorAt(0, theme::kAccentLight);
        g.setColorAt(1, theme::kAccentDark);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(fill, 4.5, 4.5);
        p.restore();
        HLine(p, fill.left() + 4, fill.right() - 4, fill.top() + 1, QColor(255, 255, 255, 90));
    }
    for (int k = 0; k <= 4; ++k)
        VLine(p, track.left() + 6 + k * (track.width() - 13) / 4, 82, 86, theme::kEdgeLight);
}

void PaintSettingPanel(QPainter& p, const SkinArgs& a) {
    // Stretched to every panel of the main window, so nothing here may
    // depend on its proportions.
    const QRectF r(0, 0, a.w, a.h);
    RaisedPanel(p, r, theme::kBase3, theme::kBase2, QColor(46, 46, 52), 3);
}

}  // namespace vantor::skingen
