/*
 * Drives VirtualMouse through its public calls with a ManualClock, so every log time is an exact
 * sum of the steps a test takes. Each test checks one behaviour: link priority and logging, the
 * status query, the buttons' input reports, waking a blocked reader, enumeration order, the state
 * dump, and agreement under concurrent writers, a presser, a reader and a link toggler. The
 * fixture's send() advances the clock and bumps a sequence number before each write, so
 * consecutive frames are spaced and numbered.
 */
#include "sim/virtual_mouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "device/mouse_ids.h"
#include "sim/test_frames.h"

namespace vantor::sim {
namespace {

using test::frame;
using namespace std::chrono_literals;

// The mouse receives the manual clock's function, so the test, not wall time, decides every stamp.
VirtualMouse::Options withClock(const ManualClock& clock) {
    VirtualMouse::Options options;
    options.clock = clock.clock();
    return options;
}

struct Fixture : ::testing::Test {
    ManualClock clock;
    // Declared after clock, so clock is constructed first and withClock can read it.
    VirtualMouse mouse{withClock(clock)};
    std::uint8_t seq = 1;

    bool send(std::uint8_t command, std::initializer_list<std::uint8_t> payload) {
        // Each write is preceded by 60 ms: in WritesFollowTheActiveLink the calls reach 60, 120
        // and 180 ms, and the third is the cable write checked at log[1].
        clock.advance(60ms);
        return mouse.sendFeature(frame(command, seq++, payload));
    }
};

using VirtualMouseTest = Fixture;

TEST_F(VirtualMouseTest, WritesFollowTheActiveLink) {
    EXPECT_EQ(mouse.activeLink(), LinkKind::None);
    // This failed send still advances the clock and seq but logs nothing, so log[0] is the first
    // receiver write.
    EXPECT_FALSE(send(0x07, {4})) << "nothing attached";
    // No write reached the firmware, so the polling interval still has its starting value.
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 2);

    mouse.attach(LinkKind::Receiver);
    EXPECT_EQ(mouse.activeLink(), LinkKind::Receiver);
    EXPECT_TRUE(send(0x07, {4}));
    mouse.attach(LinkKind::Cable);
    EXPECT_EQ(mouse.activeLink(), LinkKind::Cable) << "cable first";
    EXPECT_TRUE(send(0x07, {8}));
    mouse.detach(LinkKind::Cable);
    EXPECT_EQ(mouse.activeLink(), LinkKind::Receiver);
    EXPECT_TRUE(send(0x07, {1}));

    const auto log = mouse.log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].link, LinkKind::Receiver);
    EXPECT_EQ(log[1].link, LinkKind::Cable);
    EXPECT_EQ(log[2].link, LinkKind::Receiver);
    EXPECT_EQ(log[1].time, 180ms) << "the injected clock stamps the log";
    // The last write, with payload 1, went over the receiver and replaced the earlier 4 and 8.
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 1);
    EXPECT_EQ(mouse.totalViolations(), 0);

    mouse.detach(LinkKind::Receiver);
    FeatureReport r{};
    r[0] = 0x0C;
    EXPECT_FALSE(mouse.getFeature(r));
    // The cable was detached earlier in this test, so even a well-formed frame is refused on it.
    EXPECT_FALSE(mouse.sendFeatureOn(LinkKind::Cable, frame(0x07, seq, {4})));
}

TEST_F(VirtualMouseTest, StatusQueryThroughTheTransport) {
    mouse.attach(LinkKind::Cable);
    MouseStatus status;
    status.sensorCode = 0x27;
    status.batteryPercent = 33;
    status.chargeState = 1;
    mouse.setStatus(status);
    clock.advance(60ms);
    // The query frame goes out first; the read that follows returns the fields set by setStatus at
    // fixed offsets.
    ASSERT_TRUE(mouse.sendFeature(frame(0x20, seq++, {}, 0x00)));
    clock.advance(10ms);
    FeatureReport r{};
    // Starting from 0xFF means any checked byte the reply left untouched would fail the test.
    r.fill(0xFF);
    r[0] = 0x0C;
    ASSERT_TRUE(mouse.getFeature(r));
    EXPECT_EQ(r[15], 0x27);
    EXPECT_EQ(r[18], 33);
    EXPECT_EQ(r[19], 1);
    EXPECT_EQ(r[21], 1);
    const auto log = mouse.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].direction, FrameDirection::Read);
    // The logged Read entry holds exactly the bytes handed back to the caller.
    EXPECT_EQ(log[1].bytes, r);
}

