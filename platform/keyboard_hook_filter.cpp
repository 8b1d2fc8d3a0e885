#include "platform/keyboard_hook_filter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "platform/x_keycode_to_vk.h"

namespace vantor {
namespace {

// Milliseconds of the monotonic clock, for events that come without a time.
std::uint64_t MonotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint64_t>(clock.msecsSinceReference());
}

}  // namespace

std::uint8_t VirtualKeyOf(const QKeyEvent& event) {
    return VirtualKeyForXKeycode(event.nativeScanCode());
}

InWindowKeyFilter::InWindowKeyFilter(Sink sink) : sink_(std::move(sink)) {
    QCoreApplication::instance()->installEventFilter(this);
}

InWindowKeyFilter::~InWindowKeyFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool InWindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A key event reaches its window first and is then passed on to the focus
    // widget and up its parents; take it once, at the window.
    if (!watched->isWindowType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool release = type == QEvent::KeyRelease;
    // A held key repeats as further presses, without the releases the window
    // system puts between them.
    if (release && key->isAutoRepeat())
        return false;
    const std::uint8_t vk = VirtualKeyOf(*key);
    if (vk == 0)
        return false;
    const std::uint64_t time = key->timestamp() != 0 ? key->timestamp() : MonotonicMs();
    sink_(vk, release, static_cast<std::uint32_t>(time));
    return false;
}

}  // namespace vantor
