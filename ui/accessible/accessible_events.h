// The one road of the accessibility events this layer sends: to the
// desktop's accessibility layer (Qt's bridge), and only while someone there
// listens. A test may take the events instead, to see what a screen reader
// would hear without a screen reader.
#pragma once

#include <QAccessible>
#include <functional>

namespace vantor {

// Whether events are wanted now (a client listens, or a test's sink is set).
bool AccessibilityListening();
void TellAccessibility(QAccessibleEvent& event);

using AccessibilityEventSink = std::function<void(QAccessibleEvent&)>;
// Replaces the road with `sink` (empty: back to the desktop); returns the
// sink it replaces.
AccessibilityEventSink SetAccessibilityEventSink(AccessibilityEventSink sink);

}  // namespace vantor
