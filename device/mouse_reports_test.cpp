/*
 * Checks the status-reply and mouse-change decoders on hand-built reports, changing one byte at a
 * time from a valid base.
 */
#include "device/mouse_reports.h"

#include <gtest/gtest.h>

#include "device/protocol_constants.h"

namespace vantor {
namespace {

// A valid reply: report 0x0C, echo 0x20 with byte 3 zero, a nonzero data flag at byte 6, the
// signature at bytes 8-11, sensor 0x27, battery 57, not charging, and online.
FeatureReport statusReply() {
    FeatureReport r{};
    r[0] = 0x0C;
    r[2] = 0x20;
    r[6] = 0x10;
    r[8] = 'R';
    r[9] = '8';
    r[10] = '3';
    r[11] = '8';
    r[15] = 0x27;
    r[18] = 57;
    r[21] = 1;
    return r;
}

TEST(StatusReply, DecodesTheUsedBytes) {
    FeatureReport r = statusReply();
    auto s = decodeStatusReply(r);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->signature);
    EXPECT_TRUE(s->online);
    EXPECT_EQ(s->sensorCode, 0x27);
    EXPECT_EQ(s->batteryPercent, 57);
    EXPECT_EQ(s->chargeState, 0);

    r[19] = 2;
    EXPECT_EQ(decodeStatusReply(r)->batteryPercent, 100) << "charged counts as full";
    EXPECT_EQ(decodeStatusReply(r)->chargeState, 2);
    r[19] = 1;
    EXPECT_EQ(decodeStatusReply(r)->chargeState, 1);
    EXPECT_EQ(decodeStatusReply(r)->batteryPercent, 57);
    // An unknown charge byte falls back to state 0.
    r[19] = 7;
    EXPECT_EQ(decodeStatusReply(r)->chargeState, 0);
    r[11] = '9';
    EXPECT_FALSE(decodeStatusReply(r)->signature);
}

TEST(StatusReply, RejectsEmptyAndWrongEchoes) {
    FeatureReport r = statusReply();
    r[6] = 0;
    EXPECT_FALSE(decodeStatusReply(r));
    r = statusReply();
    r[2] = 0x21;
    EXPECT_FALSE(decodeStatusReply(r));
    r = statusReply();
    // Byte 3 must be zero even when the echoed command is right.
    r[3] = 1;
    EXPECT_FALSE(decodeStatusReply(r));
}

TEST(MouseChange, IntervalAndLevel) {
    FeatureReport in{};
    in[0] = proto::kInputReportId;
    in[1] = proto::kInputMouseChange;
    // Intervals 1, 0 and 16 are outside the table and all map to 3.
    const std::pair<int, int> rates[] = {{8, 0}, {4, 1}, {2, 2}, {1, 3}, {0, 3}, {16, 3}};
    for (auto [interval, index] : rates) {
        in[3] = static_cast<std::uint8_t>(interval);
        EXPECT_EQ(decodeMouseChange(in)->rateIndex, index) << "interval " << interval;
    }
    in[4] = 3;
    EXPECT_EQ(decodeMouseChange(in)->levelIndex, 2);
    in[4] = 0;
    EXPECT_EQ(decodeMouseChange(in)->levelIndex, 0);
    in[1] = 7;
    EXPECT_FALSE(decodeMouseChange(in));
    // The change code alone is not enough; the report id must be 5 as well.
    in[0] = 6;
    in[1] = 6;
    EXPECT_FALSE(decodeMouseChange(in));
}

}  // namespace
}  // namespace vantor
