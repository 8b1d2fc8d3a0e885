// AccessibleControl: the accessibility interface of one windowless control,
// a child of its dialog's interface (AccessibleDialog). It holds no state of
// its own: every answer reads the control through FactsOf, so what the
// screen reader hears is what the window shows. Its action does what the
// keyboard does with the control (CControlBase::Activate), which is what a
// click does. A list view's rows are its children (AccessibleListRow).
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

#include "ui/accessible/control_facts.h"
#include "ui/accessible/lazy_children.h"

namespace vantor {

class CControlBase;
class CDlgBase;

class AccessibleControl : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleValueInterface {
public:
    AccessibleControl(CDlgBase* dialog, CControlBase* control);
    ~AccessibleControl() override;

    // The control, or null once it or its dialog is gone.
    CControlBase* control() const;
    CDlgBase* dialog() const { return dialog_.data(); }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ControlFacts Facts() const;

    QPointer<CDlgBase> dialog_;
    CControlBase* control_;
    // The interfaces of a list's rows, made on first use.
    mutable LazyChildren rows_;
};

// One row of a list view: a list item named by its text, selected while it
// is the list's selected row. Its actions select it as a click does (press),
// and with the list's keyboard focus (set focus, which AT-SPI's grabFocus
// runs): Qt 6.4 has no selection interface for a screen reader to select
// rows through.
class AccessibleListRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleListRow(AccessibleControl* list, int row) : list_(list), row_(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    AccessibleControl* list_;
    int row_;
};

}  // namespace vantor
