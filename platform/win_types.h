// The small value types the window layer speaks in: message parameters,
// colours (Colour, with its conversions to Qt), rectangles with exclusive
// right and bottom edges, mouse key flags and the two dialog results.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

#include "app/colour.h"

namespace vantor {

using WParam = std::intptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

inline QColor ToQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline Colour FromQColor(const QColor& c) {
    return makeColour(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue()));
}

// left/top inside, right/bottom just outside, as window rectangles are.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // True when the two rectangles share at least one pixel.
    constexpr bool intersects(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom && !isEmpty() &&
               !o.isEmpty();
    }
    constexpr Rect shrunk(int l, int t, int r, int b) const {
        return {left + l, top + t, right - r, bottom - b};
    }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    static Rect fromQRect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect kNoRect{-1, -1, -1, -1};

// Key flags that come with every mouse report.
namespace mk {
constexpr unsigned kLButton = 0x01;
constexpr unsigned kRButton = 0x02;
constexpr unsigned kShift = 0x04;
constexpr unsigned kControl = 0x08;
constexpr unsigned kMButton = 0x10;
}  // namespace mk

// Results of a modal run.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Standard window messages the layer itself understands.
constexpr unsigned kWmClose = 0x0010;

}  // namespace vantor
