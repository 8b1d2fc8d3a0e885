/*
 * Checks the built step tables against the edge points of each run, the per-sensor code offsets
 * and strictly rising DPI. It also checks reads past either end, a rebuild over a larger table,
 * unknown sensors leaving the table alone, and the status-byte mapping.
 */
#include "device/dpi_step_table.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct Expect {
    SensorId sensor;
    int count;
    int codeOffset;
    // (step, DPI) pairs at the edges of each run
    std::vector<std::pair<int, int>> points;
};

TEST(DpiStepTable, EverySensorMatchesItsRuns) {
    // For 0x3325, step 48 is 200 + 48 × 100 = 5000, the end of the first run, and step 49 jumps to
    // 5500.
    const Expect table[] = {
        {0x3325,
         59,
         1,
         {{0, 200},
          {48, 5000},
          {49, 5500},
          {50, 6000},
          {51, 6400},
          {52, 7000},
          {53, 7500},
          {58, 10000}}},
        {0x3327, 74, 1, {{0, 200}, {60, 6200}, {61, 6500}, {72, 12000}, {73, 12400}}},
        {0x3335, 160, 0, {{0, 100}, {159, 16000}}},
        {0x3360, 121, 0, {{0, 100}, {119, 12000}, {120, 24000}}},
        {0x3370, 290, 0, {{0, 50}, {199, 10000}, {200, 10100}, {289, 19000}}},
        {0x3389, 160, 0, {{0, 100}, {159, 16000}}},
    };
    for (const Expect& e : table) {
        DpiStepTable t;
        ASSERT_TRUE(BuildDpiStepTable(e.sensor, t)) << std::hex << e.sensor;
        EXPECT_EQ(t.count, e.count) << std::hex << e.sensor;
        EXPECT_FALSE(t.liftOffPanelAvailable);
        for (auto [step, dpi] : e.points)
            EXPECT_EQ(t.dpiOf(step), dpi) << std::hex << e.sensor << std::dec << " step " << step;
        for (int i = 0; i < t.count; ++i) {
            // Every step, not just the edges, must equal its index plus the sensor's offset.
            EXPECT_EQ(t.registerCodeOf(i), i + e.codeOffset) << std::hex << e.sensor;
            if (i > 0) {
                // Strictly rising DPI across run boundaries also catches runs that overlap or are
                // listed out of order.
                EXPECT_GT(t.dpiOf(i), t.dpiOf(i - 1)) << std::hex << e.sensor << " step " << i;
            }
        }
        // count is one past the last step, so dpiOf must give 0 there.
        EXPECT_EQ(t.dpiOf(e.count), 0) << "past the end";
    }
}

TEST(DpiStepTable, WorkedExamples) {
    DpiStepTable t;
    BuildDpiStepTable(0x3335, t);
    EXPECT_EQ(t.dpiOf(159), 16000);
    EXPECT_EQ(t.registerCodeOf(159), 159);
    BuildDpiStepTable(0x3325, t);
    // 200 + 6 × 100 = 800, and its code is 6 + 1 = 7.
    EXPECT_EQ(t.dpiOf(6), 800);
    EXPECT_EQ(t.registerCodeOf(6), 7);
}

TEST(DpiStepTable, SwitchingToASmallerTableLeavesNoOldSteps) {
    DpiStepTable t;
    BuildDpiStepTable(0x3370, t);
    BuildDpiStepTable(0x3325, t);
    EXPECT_EQ(t.count, 59);
    // Index 100 lies beyond 0x3325's 59 steps but inside 0x3370's 290, so only the clearing fill
    // makes it 0.
    EXPECT_EQ(t.dpiDiv50[100], 0);
}

TEST(DpiStepTable, UnknownSensorLeavesTableAndFlag) {
    DpiStepTable t;
    EXPECT_FALSE(BuildDpiStepTable(0x1234, t));
    // A default table has count 0 and the lift-off flag set; a failed build changes neither.
    EXPECT_EQ(t.count, 0);
    EXPECT_TRUE(t.liftOffPanelAvailable);
    BuildDpiStepTable(0x3360, t);
    const DpiStepTable before = t;
    // After a good build, an unknown sensor must leave both count and steps as they were.
    EXPECT_FALSE(BuildDpiStepTable(0x0000, t));
    EXPECT_EQ(t.count, before.count);
    EXPECT_EQ(t.dpiDiv50, before.dpiDiv50);
}

TEST(DpiStepTable, OutOfRangeStepsNeverReadOutsideTheTable) {
    DpiStepTable t;
    // With no steps built, registerCodeOf gives 0 instead of clamping into an empty range.
    EXPECT_EQ(t.registerCodeOf(5), 0) << "empty table";
    BuildDpiStepTable(0x3325, t);
    // 289 clamps to step 58, whose code is 58 + 1.
    EXPECT_EQ(t.registerCodeOf(289), 59) << "last step";
    EXPECT_EQ(t.registerCodeOf(-1), 1) << "first step";
}

TEST(DpiStepTable, StatusSensorCodes) {
    const std::pair<std::uint8_t, SensorId> codes[] = {{0x25, 0x3325}, {0x27, 0x3327},
                                                       {0x35, 0x3335}, {0x60, 0x3360},
                                                       {0x70, 0x3370}, {0x89, 0x3389}};
    for (auto [code, sensor] : codes)
        EXPECT_EQ(sensorFromStatusCode(code), sensor);
    // 0x33 appears in no row, so the lookup gives nullopt.
    EXPECT_EQ(sensorFromStatusCode(0x33), std::nullopt);
}

}  // namespace
}  // namespace vantor
