/*
 * Drives DemoControl with text lines against a VirtualMouse behind a SimHidBackend. Each test
 * checks the exact reply strings, then what the mouse, its input queue and the hotplug listener
 * show afterwards. The fixture plugs the cable before it starts listening, so `events` holds only
 * what the commands cause.
 */
#include "sim/demo_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/mouse_wire.h"

namespace vantor::sim {
namespace {

using std::chrono::milliseconds;

class Control : public ::testing::Test {
protected:
    void SetUp() override {
        backend.plug(LinkKind::Cable);
        backend.watchHotplug([this](const HotplugEvent& e) { events.push_back(e.kind); });
    }
    VirtualMouse mouse;
    SimHidBackend backend{mouse};
    DemoControl control{backend};
    std::vector<HotplugKind> events;
};

TEST_F(Control, ButtonPressesReachTheProgramAsInputReports) {
    // Battery 80, level 2 and 500Hz are the mouse's starting values.
    EXPECT_EQ(control.run("status"),
              "ok cable=plugged receiver=unplugged battery=80 charging=off online=on level=2 "
              "polling=500Hz");
    EXPECT_EQ(control.run("press dpi"), "ok level 3");
    FeatureReport report{};
    // The press queues an input report on the cable link; its level byte carries the new level.
    ASSERT_EQ(mouse.readInput(LinkKind::Cable, report, milliseconds(500)), InputRead::Report);
    EXPECT_EQ(report[kChangeLevelOffset], 3);
    // Leading, repeated and trailing spaces are all accepted.
    EXPECT_EQ(control.run("  press   dpi down "), "ok level 2") << "spaces are free";
    EXPECT_EQ(control.run("press dpi up"), "ok level 3");
    // The polling button steps 500 → 1000 Hz, then wraps to 125 Hz, an 8 ms interval.
    EXPECT_EQ(control.run("press polling"), "ok polling 1000Hz");
    EXPECT_EQ(control.run("press polling"), "ok polling 125Hz");
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 8);
}

TEST_F(Control, PluggingGoesThroughTheBackendSoTheProgramHearsIt) {
    EXPECT_EQ(control.run("plug receiver"), "ok receiver plugged");
    EXPECT_EQ(control.run("plug receiver"), "ok receiver already plugged");
    EXPECT_EQ(control.run("unplug cable"), "ok cable unplugged");
    // One arrival for the receiver and one removal for the cable; the repeated plug added nothing.
    EXPECT_EQ(events, (std::vector<HotplugKind>{HotplugKind::Arrival, HotplugKind::Removal}));
    // With the cable gone, the receiver becomes the active link.
    EXPECT_EQ(mouse.activeLink(), LinkKind::Receiver);

    EXPECT_EQ(control.run("unplug receiver"), "ok receiver unplugged");
    // With no link the level still moves, from 2 to 3, but the press is not reported.
    EXPECT_EQ(control.run("press dpi"), "ok level 3 (no link attached: nothing reported)");
    EXPECT_EQ(control.run("unplug receiver"), "ok receiver already unplugged");
    // The third event is the receiver's removal.
    EXPECT_EQ(events.size(), 3u) << "nothing said for a link already out";
}

TEST_F(Control, BatteryChargingAndOnlineAreWhatTheStatusQueryReports) {
    EXPECT_EQ(control.run("battery 15"), "ok battery 15");
    EXPECT_EQ(control.run("charging on"), "ok charging on");
    EXPECT_EQ(mouse.status().batteryPercent, 15);
    EXPECT_EQ(mouse.status().chargeState, 1);
    EXPECT_EQ(control.run("charging full"), "ok charging full");
    EXPECT_EQ(mouse.status().chargeState, 2);
    EXPECT_EQ(control.run("charging off"), "ok charging off");
    EXPECT_EQ(control.run("online off"), "ok online off");
    EXPECT_FALSE(mouse.status().online);
    EXPECT_EQ(mouse.status().batteryPercent, 15) << "each command changes only its part";
    EXPECT_NE(control.run("status").find("battery=15 charging=off online=off"), std::string::npos);
}

TEST_F(Control, BadInputGetsASpecificErrorAndChangesNothing) {
    // Every case below is an error, so the snapshot taken here must still match after all of them.
    const MouseSnapshot before = mouse.snapshot();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "error: empty command (try help)"},
        {"   ", "error: empty command (try help)"},
        {"jump", "error: unknown command \"jump\" (try help)"},
        {"press", "error: usage: press dpi [up|down] | press polling"},
        {"press dpi sideways", "error: usage: press dpi [up|down]"},
        {"press polling twice", "error: usage: press dpi [up|down] | press polling"},
        {"plug mouse", "error: usage: plug cable|receiver"},
        {"unplug", "error: usage: unplug cable|receiver"},
        {"battery", "error: usage: battery 0-100"},
        {"battery 101", "error: battery takes a percentage 0-100, not \"101\""},
        {"battery -1", "error: battery takes a percentage 0-100, not \"-1\""},
        {"battery 5%", "error: battery takes a percentage 0-100, not \"5%\""},
        {"battery 99999999999", "error: battery takes a percentage 0-100, not \"99999999999\""},
        {"charging yes", "error: usage: charging on|off|full"},
        {"online", "error: usage: online on|off"},
        {"status now", "error: usage: status"},
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(control.run(line), reply) << "for \"" << line << "\"";
    const MouseSnapshot after = mouse.snapshot();
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.status, before.status);
    EXPECT_TRUE(events.empty());
    // rfind at position 0 checks a prefix only.
    EXPECT_EQ(control.run("help").rfind("ok commands: press dpi", 0), 0u);
}

}  // namespace
}  // namespace vantor::sim
