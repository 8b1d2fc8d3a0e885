// Timestamps for the window benchmark (scripts/bench-window.sh). When the
// environment variable VANTOR_BENCH_REPORT is set to anything but "" or "0",
// a program writes one line per event to standard error:
//     EVENT NANOSECONDS
// where NANOSECONDS is CLOCK_MONOTONIC, the clock `vantor-clock` prints, so
// the script can subtract its own stamps. Events:
//     first-paint   the first frame of a window was handed to the X server
//     input-press   a mouse button press reached one of the program's windows
// Without the variable nothing is printed and nothing is installed.
#pragma once

#include <cstdint>

class QCoreApplication;
class QWidget;

namespace vantor {

bool BenchReportEnabled();
std::int64_t MonotonicNs();
// Writes "EVENT NS" now, if reporting is enabled.
void ReportBenchEvent(const char* event);
// Reports "first-paint" once, after the window's first paint has been flushed.
void ReportFirstPaint(QWidget* window);
// Reports "input-press" for every mouse button press the program receives.
void ReportInputPresses(QCoreApplication* app);

}  // namespace vantor
