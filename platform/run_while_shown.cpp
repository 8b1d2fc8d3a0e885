/*
 * Couples a timer to a window's Show and Hide events through an event filter, starting at once if
 * the window is already visible; both are guarded pointers, so either may be destroyed first.
 */
#include "platform/run_while_shown.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vantor {

RunWhileShown::RunWhileShown(QWidget* window, QTimer* timer, int intervalMs)
    : window_(window), timer_(timer), intervalMs_(intervalMs) {
    window->installEventFilter(this);
    if (window->isVisible())
        timer->start(intervalMs_);
}

RunWhileShown::~RunWhileShown() {
    if (window_)
        window_->removeEventFilter(this);
}

bool RunWhileShown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && timer_) {
        if (event->type() == QEvent::Show)
            timer_->start(intervalMs_);
        else if (event->type() == QEvent::Hide)
            timer_->stop();
    }
    // The event always passes on, so the window still handles its own show and hide.
    return false;
}

}  // namespace vantor
