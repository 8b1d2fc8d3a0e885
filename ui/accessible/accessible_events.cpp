/*
 * Sends every accessibility event through one sink held in a function-local static. The sink is a
 * test's sink while one is set, else Qt's updateAccessibility.
 */
#include "ui/accessible/accessible_events.h"

#include <utility>

namespace vantor {
namespace {

AccessibilityEventSink& Sink() {
    static AccessibilityEventSink sink;
    return sink;
}

}  // namespace

bool AccessibilityListening() {
    return Sink() || QAccessible::isActive();
}

void TellAccessibility(QAccessibleEvent& event) {
    if (Sink())
        Sink()(event);
    else
        QAccessible::updateAccessibility(&event);
}

AccessibilityEventSink SetAccessibilityEventSink(AccessibilityEventSink sink) {
    // std::exchange hands back the previous sink, so a caller can put it back.
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace vantor
