/*
 * Works out the names a screen reader gives controls. A control uses its given name, else its
 * caption with line breaks collapsed. An unnamed control can borrow the name of the nearest text
 * on its row or just above it. UniqueNames then numbers names that repeat.
 */
#include "ui/accessible/accessible_names.h"

#include <unordered_map>

#include "ui/accessible/control_facts.h"
#include "ui/control_base.h"

namespace vantor {

QString BaseAccessibleName(const CControlBase& control) {
    if (!control.AccessibleName().isEmpty())
        return control.AccessibleName();
    // A caption's line breaks are layout, not words.
    return FactsOf(control).caption.simplified();
}

namespace {

// How far a label may stand from what it labels, in layout units.
constexpr int kBesideGap = 12;
constexpr int kAboveGap = 10;

// Two rects share a row when the vertical middle of either one falls in the other's half-open
// span. For example, top 20 and bottom 35 give a middle of 27, which lies inside a span of 18 to
// 36.
bool SameRow(const Rect& a, const Rect& b) {
    const int middle = (a.top + a.bottom) / 2;
    const int otherMiddle = (b.top + b.bottom) / 2;
    return (middle >= b.top && middle < b.bottom) ||
           (otherMiddle >= a.top && otherMiddle < a.bottom);
}

}  // namespace

QString LabelNear(const Rect& rect, const std::vector<const CControlBase*>& texts, int scale) {
    const CControlBase* right = nullptr;
    const CControlBase* left = nullptr;
    const CControlBase* above = nullptr;
    // Each limit starts one past the scaled gap, so a text exactly kBesideGap*scale away still
    // counts. Every match narrows the limit, so the nearest text wins. For example, at scale 1 a
    // text whose left edge is 30, beside a box whose right edge is 25, has a gap of 5, which is
    // below 13.
    int rightGap = kBesideGap * scale + 1;
    int leftGap = kBesideGap * scale + 1;
    int aboveGap = kAboveGap * scale + 1;
    for (const CControlBase* t : texts) {
        const Rect r = t->GetRect();
        if (SameRow(rect, r)) {
            if (r.left >= rect.right && r.left - rect.right < rightGap)
                right = t, rightGap = r.left - rect.right;
            else if (r.right <= rect.left && rect.left - r.right < leftGap)
                left = t, leftGap = rect.left - r.right;
        } else if (r.bottom <= rect.top && rect.top - r.bottom < aboveGap && r.left < rect.right &&
                   rect.left < r.right) {
            // A text above must also overlap the rect horizontally; a text on the same row never
            // counts as above.
            above = t, aboveGap = rect.top - r.bottom;
        }
    }
    // Right beats left, and left beats above, whatever their distances.
    const CControlBase* label = right != nullptr ? right : left != nullptr ? left : above;
    return label != nullptr ? BaseAccessibleName(*label) : QString();
}

std::vector<QString> UniqueNames(const std::vector<QString>& baseNames) {
    std::unordered_map<QString, int> count;
    for (const QString& name : baseNames)
        ++count[name];
    std::unordered_map<QString, int> seen;
    std::vector<QString> names;
    names.reserve(baseNames.size());
    for (const QString& name : baseNames) {
        // A name seen once keeps its form, and an empty name is never numbered, even when
        // repeated.
        if (count[name] < 2 || name.isEmpty()) {
            names.push_back(name);
            continue;
        }
        // seen numbers the copies of a name in the order they come. For example, {"A","B","A"}
        // becomes "A (1)", "B", "A (2)".
        names.push_back(QStringLiteral("%1 (%2)").arg(name).arg(++seen[name]));
    }
    return names;
}

}  // namespace vantor
