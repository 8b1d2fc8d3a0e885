/*
 * A 3840-wide primary screen gives scale 2, a 2560-wide one gives 1.
 */
#include "platform/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>

namespace vantor {

int LayoutScaleForPrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 1 : LayoutScaleForWidth(screen->geometry().width());
}

}  // namespace vantor
