/*
 * Answers accessibility queries for one windowless control, and for each row of a list view, by
 * reading the live control on every call. control() is the gate: it yields the control only while
 * its dialog exists and still lists it, so queries on a deleted control get empty or invalid
 * answers. A row holds its list's interface and a row number, and asks the list view for text,
 * position, selection and visibility. Actions are posted with a zero-delay timer on the dialog,
 * and they check again when they run that the control is still listed.
 */
#include "ui/accessible/accessible_control.h"

#include <QTimer>
#include <algorithm>

#include "ui/accessible/accessible_dialog.h"
#include "ui/dlg_base.h"
#include "ui/list_views.h"

namespace vantor {

AccessibleControl::AccessibleControl(CDlgBase* dialog, CControlBase* control)
    : dialog_(dialog), control_(control) {}

// Returns null once the QPointer has cleared because the dialog was destroyed, or once
// ControlList(0) no longer holds the stored pointer; control_ is never dereferenced before this
// check.
CControlBase* AccessibleControl::control() const {
    if (dialog_.isNull())
        return nullptr;
    // The dialog empties its lists before it deletes its controls.
    const auto& all = dialog_->ControlList(0);
    return std::find(all.begin(), all.end(), control_) != all.end() ? control_ : nullptr;
}

ControlFacts AccessibleControl::Facts() const {
    const CControlBase* c = control();
    return c != nullptr ? FactsOf(*c) : ControlFacts{};
}

bool AccessibleControl::isValid() const {
    return control() != nullptr;
}

QWindow* AccessibleControl::window() const {
    return dialog_.isNull() ? nullptr : dialog_->window()->windowHandle();
}

QAccessibleInterface* AccessibleControl::parent() const {
    return dialog_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(dialog_.data());
}

// Only a list view has children, one per row; any other control, or a gone one, reports zero.
int AccessibleControl::childCount() const {
    const auto* list = dynamic_cast<const CListViewBase*>(control());
    return list != nullptr ? list->RowCount() : 0;
}

// rows_ hands out the row interface at index, given the current count and a factory to call when
// it needs a new one; the const_cast lets the row keep a non-const parent pointer.
QAccessibleInterface* AccessibleControl::child(int index) const {
    return rows_.At(index, childCount(), [&] {
        return new AccessibleListRow(const_cast<AccessibleControl*>(this), index);
    });
}

AccessibleControl::~AccessibleControl() = default;

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    return rows_.IndexOf(child);
}

QAccessibleInterface* AccessibleControl::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* row = child(i); row->rect().contains(x, y))
            return row;
    return nullptr;
}

QString AccessibleControl::text(QAccessible::Text t) const {
    const CControlBase* c = control();
    if (c == nullptr)
        return {};
    switch (t) {
        case QAccessible::Name: {
            // The name comes from the dialog, so it is the same unique name that
            // AccessibilityWatch compares when it sends NameChanged.
            const AccessibleDialog* d = DialogInterface(dialog_.data());
            return d != nullptr ? d->NameOf(c) : QString();
        }
        case QAccessible::Value: {
            const ControlFacts f = FactsOf(*c);
            // Shown text wins over the number. The number is used only when there is no text and
            // the control has a value: a value of 42 with an empty valueText gives "42".
            if (!f.valueText.isEmpty() || !f.hasValue)
                return f.valueText;
            return QString::number(f.value);
        }
        case QAccessible::Description: {
            // The whole caption when the window had to cut it short, else what
            // a control without a number shows as its value (a combo box's
            // choice, a DPI figure): AT-SPI reads a value only as a number.
            if (!c->CutText().isEmpty())
                return c->CutText();
            const ControlFacts f = FactsOf(*c);
            return f.hasValue ? QString() : f.valueText;
        }
        default:
            return {};
    }
}

