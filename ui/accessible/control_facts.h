// ControlFacts: what a screen reader is told about one windowless control,
// read from the control as it is now: its role, the states it has, its value
// with the range, and its default action. One function per control kind;
// nothing here changes a control.
#pragma once

#include <QAccessible>
#include <QString>

namespace vantor {

class CControlBase;

struct ControlFacts {
    // NoRole: a picture that only decorates; it is left out of the tree.
    QAccessible::Role role = QAccessible::NoRole;
    bool checkable = false;
    bool checked = false;
    bool selected = false;
    bool expandable = false;
    bool expanded = false;
    bool hasPopup = false;
    bool disabled = false;
    bool invisible = false;
    bool readOnly = false;
    // A value with its range (sliders, the sleep dial, the DPI bars, the
    // battery gauge); minimum == maximum when the control has none.
    bool hasValue = false;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    // What the control shows as its value (a combo box's choice, a DPI
    // figure), spoken after the name.
    QString valueText;
    // The caption the control draws, the name it has unless its window gave
    // it one; empty for a picture.
    QString caption;
    // The default action's name (QAccessibleActionInterface::pressAction()
    // and its kin); empty when the kind has none.
    QString action;

    bool operator==(const ControlFacts&) const = default;
};

ControlFacts FactsOf(const CControlBase& control);

}  // namespace vantor
