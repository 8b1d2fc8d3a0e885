/*
 * Keeps the Qt id of each lazily made child interface, by child index, with 0 marking a slot not
 * made yet. At grows the vector to the asked index and registers make()'s result once per slot.
 * IndexOf maps an interface back to its slot, and the destructor deletes each registered one.
 */
#include "ui/accessible/lazy_children.h"

namespace vantor {

LazyChildren::~LazyChildren() {
    for (QAccessible::Id id : ids_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* LazyChildren::At(int index, int count,
                                       const std::function<QAccessibleInterface*()>& make) {
    if (index < 0 || index >= count)
        return nullptr;
    const auto i = static_cast<std::size_t>(index);
    // Growing fills new slots with 0: asking index 4 of an empty list gives size 5, with slots 0
    // to 3 still unmade.
    if (ids_.size() <= i)
        ids_.resize(i + 1, 0);
    if (ids_[i] == 0)
        ids_[i] = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(ids_[i]);
}

int LazyChildren::IndexOf(const QAccessibleInterface* child) const {
    // A linear search over made slots only, skipping zeros.
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child)
            return static_cast<int>(i);
    return -1;
}

}  // namespace vantor
