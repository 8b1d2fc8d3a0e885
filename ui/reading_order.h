// ReadingOrder: the order a reader meets rectangles on a page, for the
// keyboard's focus order. Rows run from top to bottom and each row from
// left to right. A rectangle shares the row of the first one of that row
// when each one's vertical centre lies within the other's height, so a
// tall list beside a column of buttons forms a row of its own instead of
// pulling the buttons into one row.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

namespace vantor {

// Indices into rects in reading order; equal rectangles keep their order.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects);

}  // namespace vantor
