/*
 * Connects the skinned windows to Qt's accessibility layer in three ways. A factory gives each
 * dialog and each item popup its interface. Two observers turn focus moves between windowless
 * controls, and moves of a menu's current entry, into Focus events. InstallAccessibility registers
 * all three behind a static flag, so later calls return at once. The observers send nothing unless
 * AccessibilityListening reports a listener and an interface for the window or entry already
 * exists.
 */
#include "ui/accessible/install_accessibility.h"

#include "ui/accessible/accessibility_watch.h"
#include "ui/accessible/accessible_control.h"
#include "ui/accessible/accessible_dialog.h"
#include "ui/accessible/accessible_events.h"
#include "ui/accessible/accessible_popup.h"
#include "ui/dlg_base.h"
#include "ui/item_popup.h"

namespace vantor {
namespace {

// Qt calls this for a QObject that has no interface yet. The class name is ignored and the kind is
// found by dynamic_cast. Returning null leaves the object to Qt's other factories.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    if (auto* dialog = dynamic_cast<CDlgBase*>(object)) {
        // The interface exists only while a screen reader (or another
        // client) asks, so the watch costs nothing otherwise.
        new AccessibilityWatch(dialog);
        return new AccessibleDialog(dialog);
    }
    if (auto* popup = dynamic_cast<CItemPopup*>(object))
        return new AccessiblePopup(popup);
    return nullptr;
}

// The control losing focus is not used. Only `to` is announced, through the interface its dialog's
// AccessibleDialog holds for it, and nothing is sent when the dialog has no interface yet or the
// control has none.
void TellFocus(CDlgBase& dialog, CControlBase*, CControlBase* to) {
    if (!AccessibilityListening())
        return;
    AccessibleDialog* window = DialogInterface(&dialog);
    if (window == nullptr)
        return;
    if (AccessibleControl* control = window->InterfaceOf(to)) {
        QAccessibleEvent focus(control, QAccessible::Focus);
        TellAccessibility(focus);
    }
}

// The keys moved a menu's current entry.
void TellCurrentItem(CItemPopup& popup, int row) {
    // A negative row means the menu has no current entry, so nothing is announced.
    if (!AccessibilityListening() || row < 0)
        return;
    if (QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&popup))
        if (QAccessibleInterface* item = menu->child(row)) {
            QAccessibleEvent focus(item, QAccessible::Focus);
            TellAccessibility(focus);
        }
}

}  // namespace

void InstallAccessibility() {
    // The flag makes repeat calls harmless: the factory and both observers are registered once
    // only.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(MakeInterface);
    CDlgBase::SetFocusObserver(TellFocus);
    CItemPopup::SetCurrentItemObserver(TellCurrentItem);
}

}  // namespace vantor
