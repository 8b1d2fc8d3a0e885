// Modal dialogs as the window tests meet them: found among the top-level
// windows once their modal run has begun, and driven from a timer because
// the modal run does not return until they end.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vantor::test {

// The dialog of class T whose modal run is under way, or null.
template <typename T>
T* RunningModal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = dynamic_cast<T*>(w); dlg != nullptr && dlg->IsModalRunning())
            return dlg;
    return nullptr;
}

// Once a dialog of class T runs modally, `act` drives it (and must end it).
// The poll belongs to `owner`, so it goes with the window it waits on.
template <typename T>
void WhenModal(QObject* owner, std::function<void(T&)> act, int pollMs = 10) {
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        if (T* dlg = RunningModal<T>()) {
            poll->stop();
            poll->deleteLater();
            act(*dlg);
        }
    });
    poll->start(pollMs);
}

}  // namespace vantor::test
