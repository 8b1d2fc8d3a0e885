#include "ui/accessible/accessible_dialog.h"

#include <QSet>
#include <algorithm>

#include "ui/accessible/accessible_control.h"
#include "ui/accessible/accessible_names.h"
#include "ui/accessible/control_facts.h"
#include "ui/dlg_base.h"

namespace vantor {
namespace {

// The title lines of the skinned windows end above this (layout units).
constexpr int kTitleLineBottom = 40;

// What the window is: a notice is an alert, a window with an owner a
// dialog, the main window a window.
QAccessible::Role WindowRole(const CDlgBase* dialog) {
    if (dialog->AnnouncedAsAlert())
        return QAccessible::AlertMessage;
    return dialog->parentWidget() != nullptr ? QAccessible::Dialog : QAccessible::Window;
}

bool IsText(const CControlBase& control) {
    return FactsOf(control).role == QAccessible::StaticText;
}

}  // namespace

AccessibleDialog::AccessibleDialog(CDlgBase* dialog)
    : QAccessibleWidget(dialog, WindowRole(dialog)) {}

AccessibleDialog::~AccessibleDialog() {
    for (const auto& [control, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

CDlgBase* AccessibleDialog::dialog() const {
    return static_cast<CDlgBase*>(widget());
}

// Every control with a role, less the texts that say nothing and the texts
// that are the label of a control (or edit box) beside them (the control carries their
// words as its name, so the reader says them once, with the control).
std::vector<const CControlBase*> AccessibleDialog::Texts() const {
    std::vector<const CControlBase*> texts;
    for (const CControlBase* c : dialog()->ControlList(0))
        if (IsText(*c))
            texts.push_back(c);
    return texts;
}

QString AccessibleDialog::BaseNameOf(const CControlBase* control) const {
    QString name = BaseAccessibleName(*control);
    if (name.isEmpty() && !IsText(*control))
        name = LabelNear(control->GetRect(), Texts(), dialog()->scale());
    return name;
}

std::vector<CControlBase*> AccessibleDialog::ExposedControls() const {
    std::vector<CControlBase*> exposed;
    QSet<QString> controlNames;
    for (CControlBase* c : dialog()->ControlList(0)) {
        if (FactsOf(*c).role == QAccessible::NoRole)
            continue;
        exposed.push_back(c);
        if (!IsText(*c))
            controlNames.insert(BaseNameOf(c));
    }
    for (int i = 0; i < WidgetChildCount(); ++i)
        if (QAccessibleInterface* native = child(i))
            controlNames.insert(native->text(QAccessible::Name));
    std::erase_if(exposed, [&](const CControlBase* c) {
        if (!IsText(*c))
            return false;
        const QString words = BaseAccessibleName(*c);
        return words.isEmpty() || controlNames.contains(words);
    });
    return exposed;
}

AccessibleControl* AccessibleDialog::InterfaceOf(CControlBase* control) const {
    if (control == nullptr)
        return nullptr;
    const std::vector<CControlBase*> exposed = ExposedControls();
    if (std::find(exposed.begin(), exposed.end(), control) == exposed.end())
        return nullptr;
    auto it = ids_.find(control);
    if (it == ids_.end())
        it = ids_.emplace(control, QAccessible::registerAccessibleInterface(
                                       new AccessibleControl(dialog(), control)))
                 .first;
    return static_cast<AccessibleControl*>(QAccessible::accessibleInterface(it->second));
}

QString AccessibleDialog::NameOf(const CControlBase* control) const {
    const std::vector<CControlBase*> exposed = ExposedControls();
    std::vector<QString> base;
    base.reserve(exposed.size());
    for (const CControlBase* c : exposed)
        base.push_back(BaseNameOf(c));
    const std::vector<QString> names = UniqueNames(base);
    for (std::size_t i = 0; i < exposed.size(); ++i)
        if (exposed[i] == control)
            return names[i];
    return BaseNameOf(control);
}

int AccessibleDialog::WidgetChildCount() const {
    return QAccessibleWidget::childCount();
}

int AccessibleDialog::childCount() const {
    return WidgetChildCount() + static_cast<int>(ExposedControls().size());
}

QAccessibleInterface* AccessibleDialog::child(int index) const {
    const int widgets = WidgetChildCount();
    if (index < widgets) {
        QAccessibleInterface* native = QAccessibleWidget::child(index);
        // An edit box is named by its label, as a control is; the box of a
        // window that asks for one thing, by the window's question.
        if (auto* box = native != nullptr ? qobject_cast<QWidget*>(native->object()) : nullptr;
            box != nullptr && box->accessibleName().isEmpty()) {
            QString label = LabelNear(Rect::fromQRect(box->geometry()), Texts(), dialog()->scale());
            if (label.isEmpty())
                label = text(QAccessible::Name);
            box->setAccessibleName(label);
        }
        return native;
    }
    const std::vector<CControlBase*> exposed = ExposedControls();
    const auto i = static_cast<std::size_t>(index - widgets);
    return i < exposed.size() ? InterfaceOf(exposed[i]) : nullptr;
}

int AccessibleDialog::indexOfChild(const QAccessibleInterface* child) const {
    const int widgets = WidgetChildCount();
    if (child != nullptr && child->object() != nullptr)
        return QAccessibleWidget::indexOfChild(child);
    const std::vector<CControlBase*> exposed = ExposedControls();
    for (std::size_t i = 0; i < exposed.size(); ++i) {
        const auto it = ids_.find(exposed[i]);
        if (it != ids_.end() && QAccessible::accessibleInterface(it->second) == child)
            return widgets + static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* AccessibleDialog::childAt(int x, int y) const {
    if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y))
        return widgetChild;
    const QPoint local = dialog()->mapFromGlobal(QPoint(x, y));
    for (CControlBase* c : ExposedControls())
        if (c->IsDisplayed() && c->GetRect().contains(local.x(), local.y()))
            return InterfaceOf(c);
    return nullptr;
}

QAccessibleInterface* AccessibleDialog::focusChild() const {
    if (QAccessibleInterface* control = InterfaceOf(dialog()->FocusedControl()))
        return control;
    return QAccessibleWidget::focusChild();
}

// A window without a name of its own is called by its title line: the
// first text at its top.
QString AccessibleDialog::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && dialog()->accessibleName().isEmpty())
        for (const CControlBase* c : Texts())
            if (c->IsDisplayed() && c->GetRect().top < dialog()->S(kTitleLineBottom))
                return BaseAccessibleName(*c);
    return QAccessibleWidget::text(t);
}

QAccessible::Role AccessibleDialog::role() const {
    return WindowRole(dialog());
}

AccessibleDialog* DialogInterface(CDlgBase* dialog) {
    return dynamic_cast<AccessibleDialog*>(QAccessible::queryAccessibleInterface(dialog));
}

}  // namespace vantor
