// Formatted text drawing with the program's format bits, and fonts made the
// way the program asks for them (face, height in pixels, character set).
#pragma once

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

#include "app/ui_font.h"
#include "platform/win_types.h"

class QPainter;

namespace vantor {

namespace dt {
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;  // only with kSingleLine
constexpr unsigned kBottom = 0x8;   // only with kSingleLine
constexpr unsigned kWordBreak = 0x10;
constexpr unsigned kSingleLine = 0x20;
constexpr unsigned kEditControl = 0x2000;  // never a partly visible last line
constexpr unsigned kWordEllipsis = 0x40000;
// A caption on one line, centred vertically, cut with an ellipsis.
constexpr unsigned kCaptionLine = kWordEllipsis | kSingleLine | kVCenter;
}  // namespace dt

// Draws text in rect with the painter's font and pen, clipped to rect.
// Vertical centring and bottom alignment apply to single-line text only;
// multi-line text starts at the top, breaking at line feeds and, with
// kWordBreak, between words. Returns true when not all of the text shows
// (cut with an ellipsis, lines left out, or wider than rect).
bool DrawText(QPainter& painter, const QString& text, const Rect& rect, unsigned format);
// The lines (start, length) one paragraph is drawn in within width. With
// kWordBreak a last line that would hold one word alone takes more words
// from the lines above, in as many lines.
QList<QPair<int, int>> WrapLines(const QString& paragraph, const QFont& font, int width,
                                 unsigned format);

// A font of the given face and height: a positive height is the cell height
// (ascent plus descent), a negative one the character height, both in pixels;
// charset is one of UiFont's character sets. Faces the machine lacks
// ("Tahoma", the Song face) map to installed ones.
QFont MakeFont(const QString& face, int height, int charset, int weight = 400);
// The UI font as a QFont.
QFont MakeFont(const UiFont& font, int weight = 400);

}  // namespace vantor
