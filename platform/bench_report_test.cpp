#include "platform/bench_report.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace vantor {
namespace {

using Stall = std::pair<std::int64_t, std::int64_t>;

TEST(UiStallProbe, ReportsTheTimeTheThreadWasBlocked) {
    std::vector<Stall> stalls;
    UiStallProbe probe(20'000'000, [&](std::int64_t start, std::int64_t length) {
        stalls.emplace_back(start, length);
    });
    QTest::qWait(5);
    const std::int64_t before = MonotonicNs();
    // The thread does something long without returning to its event loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t after = MonotonicNs();
    const auto covering = [&] {
        return std::find_if(stalls.begin(), stalls.end(), [&](const Stall& s) {
            return s.first <= before && s.first + s.second >= after;
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return covering() != stalls.end(); }, 1000))
        << "no reported gap covers the blocked time";
    const auto blocked = covering();
    EXPECT_GE(blocked->second, after - before);
}

}  // namespace
}  // namespace vantor
