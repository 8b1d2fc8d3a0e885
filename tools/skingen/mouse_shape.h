// The outline of the mouse seen from above, in the 215 × 398 layout box of
// the mouse picture; the application icon draws a reduced copy of it.
#pragma once

#include <QPainterPath>

namespace vantor::skingen {

QPainterPath MouseBodyPath();

}  // namespace vantor::skingen
