/*
 * Orders rectangles for keyboard focus by recursive cutting. ReadingOrder passes every index to
 * Cut, which asks Split for columns first, then bands, and recurses into each part in turn; a set
 * that neither cut divides goes to Rows. All steps append to one vector, so the order of the
 * appends is the reading order.
 */
#include "ui/reading_order.h"

#include <algorithm>
#include <numeric>

namespace vantor {
namespace {

using Indices = std::vector<std::size_t>;

// Splits `items` where a strip across the other axis is free of them:
// along x (columns) when `columns`, else along y (bands), where the free
// strip is at least `gap` wide (0: touching edges part them). One part when
// there is no such strip.
std::vector<Indices> Split(Indices items, const std::vector<Rect>& rects, bool columns, int gap) {
    const auto low = [&](std::size_t i) { return columns ? rects[i].left : rects[i].top; };
    const auto high = [&](std::size_t i) { return columns ? rects[i].right : rects[i].bottom; };
    // The stable sort keeps the caller's order among equal low edges.
    std::stable_sort(items.begin(), items.end(),
                     [&](std::size_t a, std::size_t b) { return low(a) < low(b); });
    std::vector<Indices> parts;
    int reach = 0;
    for (std::size_t i : items) {
        // reach is the furthest high edge in the current part. With gap 1, a rectangle starting at
        // 10 after one ending at 10 stays in the part (10 < 11); with gap 0 it starts a new part.
        if (parts.empty() || low(i) >= reach + gap) {
            parts.emplace_back();
            reach = high(i);
        }
        parts.back().push_back(i);
        reach = std::max(reach, high(i));
    }
    return parts;
}

int CentreY(const Rect& r) {
    return (r.top + r.bottom) / 2;
}

bool CentreWithin(const Rect& a, const Rect& b) {
    const int c = CentreY(a);
    // The max lets a zero-height rectangle hold its own centre: top 5 and bottom 5 give the range
    // [5, 6).
    return c >= b.top && c < std::max(b.bottom, b.top + 1);
}

// Rectangles no cut separates: rows top to bottom, each left to right.
void Rows(Indices items, const std::vector<Rect>& rects, Indices& out) {
    std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) {
        if (rects[a].top != rects[b].top)
            return rects[a].top < rects[b].top;
        return rects[a].left < rects[b].left;
    });
    std::vector<bool> placed(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (placed[i])
            continue;
        const Rect& anchor = rects[items[i]];
        Indices row{items[i]};
        placed[i] = true;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Rect& other = rects[items[j]];
            // Both centres must lie within the other's height, so a tall anchor takes a short
            // rectangle only when the anchor's centre also falls inside it.
            if (!placed[j] && CentreWithin(other, anchor) && CentreWithin(anchor, other)) {
                row.push_back(items[j]);
                placed[j] = true;
            }
        }
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            return rects[a].left < rects[b].left;
        });
        out.insert(out.end(), row.begin(), row.end());
    }
}

void Cut(const Indices& items, const std::vector<Rect>& rects, int columnGap, Indices& out) {
    if (items.size() <= 1) {
        out.insert(out.end(), items.begin(), items.end());
        return;
    }
    // Every part handed down is smaller than items, so the recursion ends.
    for (const bool columns : {true, false}) {
        const std::vector<Indices> parts = Split(items, rects, columns, columns ? columnGap : 0);
        if (parts.size() > 1) {
            for (const Indices& part : parts)
                Cut(part, rects, columnGap, out);
            return;
        }
    }
    Rows(items, rects, out);
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects, int columnGap) {
    Indices all(rects.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    Indices order;
    order.reserve(rects.size());
    // A negative gap is taken as 0.
    Cut(all, rects, std::max(0, columnGap), order);
    return order;
}

}  // namespace vantor
