// AccessiblePopup: the accessibility interface of a list popup (a drop-down
// list or a menu, CItemPopup): a popup menu whose entries are its children,
// menu items named by their text (separators as separators). The current
// entry (the one the pointer or the arrows highlight) is selected and
// focused; an entry's action chooses it, as Enter does on the current row.
#pragma once

#include <QAccessibleWidget>

#include "ui/accessible/lazy_children.h"

namespace vantor {

class CItemPopup;

class AccessiblePopup : public QAccessibleWidget {
public:
    explicit AccessiblePopup(CItemPopup* popup);
    ~AccessiblePopup() override;

    CItemPopup* popup() const;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    mutable LazyChildren items_;
};

class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(const AccessiblePopup* menu, int index) : menu_(menu), index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return menu_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<AccessiblePopup*>(menu_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessiblePopup* menu_;
    int index_;
};

}  // namespace vantor