QRect AccessibleControl::rect() const {
    const CControlBase* c = control();
    if (c == nullptr)
        return {};
    // The control's rect is in the dialog's coordinates, and only its corner is mapped to the
    // screen: local (10, 20) in a dialog at (300, 200) gives (310, 220), with the same size.
    const QRect local = c->GetRect().toQRect();
    return QRect(dialog_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role AccessibleControl::role() const {
    return Facts().role;
}

QAccessible::State AccessibleControl::state() const {
    QAccessible::State s;
    const CControlBase* c = control();
    if (c == nullptr) {
        s.invalid = true;
        return s;
    }
    const ControlFacts f = FactsOf(*c);
    // A control is hidden from the reader when it is hidden itself or when its whole dialog is not
    // visible.
    s.invisible = f.invisible || !dialog_->isVisible();
    s.offscreen = s.invisible;
    s.disabled = f.disabled;
    s.checkable = f.checkable;
    s.checked = f.checked;
    s.selected = f.selected;
    s.expandable = f.expandable;
    s.expanded = f.expandable && f.expanded;
    s.collapsed = f.expandable && !f.expanded;
    s.hasPopup = f.hasPopup;
    s.readOnly = f.readOnly;
    s.focusable = c->TakesFocus();
    s.focused = dialog_->FocusedControl() == c;
    return s;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    // The action and value interfaces are offered only to controls whose facts have an action or a
    // value, so a reader never gets an interface with nothing behind it.
    const ControlFacts f = Facts();
    if (type == QAccessible::ActionInterface && !f.action.isEmpty())
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && f.hasValue)
        return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
}

QStringList AccessibleControl::actionNames() const {
    const ControlFacts f = Facts();
    // A disabled or hidden control lists no action, and doAction refuses any name that is not
    // listed here.
    if (f.action.isEmpty() || f.disabled || f.invisible)
        return {};
    return {f.action};
}

// The activation runs once the accessibility call has been answered: it may
// open a modal dialog, whose run would hold the answer back until the dialog
// ends, and the screen reader waiting for it.
void AccessibleControl::doAction(const QString& actionName) {
    CControlBase* c = control();
    if (c == nullptr || !actionNames().contains(actionName))
        return;
    // The dialog is captured as a QPointer copy and the control as a raw pointer, so the task
    // checks both again; the control may be deleted before the timer fires.
    QTimer::singleShot(0, dialog_.data(), [dialog = dialog_, c] {
        if (dialog.isNull())
            return;
        const auto& all = dialog->ControlList(0);
        if (std::find(all.begin(), all.end(), c) != all.end())
            c->Activate();
    });
}

QStringList AccessibleControl::keyBindingsForAction(const QString&) const {
    return {};
}

QVariant AccessibleControl::currentValue() const {
    return Facts().value;
}

// Values are the window's to set, through the keyboard or the pointer: a
// value written here would bypass the rules that decide what the mouse may
// hold.
void AccessibleControl::setCurrentValue(const QVariant&) {}

QVariant AccessibleControl::maximumValue() const {
    return Facts().maximum;
}

QVariant AccessibleControl::minimumValue() const {
    return Facts().minimum;
}

QVariant AccessibleControl::minimumStepSize() const {
    return 1;
}

// A row stays valid only while its index is below the list's current row count, so rows left over
// after the list shrinks become invalid.
bool AccessibleListRow::isValid() const {
    return list_->isValid() && row_ < list_->childCount();
}

QString AccessibleListRow::text(QAccessible::Text t) const {
    const auto* list = dynamic_cast<const CListViewBase*>(list_->control());
    if (t != QAccessible::Name || list == nullptr || row_ >= list->RowCount())
        return {};
    return list->RowName(row_);
}

QRect AccessibleListRow::rect() const {
    const auto* list = dynamic_cast<const CListViewBase*>(list_->control());
    if (list == nullptr)
        return {};
    const QRect whole = list_->rect();
    // Rows are laid out from the first visible row down. With the list's top at 100, firstVisible
    // 3 and RowHeight 20, row 5 starts at 140 and row 1 at 60, above the list, which state() marks
    // invisible.
    const int top = whole.top() + (row_ - list->firstVisible) * list->RowHeight();
    return QRect(whole.left(), top, whole.width(), list->RowHeight());
}

QAccessible::State AccessibleListRow::state() const {
    QAccessible::State s;
    const auto* list = dynamic_cast<const CListViewBase*>(list_->control());
    if (list == nullptr) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = list->selectedRow == row_;
    // The list's keyboard focus is on its selected row.
    s.focused = s.selected && list_->dialog() != nullptr &&
                list_->dialog()->FocusedControl() == list_->control();
    // Shown means inside the visible window: firstVisible 3 with 5 VisibleRows shows rows 3 to 7.
    const bool shown =
        row_ >= list->firstVisible && row_ < list->firstVisible + list->VisibleRows();
    s.invisible = !shown || list_->state().invisible;
    s.offscreen = s.invisible;
    return s;
}

void* AccessibleListRow::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList AccessibleListRow::actionNames() const {
    const QAccessible::State s = state();
    if (s.invalid || list_->state().disabled || list_->state().invisible)
        return {};
    return {QAccessibleActionInterface::pressAction(),
            QAccessibleActionInterface::setFocusAction()};
}

// As the list's own actions, the selection runs once the call has been
// answered: selecting a row may open nothing, but the window's handlers may.
void AccessibleListRow::doAction(const QString& actionName) {
    if (!actionNames().contains(actionName))
        return;
    CDlgBase* dialog = list_->dialog();
    auto* list = dynamic_cast<CListViewBase*>(list_->control());
    if (dialog == nullptr || list == nullptr)
        return;
    const bool focus = actionName == QAccessibleActionInterface::setFocusAction();
    // The row number and list pointer are copied into the task. The list's presence in
    // ControlList(0) is checked again when the task runs, since the list may have been deleted in
    // the meantime.
    QTimer::singleShot(0, dialog, [dialog = QPointer<CDlgBase>(dialog), list, row = row_, focus] {
        if (dialog.isNull())
            return;
        const auto& all = dialog->ControlList(0);
        if (std::find(all.begin(), all.end(), list) == all.end())
            return;
        // Once the list is focused and the row selected, the row reports itself focused in
        // state().
        if (focus)
            dialog->SetFocusedControl(list);
        list->SelectRow(row);
    });
}

}  // namespace vantor
