// ReadingOrder: the order a reader meets rectangles on a page, for the
// keyboard's focus order. A window is read as a newspaper page: where a
// vertical strip free of rectangles, at least `columnGap` wide, splits them
// into columns, each column is read whole, left column first (a narrower
// strip only parts neighbours in a row, as a box from its caption button);
// otherwise a horizontal free strip
// splits them into bands, read top to bottom; and so on inside each part
// (a recursive cut). Rectangles that overlap so that neither cut exists are
// read in rows: a rectangle shares the row of the row's first when each
// one's vertical centre lies within the other's height; rows top to
// bottom, each left to right.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

namespace vantor {

// Indices into rects in reading order; equal rectangles keep their order.
std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects, int columnGap = 1);

}  // namespace vantor
