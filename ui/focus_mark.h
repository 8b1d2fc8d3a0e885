// The focus mark: where the keyboard's focus is, drawn over the focused
// control. A thin rectangle in the skin's accent blue with a dark line
// inside it, just within the control's rectangle, so it reads on the dark
// frames and on the blue of a selected row alike and never moves or
// resizes a control. Its line widths follow the layout scale.
#pragma once

#include "platform/win_types.h"

class QPainter;

namespace vantor {

constexpr Colour kFocusMarkColour = makeColour(53, 160, 222);
constexpr Colour kFocusMarkInner = makeColour(0, 0, 0);

// The pixels the mark of a control at `rect` covers (to repaint them).
Rect FocusMarkArea(const Rect& rect, int scale);
void PaintFocusMark(QPainter& p, const Rect& rect, int scale);

}  // namespace vantor
