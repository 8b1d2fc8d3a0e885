// Test helper: a key event as the window system delivers it, with the X
// keycode as its native scan code, sent to a window's QWindow (where the
// in-window key capture takes it) and passed on to the focus widget.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>

namespace vantor::test {

// Left Shift, right Shift and A on a PC keyboard (evdev code + 8).
inline constexpr std::uint32_t kXKeyShiftL = 50;
inline constexpr std::uint32_t kXKeyShiftR = 62;
inline constexpr std::uint32_t kXKeyA = 38;

inline void SendNativeKey(QWidget* window, QEvent::Type type, std::uint32_t xKeycode,
                          std::uint64_t timestamp = 0, bool autoRepeat = false) {
    QKeyEvent e(type, Qt::Key_unknown, Qt::NoModifier, xKeycode, 0, 0, QString(), autoRepeat);
    e.setTimestamp(timestamp);
    QWidget* top = window->window();
    top->winId();  // makes sure the native window exists, shown or not
    QCoreApplication::sendEvent(top->windowHandle(), &e);
}

inline void TapNativeKey(QWidget* window, std::uint32_t xKeycode, std::uint64_t timestamp = 0) {
    SendNativeKey(window, QEvent::KeyPress, xKeycode, timestamp);
    SendNativeKey(window, QEvent::KeyRelease, xKeycode, timestamp);
}

}  // namespace vantor::test
