// Where the pointer is, asked of the window system at the moment rather than
// learnt from the enter and leave events a window was sent: a compositor's
// Xwayland can let a leave go missing, and goes on reporting the pointer's
// last position over its windows after the pointer moved to the desktop
// (only the window the X pointer is in follows it there).
#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace vantor {

// The pointer's position in the coordinates of the top-level `window` while
// the pointer is over the window itself (not over a window above it, not
// over the desktop); nothing otherwise or while the window is hidden.
// X11 and Xwayland: the window the X server has the pointer in. Wayland: the
// window Qt's pointer focus is on, from the compositor's enter and leave.
// Elsewhere (offscreen): the cursor position inside the window's rectangle.
std::optional<QPoint> PointerInWindow(const QWidget* window);

}  // namespace vantor
