// The interfaces of an accessible object's children that have no QObject of
// their own (a list's rows, a menu's entries): each is made and registered
// the first time a screen reader asks for it, and all are let go with their
// parent.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <vector>

namespace vantor {

class LazyChildren {
public:
    LazyChildren() = default;
    ~LazyChildren();
    LazyChildren(const LazyChildren&) = delete;
    LazyChildren& operator=(const LazyChildren&) = delete;

    // Child `index` of `count`, made with `make` on first use; null outside.
    QAccessibleInterface* At(int index, int count,
                             const std::function<QAccessibleInterface*()>& make);
    // The index of a child made here, or -1.
    int IndexOf(const QAccessibleInterface* child) const;

private:
    std::vector<QAccessible::Id> ids_;
};

}  // namespace vantor