TEST_F(VirtualMouseTest, DpiButtonReachesTheActiveLinksReader) {
    mouse.attach(LinkKind::Cable);
    mouse.attach(LinkKind::Receiver);
    ASSERT_TRUE(mouse.pressDpiButton());
    FeatureReport r{};
    // With both links attached, the report goes only to the cable's queue, so the receiver's 0 ms
    // read times out at once.
    EXPECT_EQ(mouse.readInput(LinkKind::Receiver, r, 0ms), InputRead::Timeout);
    ASSERT_EQ(mouse.readInput(LinkKind::Cable, r, 0ms), InputRead::Report);
    EXPECT_EQ(r[0], 5);
    EXPECT_EQ(r[1], 6);
    EXPECT_EQ(r[3], 2);
    EXPECT_EQ(r[4], 3) << "factory level 2 stepped to 3";

    mouse.detach(LinkKind::Cable);
    // A detached link reports Detached, not Timeout.
    EXPECT_EQ(mouse.readInput(LinkKind::Cable, r, 0ms), InputRead::Detached);
    ASSERT_TRUE(mouse.pressPollingButton());
    ASSERT_EQ(mouse.readInput(LinkKind::Receiver, r, 0ms), InputRead::Report);
    // The polling report now arrives on the receiver, which became active when the cable left.
    EXPECT_EQ(r[3], 1);

    mouse.detach(LinkKind::Receiver);
    EXPECT_FALSE(mouse.pressDpiButton()) << "no link carries it";
    // The first press took level 2 to 3; this one took it to 4 with no link attached.
    EXPECT_EQ(mouse.settings().dpi.currentLevel, 4) << "the mouse changed anyway";
}

TEST_F(VirtualMouseTest, DetachWakesABlockedReader) {
    mouse.attach(LinkKind::Receiver);
    std::atomic<int> result{-1};
    std::thread reader([&] {
        FeatureReport r{};
        // The 10 s only bounds the wait; the detach ends it, whether it happens before or during
        // the call.
        result = static_cast<int>(mouse.readInput(LinkKind::Receiver, r, 10s));
    });
    // The reader may or may not be waiting yet; either way it must fail.
    mouse.detach(LinkKind::Receiver);
    reader.join();
    EXPECT_EQ(result, static_cast<int>(InputRead::Detached));
}

TEST_F(VirtualMouseTest, EnumeratesLikeTheHidStack) {
    // Layouts exist from the start, but nothing is present, so enumeration is empty.
    EXPECT_TRUE(mouse.interfaces().empty());
    ASSERT_TRUE(mouse.addForeignDevice(foreignKeyboard("kbd")));
    EXPECT_FALSE(mouse.addForeignDevice(foreignKeyboard("kbd")));
    // A foreign device may not take a mouse layout's name, even while that link is detached.
    EXPECT_FALSE(mouse.addForeignDevice(foreignKeyboard("cable")));
    mouse.attach(LinkKind::Receiver);
    mouse.attach(LinkKind::Cable);

    const auto list = mouse.interfaces();
    // Twelve collections: the keyboard's 2, then the receiver's 5 from index 2, then the cable's 5
    // from index 7; removing the keyboard leaves 10.
    ASSERT_EQ(list.size(), 12u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].memberIndex, static_cast<int>(i));
    EXPECT_NE(list[0].vendor, kMouseVendorId);
    int inputs = 0, features = 0;
    for (const auto& info : list) {
        if (info.vendor != kMouseVendorId)
            continue;
        inputs += info.inputReportLength == 33;
        // Each mouse link has one input and one feature collection with 33-byte reports, giving 2
        // of each.
        features += info.featureReportLength == 33;
    }
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(features, 2);
    EXPECT_EQ(list[2].product, kReceiverProductId) << "arrival order";
    EXPECT_EQ(list[7].product, kCableProductId);
    EXPECT_EQ(list[7].path, "sim:cable/0");

    // A foreign device leaving moves the mouse's indexes, nothing else.
    ASSERT_TRUE(mouse.removeForeignDevice("kbd"));
    // A mouse link's name does not count as a foreign device, so this removal fails.
    EXPECT_FALSE(mouse.removeForeignDevice("cable"));
    EXPECT_EQ(mouse.interfaces().size(), 10u);
    EXPECT_EQ(mouse.activeLink(), LinkKind::Cable);
}

