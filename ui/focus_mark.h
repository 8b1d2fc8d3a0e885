// The focus mark: where the keyboard's focus is, drawn over the focused
// control. A dashed rectangle, accent blue and white in turn, one layout
// unit wide and one unit inside the control's rectangle: inside the one-unit
// accent borders the skin gives its boxes, so it never hides in them, and
// readable on the dark frames, on the blue of a selected row and on a
// bright swatch alike. A small control (a check box, a radio circle, a
// colour swatch) has it outside instead, one unit clear of its edge: inside,
// the mark would cover most of it. It never moves or resizes a control; its
// widths follow the layout scale.
#pragma once

#include "platform/win_types.h"

class QPainter;

namespace vantor {

constexpr Colour kFocusMarkColour = makeColour(53, 160, 222);
constexpr Colour kFocusMarkDash = makeColour(255, 255, 255);
// Length of one dash, in layout units.
constexpr int kFocusMarkDashUnits = 2;

// Below this size both ways (layout units) a control is small.
constexpr int kSmallControlUnits = 16;

// The rectangle the mark's line runs along (its outer edge): one unit
// inside `rect`; two units outside a small control; `rect` itself for a
// narrow one too small to give room inside.
Rect FocusMarkLine(const Rect& rect, int scale);
// What the mark of a control at `rect` covers, the control included: what
// to repaint when it comes or goes.
Rect FocusMarkBounds(const Rect& rect, int scale);
void PaintFocusMark(QPainter& p, const Rect& rect, int scale);

}  // namespace vantor
