/*
 * Turns what a window shows into accessibility events by comparing snapshots. The watcher filters
 * its dialog's events. A Show of an alert window sends an Alert at once. Any Paint or Show queues
 * one zero-delay Check, and scheduled_ keeps at most one queued. Check sends ObjectReorder when
 * the list of exposed controls differs from the last pass. For each control already in told_, it
 * sends name, state and value events for what differs from that record and then stores the new
 * record; a control seen for the first time is only recorded.
 */
#include "ui/accessible/accessibility_watch.h"

#include <QEvent>
#include <QTimer>

#include "ui/accessible/accessible_control.h"
#include "ui/accessible/accessible_dialog.h"
#include "ui/accessible/accessible_events.h"
#include "ui/dlg_base.h"

namespace vantor {
namespace {

// Marks each state whose fact flipped, not its new value: checked going from false to true sets
// checked here. Collapsed copies expanded because one toggle flips both.
QAccessible::State ChangedStates(const ControlFacts& was, const ControlFacts& now) {
    QAccessible::State s;
    s.checked = was.checked != now.checked;
    s.selected = was.selected != now.selected;
    s.expanded = was.expanded != now.expanded;
    s.collapsed = s.expanded;
    s.disabled = was.disabled != now.disabled;
    s.invisible = was.invisible != now.invisible;
    return s;
}

// Collapsed is not tested, since it always equals expanded.
bool Any(const QAccessible::State& s) {
    return s.checked || s.selected || s.expanded || s.disabled || s.invisible;
}

}  // namespace

AccessibilityWatch::AccessibilityWatch(CDlgBase* dialog) : QObject(dialog), dialog_(dialog) {
    dialog_->installEventFilter(this);
}

bool AccessibilityWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dialog_)
        return false;
    if (event->type() == QEvent::Show && dialog_->AnnouncedAsAlert()) {
        QAccessibleEvent alert(dialog_, QAccessible::Alert);
        TellAccessibility(alert);
    }
    // The paint shows what changed; the comparison runs once the event loop
    // is free again, so a burst of paints costs one comparison.
    if ((event->type() == QEvent::Paint || event->type() == QEvent::Show) && !scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] { Check(); });
    }
    return false;
}

void AccessibilityWatch::Check() {
    // Cleared first, so a paint during or after this pass can queue the next one.
    scheduled_ = false;
    AccessibleDialog* window = DialogInterface(dialog_);
    if (window == nullptr || !AccessibilityListening())
        return;
    const std::vector<CControlBase*> exposed = window->ExposedControls();
    // seen_ is false on the first full pass, so the initial list becomes the baseline without a
    // reorder event.
    if (seen_ && exposed != exposed_) {
        QAccessibleEvent reorder(window, QAccessible::ObjectReorder);
        TellAccessibility(reorder);
    }
    exposed_ = exposed;
    for (CControlBase* c : exposed) {
        Told now{window->NameOf(c), FactsOf(*c)};
        auto it = told_.find(c);
        if (it == told_.end()) {
            told_.emplace(c, std::move(now));
            continue;
        }
        Told& was = it->second;
        AccessibleControl* iface = window->InterfaceOf(c);
        if (was.name != now.name) {
            QAccessibleEvent named(iface, QAccessible::NameChanged);
            TellAccessibility(named);
        }
        if (const QAccessible::State changed = ChangedStates(was.facts, now.facts); Any(changed)) {
            QAccessibleStateChangeEvent stateChange(iface, changed);
            TellAccessibility(stateChange);
        }
        // Only controls with a number send it; a change in shown text is sent by the check below.
        if (now.facts.hasValue && was.facts.value != now.facts.value) {
            QAccessibleValueChangeEvent valueChange(iface, now.facts.value);
            TellAccessibility(valueChange);
        }
        if (was.facts.valueText != now.facts.valueText) {
            // A combo box's choice: Qt tells it as the box's value.
            QAccessibleValueChangeEvent text(iface, now.facts.valueText);
            TellAccessibility(text);
        }
        was = std::move(now);
    }
    seen_ = true;
}

}  // namespace vantor
