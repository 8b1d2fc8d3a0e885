/*
 * Checks the fill's step count and cap, the pixel width a value maps to, and that the worker
 * thread runs the bar full. Reaching 100 takes fifty calls: 49 return false and the fiftieth
 * returns true.
 */
#include "dialogs/progress_fill.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ProgressFill, FillsInStepsOfTwoAndStopsAtFull) {
    ProgressFill fill;
    EXPECT_EQ(fill.value(), 0);
    int steps = 0;
    while (!fill.Advance())
        ++steps;
    EXPECT_EQ(steps + 1, 50) << "0 to 100 in steps of 2";
    EXPECT_EQ(fill.value(), 100);
    EXPECT_TRUE(fill.Advance()) << "a full bar stays full";
    EXPECT_EQ(fill.value(), 100);
}

TEST(ProgressFill, FillWidthCoversTheWholeBarOnlyWhenFull) {
    EXPECT_EQ(ProgressFill::FillWidth(0, 429), 0);
    // With integer division, 50·429/100 gives 214 and 98·429/100 gives 420.
    EXPECT_EQ(ProgressFill::FillWidth(50, 429), 214);
    EXPECT_EQ(ProgressFill::FillWidth(98, 429), 420);
    EXPECT_EQ(ProgressFill::FillWidth(100, 429), 429);
}

TEST(ProgressWorker, RunsTheBarFullAndEnds) {
    ProgressFill fill;
    ProgressWorker worker(fill);
    while (!worker.finished())
        std::this_thread::yield();
    EXPECT_TRUE(fill.full());
}

}  // namespace
}  // namespace vantor
