#include "platform/bench_report.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace vantor {
namespace {

// Waits for the first paint event of one widget that draws a frame: a
// minimised window gets paint events too (the main window starts minimised
// until the mouse answers) but shows nothing, so those do not count. The
// call is queued from the paint event, so it runs after the repaint manager
// has flushed the painted frame to the window system.
class FirstPaintFilter : public QObject {
public:
    FirstPaintFilter(QWidget* window, std::function<void()> onPainted)
        : QObject(window), onPainted_(std::move(onPainted)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !reported_ && !window->isMinimized()) {
            reported_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    onPainted_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onPainted_;
    bool reported_ = false;
};

// Sees every press once: at the QWindow that receives it from the platform,
// before it is handed on to the widget under the pointer.
class PressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
            ReportBenchEvent("input-press");
        return QObject::eventFilter(watched, event);
    }
};

// Writes "EVENT FIRST [SECOND]" with one write, so lines from several
// threads never interleave.
void WriteReportLine(const char* event, std::int64_t first, std::int64_t second = -1,
                     std::int64_t third = -1) {
    char line[128];
    const int n =
        second < 0
            ? std::snprintf(line, sizeof line, "%s %lld\n", event, static_cast<long long>(first))
        : third < 0 ? std::snprintf(line, sizeof line, "%s %lld %lld\n", event,
                                    static_cast<long long>(first), static_cast<long long>(second))
                    : std::snprintf(line, sizeof line, "%s %lld %lld %lld\n", event,
                                    static_cast<long long>(first), static_cast<long long>(second),
                                    static_cast<long long>(third));
    if (n > 0 && ::write(STDERR_FILENO, line, static_cast<size_t>(n)) < 0)
        return;
}

bool EnvironmentSays(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

bool BenchReportEnabled() {
    static const bool enabled = EnvironmentSays("VANTOR_BENCH_REPORT");
    return enabled;
}

bool BenchCloseAfterFirstPaint() {
    return BenchReportEnabled() && EnvironmentSays("VANTOR_BENCH_CLOSE");
}

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::int64_t ThreadCpuNs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::int64_t{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

void ReportBenchEvent(const char* event) {
    if (BenchReportEnabled())
        WriteReportLine(event, MonotonicNs());
}

void ReportUiStalls(QCoreApplication* app) {
    const char* value = std::getenv("VANTOR_BENCH_STALL_MS");
    if (!BenchReportEnabled() || app == nullptr || value == nullptr)
        return;
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || ms < 1) {
        std::fprintf(stderr, "VANTOR_BENCH_STALL_MS=%s: give a whole number of milliseconds\n",
                     value);
        return;
    }
    new UiStallProbe(
        std::int64_t{ms} * 1'000'000,
        [](std::int64_t start, std::int64_t length, std::int64_t cpu) {
            WriteReportLine("ui-stall", start, length, cpu);
        },
        app);
}

UiStallProbe::UiStallProbe(std::int64_t thresholdNs, StallHandler onStall, QObject* parent)
    : QObject(parent),
      thresholdNs_(thresholdNs),
      onStall_(std::move(onStall)),
      last_(MonotonicNs()),
      lastCpu_(ThreadCpuNs()) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &UiStallProbe::Beat);
    timer_.start();
}

void UiStallProbe::Beat() {
    const std::int64_t now = MonotonicNs();
    const std::int64_t cpu = ThreadCpuNs();
    if (now - last_ > thresholdNs_)
        onStall_(last_, now - last_, cpu - lastCpu_);
    last_ = now;
    lastCpu_ = cpu;
}

void WatchFirstPaint(QWidget* window, std::function<void()> onPainted) {
    if (window != nullptr)
        window->installEventFilter(new FirstPaintFilter(window, std::move(onPainted)));
}

void ReportFirstPaint(QWidget* window) {
    if (BenchReportEnabled())
        WatchFirstPaint(window, [] {
            ReportBenchEvent("first-paint");
            // The main thread's processor time from the start: its own work,
            // without the time it waited for a core or the display.
            WriteReportLine("first-paint-cpu", ThreadCpuNs());
        });
}

void ReportInputPresses(QCoreApplication* app) {
    if (!BenchReportEnabled() || app == nullptr)
        return;
    app->installEventFilter(new PressFilter(app));
}

}  // namespace vantor
