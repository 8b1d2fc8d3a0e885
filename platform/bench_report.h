// Timestamps for the window benchmark (scripts/bench-window.sh). When the
// environment variable VANTOR_BENCH_REPORT is set to anything but "" or "0",
// a program writes one line per event to standard error:
//     EVENT NANOSECONDS
// where NANOSECONDS is CLOCK_MONOTONIC, the clock `vantor-clock` prints, so
// the script can subtract its own stamps. Events:
//     first-paint   the first frame of a window was handed to the X server
//                   (a minimised window's paints draw nothing and do not count)
//     first-paint-cpu  right after it: NANOSECONDS is the processor time the
//                   main thread had used since the program started
//     input-press   a mouse button press reached one of the program's windows
//     start-*       the desktop program's start-up phases (desktop/main.cpp,
//                   desktop/vantor_app.cpp); the floor stamps start-main and
//                   start-run too
// Without the variable nothing is printed and nothing is installed.
//
// With VANTOR_BENCH_CLOSE=1 as well, the desktop program closes its main
// window with the window's own close button once it has painted its first
// frame (and prints "closed NS"): the kernel lane's idle figure is taken on
// the offscreen platform, where no pointer can click it.
//
// With VANTOR_BENCH_STALL_MS=N set as well, a 1 ms heartbeat times the
// user-interface thread and every gap longer than N ms is reported as
//     ui-stall START_NS LENGTH_NS CPU_NS
// where CPU_NS is the processor time the thread itself used in the gap: on a
// busy machine the rest of the gap is time it waited to be scheduled.
// (kept apart because the heartbeat itself costs the CPU an idle figure counts).
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class QCoreApplication;
class QWidget;

namespace vantor {

bool BenchReportEnabled();
// VANTOR_BENCH_CLOSE is set (to anything but "" or "0") beside the report.
bool BenchCloseAfterFirstPaint();
std::int64_t MonotonicNs();
// Processor time used by the calling thread (CLOCK_THREAD_CPUTIME_ID).
std::int64_t ThreadCpuNs();
// Writes "EVENT NS" now, if reporting is enabled.
void ReportBenchEvent(const char* event);
// Calls onPainted once, after the first paint of the window that is not
// minimised has been flushed.
void WatchFirstPaint(QWidget* window, std::function<void()> onPainted);
// Reports "first-paint" once, at the moment WatchFirstPaint names.
void ReportFirstPaint(QWidget* window);
// Reports "input-press" for every mouse button press the program receives.
void ReportInputPresses(QCoreApplication* app);
// Reports "ui-stall" lines when VANTOR_BENCH_STALL_MS asks for them.
void ReportUiStalls(QCoreApplication* app);

// Beats every millisecond on the thread that owns it and calls onStall with
// the start and length (nanoseconds) of every gap between two beats that is
// longer than the threshold, the time that thread could not run its events,
// and the processor time the thread used in it.
class UiStallProbe : public QObject {
public:
    using StallHandler =
        std::function<void(std::int64_t start, std::int64_t length, std::int64_t cpu)>;
    UiStallProbe(std::int64_t thresholdNs, StallHandler onStall, QObject* parent = nullptr);

private:
    void Beat();

    std::int64_t thresholdNs_;
    StallHandler onStall_;
    QTimer timer_;
    std::int64_t last_;
    std::int64_t lastCpu_;
};

}  // namespace vantor
