// Drawing helpers shared by the skin recipes. All coordinates are layout
// units; a one-unit line is drawn on the half unit so that it falls on whole
// pixels at scale 1 and on whole pixel pairs at scale 2.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace vantor::skingen {

enum class Direction { kUp, kDown, kLeft, kRight };

// A filled rectangle with a vertical gradient from top to bottom colour and
// a one-unit border inside its edge; radius 0 gives square corners.
void RaisedPanel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
                 const QColor& border, qreal radius);

// A plain fill without border.
void FillRounded(QPainter& p, const QRectF& r, const QColor& fill, qreal radius);

// A one-unit outline inside the rectangle's edge.
void Outline(QPainter& p, const QRectF& r, const QColor& colour, qreal radius, qreal width = 1);

// A one-unit horizontal line covering the unit row y from x0 to x1.
void HLine(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& colour);
void VLine(QPainter& p, qreal x, qreal y0, qreal y1, const QColor& colour);

// A two-stroke chevron pointing in the given direction, centred on c, with
// arms reaching `size` units from the tip.
void Chevron(QPainter& p, QPointF c, qreal size, Direction d, const QColor& colour,
             qreal width = 1.6);

// A solid triangle arrow centred on c.
void Arrow(QPainter& p, QPointF c, qreal size, Direction d, const QColor& colour);

// Centred text in the skin face.
void CentredText(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize, int weight,
                 const QColor& colour);

// A soft radial glow: colour at the centre fading to transparent at radius.
void Glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour);

// The standard window chrome: body gradient, title bar of the given height
// with a seam below it, an accent underline under the title text and a
// one-unit border around everything.
void WindowChrome(QPainter& p, qreal w, qreal h, qreal titleHeight, qreal accentX,
                  qreal accentWidth);

}  // namespace vantor::skingen
