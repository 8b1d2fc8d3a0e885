#include "platform/bench_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace vantor {
namespace {

struct Stall {
    std::int64_t start;
    std::int64_t length;
    std::int64_t cpu;
};

// A probe with a 20 ms threshold; Block runs `work` without returning to the
// event loop and gives the reported gap that covers it.
class UiStallProbeTest : public ::testing::Test {
protected:
    template <typename Work>
    Stall Block(Work work) {
        QTest::qWait(5);
        const std::int64_t before = MonotonicNs();
        work();
        const std::int64_t after = MonotonicNs();
        const auto covering = [&] {
            return std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) {
                return s.start <= before && s.start + s.length >= after;
            });
        };
        if (!QTest::qWaitFor([&] { return covering() != stalls.end(); }, 1000)) {
            ADD_FAILURE() << "no reported gap covers the blocked time";
            return {};
        }
        blockedFor = after - before;
        return *covering();
    }

    std::vector<Stall> stalls;
    std::int64_t blockedFor = 0;
    UiStallProbe probe{20'000'000,
                       [this](std::int64_t start, std::int64_t length, std::int64_t cpu) {
                           stalls.push_back({start, length, cpu});
                       }};
};

TEST_F(UiStallProbeTest, ReportsTheTimeTheThreadWasBlocked) {
    const Stall blocked = Block([] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
    EXPECT_GE(blocked.length, blockedFor);
    // Asleep, the thread used next to no processor time.
    EXPECT_LT(blocked.cpu, blocked.length / 2);
}

TEST_F(UiStallProbeTest, CountsTheProcessorTimeTheThreadUsed) {
    const Stall blocked = Block([] {
        const std::int64_t from = ThreadCpuNs();
        while (ThreadCpuNs() - from < 40'000'000) {
        }
    });
    EXPECT_GE(blocked.cpu, 40'000'000);
    EXPECT_LE(blocked.cpu, blocked.length);
}

// The main window starts minimised until the mouse answers; the paint it
// gets meanwhile draws nothing and is not the first frame the user sees.
TEST(FirstPaintTest, APaintWhileMinimisedIsNotTheFirstFrame) {
    QWidget window;
    window.resize(200, 100);
    int painted = 0;
    WatchFirstPaint(&window, [&] { ++painted; });
    window.setWindowState(Qt::WindowMinimized);
    QPaintEvent whileMinimised(window.rect());
    QApplication::sendEvent(&window, &whileMinimised);
    QTest::qWait(20);
    EXPECT_EQ(painted, 0);

    window.setWindowState(Qt::WindowNoState);
    QPaintEvent shown(window.rect());
    QApplication::sendEvent(&window, &shown);
    QApplication::sendEvent(&window, &shown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted > 0; }, 1000));
    QTest::qWait(20);
    EXPECT_EQ(painted, 1);
}

}  // namespace
}  // namespace vantor