TEST_F(VirtualMouseTest, DumpIsStableAndComplete) {
    mouse.attach(LinkKind::Cable);
    send(0x04, {6, 0x70, 0x01, 0x06});
    send(0x0E, {1, 0x30, 0x00, 0x04, 0xB0, 0x00, 0x04});
    const std::string dump = mouse.dump();
    // Two dumps with no change between them must give identical text.
    EXPECT_EQ(dump, mouse.dump());
    for (const char* line :
         {"links: cable=on receiver=off active=cable\n",
          "keys: 100100 100200 100400 100800 101000 400100 700106\n",
          "dpi: level=2 mask=0x3F registers=7,15,31,63,119,159\n", "polling: 2 ms\n",
          "lighting: mode=1 level=0x22 direction=1 colours=\n", "macro 1: 2 commands\n",
          "  key 0x04 press, delay 0\n", "  key 0x04 release, delay 0\n", "macro 2: empty\n",
          "violations: wrong-report-id=0"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
}

TEST_F(VirtualMouseTest, ConcurrentWritersReadersAndInspectorsAgree) {
    mouse.attach(LinkKind::Cable);
    mouse.attach(LinkKind::Receiver);
    constexpr int kFrames = 200;  // the debounce byte ends at 199
    std::atomic<bool> done{false};
    std::atomic<int> inputs{0};
    std::thread writer([&] {
        for (int i = 0; i < kFrames; ++i) {
            clock.advance(60ms);
            mouse.sendFeature(
                frame(0x0A, static_cast<std::uint8_t>(i + 1), {static_cast<std::uint8_t>(i)}));
        }
    });
    std::thread presser([&] {
        for (int i = 0; i < 50; ++i)
            mouse.pressDpiButton();
    });
    std::thread reader([&] {
        FeatureReport r{};
        while (!done)
            if (mouse.readInput(LinkKind::Cable, r, 1ms) == InputRead::Report)
                ++inputs;
        // Once done is set, the remaining reports are drained so that a late push is still
        // counted.
        while (mouse.readInput(LinkKind::Cable, r, 0ms) == InputRead::Report)
            ++inputs;
    });
    std::thread toggler([&] {
        for (int i = 0; i < 50; ++i) {
            mouse.detach(LinkKind::Receiver);
            // Only the receiver is toggled, so the cable stays active throughout and every press
            // lands on its queue.
            mouse.attach(LinkKind::Receiver);
            (void)mouse.dump();
        }
    });
    writer.join();
    presser.join();
    toggler.join();
    done = true;
    reader.join();
    // The cable stays attached, so all 200 writes reach the firmware despite the toggling.
    EXPECT_EQ(mouse.snapshot().framesReceived, static_cast<std::uint64_t>(kFrames));
    EXPECT_EQ(mouse.totalViolations(), 0);
    EXPECT_EQ(mouse.settings().debounceMs, kFrames - 1);
    EXPECT_EQ(inputs.load(), 50) << "every press reached the cable reader";
}

}  // namespace
}  // namespace vantor::sim
