/*
 * Answers where the pointer is over a top-level window by asking the window system at the moment
 * of the call. On X11 it walks the X window tree from the root, following each window's child that
 * holds the pointer, until it reaches the window's own X window, then turns device pixels into
 * logical ones. On Wayland it first requires Qt's pointer focus on the window. Both Wayland and
 * other platforms then map the global cursor position into the window and keep it only inside its
 * rectangle.
 */
#include "platform/pointer_position.h"

#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

namespace vantor {
namespace {

using QueryReply = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>;

// xcb allocates the reply with malloc, so the unique_ptr frees it with std::free; a failed request
// gives a null reply, which callers treat as no position.
QueryReply QueryPointer(xcb_connection_t* connection, xcb_window_t window) {
    return {xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr),
            &std::free};
}

// Down from the root, each window's child that holds the pointer, until the
// target (a window manager's frame may stand between) or no window.
std::optional<QPoint> PointerInXWindow(xcb_connection_t* connection, xcb_window_t target) {
    // This first query only supplies the root to start from and whether the pointer is on the
    // target's screen at all.
    QueryReply reply = QueryPointer(connection, target);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    xcb_window_t window = reply->root;
    // A chain of more than eight nested child windows counts as not found, which bounds the number
    // of round trips to the server.
    constexpr int kMostNesting = 8;
    for (int depth = 0; depth < kMostNesting; ++depth) {
        reply = QueryPointer(connection, window);
        if (!reply || reply->child == XCB_NONE)
            return std::nullopt;
        // Reaching the target down this path means no other top-level window covers the pointer
        // there; it is queried once more for coordinates relative to itself.
        if (reply->child == target) {
            reply = QueryPointer(connection, target);
            if (!reply)
                return std::nullopt;
            return QPoint(reply->win_x, reply->win_y);
        }
        window = reply->child;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QPoint> PointerInWindow(const QWidget* window) {
    if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr)
        return std::nullopt;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr)
            return std::nullopt;
        const std::optional<QPoint> device =
            PointerInXWindow(x11->connection(), static_cast<xcb_window_t>(window->winId()));
        if (!device)
            return std::nullopt;
        // win_x and win_y are device pixels: at ratio 2, a pointer at device (300, 100) becomes
        // logical (150, 50).
        const qreal ratio = window->windowHandle()->devicePixelRatio();
        return QPoint(qRound(device->x() / ratio), qRound(device->y() / ratio));
    }
    // Without pointer focus the cursor position is not trusted on Wayland; with it, the rectangle
    // check below still applies.
    if (platform.startsWith(QLatin1String("wayland")) && !window->underMouse())
        return std::nullopt;
    const QPoint at = window->mapFromGlobal(QCursor::pos());
    if (!window->rect().contains(at))
        return std::nullopt;
    return at;
}

}  // namespace vantor
