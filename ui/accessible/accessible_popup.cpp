/*
 * Presents a CItemPopup to Qt accessibility as a popup menu whose children are AccessibleMenuItem
 * objects. Each item holds only its parent interface and an index, and it rereads the popup's
 * Items() on every query. isValid guards each item, so an index past a shrunken list gives empty
 * text, an empty rect or an invalid state. Choosing an entry is queued to the event loop rather
 * than done inside the accessibility call.
 */
#include "ui/accessible/accessible_popup.h"

#include <QPointer>
#include <QTimer>

#include "ui/item_popup.h"

namespace vantor {

AccessiblePopup::AccessiblePopup(CItemPopup* popup)
    : QAccessibleWidget(popup, QAccessible::PopupMenu) {}

AccessiblePopup::~AccessiblePopup() = default;

CItemPopup* AccessiblePopup::popup() const {
    return static_cast<CItemPopup*>(widget());
}

int AccessiblePopup::childCount() const {
    return static_cast<int>(popup()->Items().size());
}

QAccessibleInterface* AccessiblePopup::child(int index) const {
    // The factory runs only when items_ has to build an interface for this index; indexOfChild
    // later looks up the same object in items_.
    return items_.At(index, childCount(), [&] { return new AccessibleMenuItem(this, index); });
}

int AccessiblePopup::indexOfChild(const QAccessibleInterface* child) const {
    return items_.IndexOf(child);
}

// Tests entries in order against their screen rects, and the first one that contains the point
// wins.
QAccessibleInterface* AccessiblePopup::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
            return item;
    return nullptr;
}

QAccessibleInterface* AccessiblePopup::focusChild() const {
    // Hovered() is negative when nothing is highlighted, which gives no focus child.
    const int current = popup()->Hovered();
    return current >= 0 ? child(current) : nullptr;
}

bool AccessibleMenuItem::isValid() const {
    // An item stays valid only while its menu is valid and its index is below the current entry
    // count.
    return menu_->isValid() && index_ < menu_->childCount();
}

QString AccessibleMenuItem::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid())
        return {};
    return menu_->popup()->Items()[static_cast<std::size_t>(index_)].text;
}

QRect AccessibleMenuItem::rect() const {
    if (!isValid())
        return {};
    const CItemPopup* popup = menu_->popup();
    const QRect local = popup->Items()[static_cast<std::size_t>(index_)].rect.toQRect();
    // Entry rects are local to the popup: the top-left corner is mapped to the screen and the size
    // is kept.
    return QRect(popup->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role AccessibleMenuItem::role() const {
    if (isValid() && menu_->popup()->Items()[static_cast<std::size_t>(index_)].separator)
        return QAccessible::Separator;
    return QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const CItemPopup* popup = menu_->popup();
    const PopupItem& item = popup->Items()[static_cast<std::size_t>(index_)];
    // A separator reports only whether it is visible; it is never focusable or selectable.
    s.invisible = !popup->isVisible();
    if (item.separator)
        return s;
    s.focusable = true;
    s.selectable = true;
    // The highlighted entry counts as both selected and focused, so a reader follows the arrow
    // keys.
    s.selected = s.focused = popup->Hovered() == index_;
    s.hasPopup = item.hasSubmenu;
    return s;
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
    // Separators expose no action interface, so they cannot be pressed.
    if (type == QAccessible::ActionInterface && role() == QAccessible::MenuItem)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleMenuItem::actionNames() const {
    if (role() != QAccessible::MenuItem)
        return {};
    return {pressAction()};
}

// The entry is chosen as a click chooses it, so the popup's owner hears the
// same messages (an entry with a submenu opens it).
void AccessibleMenuItem::doAction(const QString& actionName) {
    // Only a press on a valid entry that is not a separator acts; other names and stale indexes
    // are ignored.
    if (actionName != pressAction() || !isValid() || role() != QAccessible::MenuItem)
        return;
    // Chosen once the call is answered: the choice may open a modal dialog.
    QTimer::singleShot(0, menu_->popup(),
                       [popup = QPointer<CItemPopup>(menu_->popup()), index = index_] {
                           // The QPointer check skips the choice if the popup was destroyed before
                           // the queued call ran.
                           if (!popup.isNull())
                               popup->ChooseItem(index);
                       });
}

}  // namespace vantor
