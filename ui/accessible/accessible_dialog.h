// AccessibleDialog: the accessibility interface of a skinned window
// (CDlgBase). Qt sees one widget; its children here are the window's native
// child widgets (edit boxes) followed by its windowless controls in creation
// order, each an AccessibleControl. Pictures that only decorate and texts
// that show nothing are left out. It gives every control its name, made
// unique among its siblings (AccessibleNames), and keeps the child
// interfaces, which it deletes when the window goes. The window's own name
// and description are the widget's (setAccessibleName, else the title).
#pragma once

#include <QAccessibleWidget>
#include <unordered_map>
#include <vector>

namespace vantor {

class CControlBase;
class CDlgBase;
class AccessibleControl;

class AccessibleDialog : public QAccessibleWidget {
public:
    explicit AccessibleDialog(CDlgBase* dialog);
    ~AccessibleDialog() override;

    CDlgBase* dialog() const;
    // The controls a screen reader sees, in order.
    std::vector<CControlBase*> ExposedControls() const;
    // The control's interface (made on first use); null for a control that
    // is not exposed.
    AccessibleControl* InterfaceOf(CControlBase* control) const;
    // The control's name, unique among the window's exposed controls.
    QString NameOf(const CControlBase* control) const;
    // Its name before that: its own, else its label's (LabelNear).
    QString BaseNameOf(const CControlBase* control) const;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

private:
    int WidgetChildCount() const;
    std::vector<const CControlBase*> Texts() const;

    mutable std::unordered_map<const CControlBase*, QAccessible::Id> ids_;
};

// The dialog interface of a window, null when accessibility has not made one
// (no factory installed, or the window is no CDlgBase).
AccessibleDialog* DialogInterface(CDlgBase* dialog);

}  // namespace vantor
