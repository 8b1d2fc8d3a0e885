/*
 * ShowModeless gives each dialog an event-filter child that calls deleteLater on the dialog's Hide
 * event, then shows it with Create; the filter is a child of the dialog, so it goes with it.
 */
#include "mainwnd/modeless.h"

#include <QEvent>
#include <QObject>

#include "ui/dlg_base.h"

namespace vantor {

namespace {

// Deletes the watched dialog once it hides.
class DeleteWhenHidden : public QObject {
public:
    explicit DeleteWhenHidden(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            watched->deleteLater();
        // Returning false lets the dialog handle its own Hide as usual.
        return false;
    }
};

}  // namespace

void ShowModeless(CDlgBase* dialog) {
    dialog->installEventFilter(new DeleteWhenHidden(dialog));
    dialog->Create();
}

}  // namespace vantor
