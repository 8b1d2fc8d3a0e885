// AccessibilityWatch: tells screen readers what changed in a window. After
// each paint of the window (every change a user can see repaints it) it
// compares each exposed control's name, states and value with what it told
// last and sends the accessibility events for the differences: state
// changes, value changes, name changes, and the children changing when a
// control comes or goes. A notice is announced as an alert when it shows.
// One place for every change, so no handler has to remember to tell.
#pragma once

#include <QObject>
#include <unordered_map>
#include <vector>

#include "ui/accessible/control_facts.h"

namespace vantor {

class CControlBase;
class CDlgBase;

class AccessibilityWatch : public QObject {
public:
    // Made by the window's accessibility interface; a child of the window.
    explicit AccessibilityWatch(CDlgBase* dialog);

    // Compares now and sends what changed (tests call it directly; the
    // window's paints schedule it).
    void Check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Told {
        QString name;
        ControlFacts facts;
    };

    CDlgBase* dialog_;
    bool scheduled_ = false;
    bool seen_ = false;
    std::vector<CControlBase*> exposed_;
    std::unordered_map<const CControlBase*, Told> told_;
};

}  // namespace vantor
