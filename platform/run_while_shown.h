// RunWhileShown: a repeating timer that runs only while a window is shown, so
// a check that matters only for a visible window costs nothing (no wake-ups)
// while the program sits hidden in the notification area. The timer starts
// on each show and stops on each hide; destroying this object ends that.
#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace vantor {

class RunWhileShown : public QObject {
public:
    RunWhileShown(QWidget* window, QTimer* timer, int intervalMs);
    ~RunWhileShown() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QTimer> timer_;
    int intervalMs_;
};

}  // namespace vantor
