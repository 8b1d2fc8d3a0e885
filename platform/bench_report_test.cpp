#include "platform/bench_report.h"

#include <gtest/gtest.h>

#include <QTest>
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

TEST(UiStallProbe, ReportsTheTimeTheThreadWasBlocked) {
    std::vector<Stall> stalls;
    UiStallProbe probe(20'000'000, [&](std::int64_t start, std::int64_t length, std::int64_t cpu) {
        stalls.push_back({start, length, cpu});
    });
    QTest::qWait(5);
    const std::int64_t before = MonotonicNs();
    // The thread does something long without returning to its event loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t after = MonotonicNs();
    const auto covering = [&] {
        return std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) {
            return s.start <= before && s.start + s.length >= after;
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return covering() != stalls.end(); }, 1000))
        << "no reported gap covers the blocked time";
    const auto blocked = covering();
    EXPECT_GE(blocked->length, after - before);
    // Asleep, the thread used next to no processor time.
    EXPECT_LT(blocked->cpu, blocked->length / 2);
}

TEST(UiStallProbe, CountsTheProcessorTimeTheThreadUsed) {
    std::vector<Stall> stalls;
    UiStallProbe probe(20'000'000, [&](std::int64_t start, std::int64_t length, std::int64_t cpu) {
        stalls.push_back({start, length, cpu});
    });
    QTest::qWait(5);
    const std::int64_t busyFrom = ThreadCpuNs();
    const std::int64_t before = MonotonicNs();
    while (ThreadCpuNs() - busyFrom < 40'000'000) {
    }
    const std::int64_t after = MonotonicNs();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(stalls.begin(), stalls.end(), [&](const Stall& s) {
                return s.start <= before && s.start + s.length >= after;
            });
        },
        1000));
    const auto blocked = std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) {
        return s.start <= before && s.start + s.length >= after;
    });
    EXPECT_GE(blocked->cpu, 40'000'000);
    EXPECT_LE(blocked->cpu, blocked->length);
}

}  // namespace
}  // namespace vantor
