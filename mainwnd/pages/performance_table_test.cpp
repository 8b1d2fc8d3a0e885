// The performance and power page across its whole tables: each of the four
// polling-rate buttons from each other rate, both lift-off distances, every
// position of the sleep dial and lighting while moving both ways. Each row
// checks what is stored, what the page shows and the one frame the mouse
// receives.
#include <gtest/gtest.h>

#include "mainwnd/radio_word.h"
#include "mainwnd/testing/page_fixture.h"
#include "model/profile_file.h"
#include "model/text_settings.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"

namespace vantor {
namespace {

using namespace mainwnd;

struct RateRow {
    int index;
    std::u16string_view name;
    int intervalMs;  // what the mouse runs at
};
constexpr RateRow kRates[] = {
    {0, u"125HZ", 8}, {1, u"250HZ", 4}, {2, u"500HZ", 2}, {3, u"1000HZ", 1}};

void PrintTo(const RateRow& row, std::ostream* os) {
    *os << (125 << row.index) << " Hz";
}

class PollingRateTable : public test::PageFixture, public ::testing::WithParamInterface<RateRow> {
protected:
    void Choose(int index) {
        h->Click(id::kFirstRate + index);
        WaitForWrite();
    }
};

// The button of the rate, clicked while each of the other three is
// selected: its index and name are stored, its radio button and only its
// label show, and one polling frame sets the mouse's interval.
TEST_P(PollingRateTable, EachButtonStoresAndSendsItsRateFromEveryOtherRate) {
    const RateRow& rate = GetParam();
    Start();
    h->Click(id::kHeaderPolling);
    for (const RateRow& from : kRates) {
        if (from.index == rate.index)
            continue;
        SCOPED_TRACE(testing::Message() << "from " << (125 << from.index) << " Hz");
        Choose(from.index);
        ASSERT_EQ(h->profile().pollingRateValue[0], from.index) << "the button of the rate left";

        const FrameMark mark = MarkFrames(proto::kCmdPollingRate);
        h->Click(id::kFirstRate + rate.index);
        EXPECT_EQ(h->profile().pollingRateValue,
                  (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(rate.index), 0, 0}));
        EXPECT_EQ(h->profile().pollingRateName, rate.name);
        for (const RateRow& other : kRates) {
            EXPECT_EQ(RadioSelected(window().ui().radioState, id::kFirstRate + other.index),
                      other.index == rate.index)
                << other.index;
            EXPECT_EQ(Shown(id::kFirstRateLabel + other.index), other.index == rate.index)
                << other.index;
        }
        WaitForWrite();
        ExpectOneFrameSince(mark);
        EXPECT_EQ(h->mouse().settings().pollingIntervalMs, rate.intervalMs);
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);

    // The rate is what the profile file keeps.
    window().EndProgram();
    h->DrainSaves();
    ProfileSettings saved;
    ASSERT_TRUE(
        parseProfileFile(h->model().config.slotPath(h->model().store.currentIndex()), saved));
    EXPECT_EQ(saved.pollingRateValue[0], rate.index);
    EXPECT_EQ(saved.pollingRateName, rate.name);
}

INSTANTIATE_TEST_SUITE_P(AllRates, PollingRateTable, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<RateRow>& info) {
                             return std::to_string(125 << info.param.index) + "Hz";
                         });

class PowerPageTable : public test::PageFixture {};

TEST_F(PowerPageTable, LiftOffBothWaysStoresSelectsAndSendsTheDistance) {
    test::HarnessOptions options;
    options.liftOffAvailable = true;
    Start(options);
    h->Click(id::kHeaderLiftOff);
    ASSERT_TRUE(window().GetControl(id::kLiftOffNear)->IsDisplayed());
    // Far, near, far again: each way from the other.
    const struct {
        int button, distance;
    } rows[] = {{id::kLiftOffFar, 2}, {id::kLiftOffNear, 1}, {id::kLiftOffFar, 2}};
    if (textInt(h->profile(), TextSetting::LiftDetectionHeight) == 2) {
        h->Click(id::kLiftOffNear);
        WaitForWrite();
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.distance);
        const FrameMark mark = MarkFrames(proto::kCmdLiftOff);
        h->Click(row.button);
        EXPECT_EQ(textInt(h->profile(), TextSetting::LiftDetectionHeight), row.distance);
        EXPECT_TRUE(RadioSelected(window().ui().radioState, row.button));
        EXPECT_FALSE(RadioSelected(window().ui().radioState, row.button == id::kLiftOffNear
                                                                 ? id::kLiftOffFar
                                                                 : id::kLiftOffNear));
        WaitForWrite();
        ExpectOneFrameSince(mark);
        EXPECT_EQ(h->mouse().settings().liftOff, row.distance);
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

// The dial's eight wedges, left to right, stand for 3 to 10 minutes.
TEST_F(PowerPageTable, EverySleepDialWedgeStoresAndSendsItsMinutes) {
    Start({}, [](SettingsModel& model) {
        setTextInt(model.store.current(), TextSetting::PowerDownTime, 10);
    });
    auto* dial = Ctl<CPowerManageButton>(id::kSleepDial);
    ASSERT_NE(dial, nullptr);
    ASSERT_EQ(dial->selectedMinutes, 10);
    for (int wedge = 0; wedge < 8; ++wedge) {
        const int minutes = 3 + wedge;
        SCOPED_TRACE(minutes);
        const CPowerManageButton::Triangle& t = dial->Region(2 + wedge);
        const FrameMark mark = MarkFrames(proto::kCmdPower);
        test::Click(&window(), (t.a + t.b + t.c) / 3);
        EXPECT_EQ(dial->selectedMinutes, minutes);
        EXPECT_EQ(textInt(h->profile(), TextSetting::PowerDownTime), minutes);
        WaitForWrite();
        ExpectOneFrameSince(mark);
        EXPECT_EQ(h->mouse().settings().sleepTime, minutes);
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

TEST_F(PowerPageTable, LightingWhileMovingBothWaysStoresAndSendsIt) {
    Start();
    auto* box = Ctl<CCheckButton>(id::kMovingLight);
    const bool initially = box->checked;
    for (bool on : {!initially, initially}) {
        SCOPED_TRACE(on);
        const FrameMark mark = MarkFrames(proto::kCmdPower);
        h->Click(id::kMovingLight);
        EXPECT_EQ(box->checked, on);
        EXPECT_EQ(textInt(h->profile(), TextSetting::MoveLightingOnOffMode), on ? 1 : 0);
        WaitForWrite();
        ExpectOneFrameSince(mark);
        EXPECT_EQ(h->mouse().settings().moveLighting, on ? 1 : 0);
    }
}

}  // namespace
}  // namespace vantor
