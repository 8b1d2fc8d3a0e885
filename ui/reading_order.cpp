#include "ui/reading_order.h"

#include <algorithm>
#include <numeric>

namespace vantor {
namespace {

int CentreY(const Rect& r) {
    return (r.top + r.bottom) / 2;
}

bool CentreWithin(const Rect& a, const Rect& b) {
    const int c = CentreY(a);
    return c >= b.top && c < std::max(b.bottom, b.top + 1);
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        if (rects[a].top != rects[b].top)
            return rects[a].top < rects[b].top;
        return rects[a].left < rects[b].left;
    });
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    std::vector<bool> placed(rects.size(), false);
    // Each unplaced rectangle, highest first, starts a row and gathers the
    // later ones that share it; the row is then read left to right.
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        const std::size_t anchor = byTop[i];
        if (placed[anchor])
            continue;
        std::vector<std::size_t> row{anchor};
        placed[anchor] = true;
        for (std::size_t j = i + 1; j < byTop.size(); ++j) {
            const std::size_t other = byTop[j];
            if (placed[other])
                continue;
            if (CentreWithin(rects[other], rects[anchor]) &&
                CentreWithin(rects[anchor], rects[other])) {
                row.push_back(other);
                placed[other] = true;
            }
        }
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            return rects[a].left < rects[b].left;
        });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

}  // namespace vantor
