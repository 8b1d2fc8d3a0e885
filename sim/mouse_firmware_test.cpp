/*
 * Tests MouseFirmware through Wire, which numbers frames consecutively and moves the clock 60 ms
 * per send. Tests shorten a gap by moving the clock back before sending. The cases cover factory
 * state and reset, each fault counted once and not applied, pacing faults that still apply,
 * sequence wrap and link restart, status reply contents, the busy-then-retry exemption, the
 * mouse's own buttons, and a macro download.
 */
#include "sim/mouse_firmware.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim/test_frames.h"

namespace vantor::sim {
namespace {

using test::frame;
using namespace std::chrono_literals;

// Feeds frames 60 ms apart with consecutive sequence numbers.
struct Wire {
    MouseFirmware fw;
    std::chrono::microseconds now{0};
    // Starts at 1, so the first status query echoes sequence 1.
    std::uint8_t seq = 1;

    FrameOutcome send(std::uint8_t command, std::initializer_list<std::uint8_t> payload,
                      std::uint8_t packet = 0x01) {
        return raw(frame(command, seq++, payload, packet));
    }
    FrameOutcome raw(const FeatureReport& f) {
        now += 60ms;
        return fw.receive(f, now);
    }
};

TEST(MouseFirmware, StartsInItsFactoryStateAndResetsToIt) {
    Wire w;
    // A default-constructed status yields the same settings as factorySettings(0x35).
    EXPECT_EQ(w.fw.settings(), factorySettings(0x35));
    w.send(0x07, {1});
    w.send(0x04, {0, 0x00, 0, 0});
    // A single-packet macro (0x01 by default) into slot 1 with one group.
    w.send(0x0E, {1, 0x30, 0, 4});
    ASSERT_NE(w.fw.settings(), factorySettings(0x35));
    const auto reset = w.send(0x0F, {0xFF});
    EXPECT_TRUE(reset.applied);
    EXPECT_EQ(w.fw.settings(), factorySettings(0x35)) << "macros cleared too";
    EXPECT_EQ(w.fw.factoryResets(), 1u);
    EXPECT_EQ(w.fw.totalViolations(), 0);
}

TEST(MouseFirmware, FactoryDpiFollowsTheSensor) {
    MouseStatus status;
    status.sensorCode = 0x25;
    MouseFirmware fw(status);
    EXPECT_EQ(fw.settings().dpi.registers, (std::array<std::uint16_t, 6>{7, 15, 31, 51, 55, 59}));
}

TEST(MouseFirmware, EachFaultIsCountedOnceAndOnlyOnce) {
    struct Case {
        std::string what;
        Violation expected;
        std::function<void(Wire&)> run;
    };
    // Each case runs on a fresh Wire, so it must produce exactly one fault in total.
    const std::vector<Case> cases{
        {"report id 0x0B", Violation::WrongReportId,
         [](Wire& w) {
             auto f = frame(0x07, w.seq++, {4});
             f[0] = 0x0B;
             w.raw(f);
         }},
        {"byte 1 = 2", Violation::WrongByte1,
         [](Wire& w) {
             auto f = frame(0x07, w.seq++, {4});
             f[1] = 0x02;
             w.raw(f);
         }},
        {"byte 3 set", Violation::BadHeader,
         [](Wire& w) {
             auto f = frame(0x07, w.seq++, {4});
             f[3] = 0x01;
             w.raw(f);
         }},
        {"single packet with byte 5 = 0x11", Violation::BadHeader,
         [](Wire& w) { w.send(0x07, {4}, 0x11); }},
        {"polling with two bytes", Violation::BadLength,
         [](Wire& w) {
             w.send(0x07, {4, 0});
         }},
        {"length byte 27", Violation::BadLength,
         [](Wire& w) {
             auto f = frame(0x0A, w.seq++, {12});
             f[6] = 27;
             w.raw(f);
         }},
        {"sequence skips one", Violation::BadSequence,
         [](Wire& w) {
             w.send(0x07, {4});
             // Skips one sequence number before the next send.
             ++w.seq;
             w.send(0x07, {2});
         }},
        {"59.9 ms gap", Violation::TooSoon,
         [](Wire& w) {
             w.send(0x07, {4});
             // 60 ms minus 100 us makes a 59.9 ms gap.
             w.now -= 100us;
             w.send(0x07, {2});
         }},
        {"command 0x0D", Violation::UnknownCommand, [](Wire& w) { w.send(0x0D, {1}); }},
        {"factory reset with 0xFE", Violation::BadPayload, [](Wire& w) { w.send(0x0F, {0xFE}); }},
        {"status query with a payload", Violation::BadLength, [](Wire& w) { w.send(0x20, {1}); }},
        {"byte after the payload", Violation::StrayBytes,
         [](Wire& w) {
             auto f = frame(0x07, w.seq++, {4});
             // A non-zero byte just after the one-byte payload.
             f[32] = 0x01;
             w.raw(f);
         }},
        {"macro packet 2 of 2 alone", Violation::BadPacket,
         [](Wire& w) {
             // 0x12 is index 1 of 2 with no download started.
             w.send(0x0E, {1, 0x30, 0, 4}, 0x12);
         }},
    };
    for (const Case& c : cases) {
        Wire w;
        c.run(w);
        EXPECT_EQ(w.fw.violationCount(c.expected), 1) << c.what;
        EXPECT_EQ(w.fw.totalViolations(), 1) << c.what;
        // The factory interval is 2. Pacing cases send valid frames that do apply, so only the
        // other cases are checked for being dropped.
        if (c.expected != Violation::BadSequence && c.expected != Violation::TooSoon) {
            EXPECT_EQ(w.fw.settings().pollingIntervalMs, 2) << c.what << ": must not apply";
        }
    }
}

TEST(MouseFirmware, PacingFaultsStillApplyTheirContent) {
    Wire w;
    w.send(0x07, {4});
    // Leaves a 30 ms gap to the previous frame.
    w.now -= 30ms;
    const auto o = w.send(0x07, {8});
    EXPECT_TRUE(o.violations.has(Violation::TooSoon));
    EXPECT_TRUE(o.applied);
    EXPECT_EQ(w.fw.settings().pollingIntervalMs, 8);
}

TEST(MouseFirmware, SequenceWrapsAndRestartsWithTheLink) {
    Wire w;
    w.seq = 255;
    w.send(0x0A, {10});
    // The uint8 sequence wraps from 255 to 0 without a fault.
    w.send(0x0A, {12});  // 0 after 255
    EXPECT_EQ(w.fw.totalViolations(), 0);
    w.fw.linkRestarted();
    w.seq = 40;
    w.now += 1ms;
    // The jump to 40 is not counted because linkRestarted cleared the last sequence.
    w.send(0x0A, {14});
    EXPECT_EQ(w.fw.totalViolations(), 0) << "first frame on a fresh link is taken as it comes";
}

TEST(MouseFirmware, StatusReplyCarriesTheStatus) {
    Wire w;
    MouseStatus status;
    status.sensorCode = 0x89;
    status.batteryPercent = 57;
    status.chargeState = 2;
    w.fw.setStatus(status);
    w.send(0x20, {}, 0x00);
    FeatureReport r{};
    // Pre-filled with 0xFF to show the reply overwrites every byte.
    r.fill(0xFF);
    r[0] = 0x0C;
    ASSERT_TRUE(w.fw.reply(r));
    EXPECT_EQ(r[2], 0x20);
    EXPECT_EQ(r[3], 0x00);
    EXPECT_EQ(r[4], 1) << "echoes the query's sequence";
    EXPECT_NE(r[6], 0);
    EXPECT_EQ(std::string(r.begin() + 8, r.begin() + 12), "R838");
    EXPECT_EQ(r[15], 0x89);
    EXPECT_EQ(r[18], 57);
    EXPECT_EQ(r[19], 2);
    EXPECT_EQ(r[21], 1);
    EXPECT_EQ(r[7], 0) << "unused bytes are cleared, not left from the read buffer";

    status.online = false;
    status.signature = false;
    w.fw.setStatus(status);
    w.send(0x20, {}, 0x00);
    ASSERT_TRUE(w.fw.reply(r));
    // With the signature off, its bytes stay zero.
    EXPECT_EQ(r[8], 0);
    EXPECT_EQ(r[21], 0);

    FeatureReport wrong{};
    // 0x05 is not the write report id, so the read is refused.
    wrong[0] = 0x05;
    EXPECT_FALSE(w.fw.reply(wrong));
    EXPECT_EQ(w.fw.violationCount(Violation::WrongReportId), 1);
}

TEST(MouseFirmware, BusyReplyThenImmediateRetryIsFine) {
    Wire w;
    w.fw.answerNextQueriesEmpty(1);
    w.send(0x20, {}, 0x00);
    FeatureReport r{};
    r[0] = 0x0C;
    ASSERT_TRUE(w.fw.reply(r));
    EXPECT_EQ(r[6], 0) << "busy";
    // The retry follows the read 10 ms later: an answered query needs no settle time.
    w.now -= 45ms;
    w.send(0x20, {}, 0x00);
    ASSERT_TRUE(w.fw.reply(r));
    EXPECT_NE(r[6], 0);
    EXPECT_EQ(w.fw.totalViolations(), 0);
    // An unanswered query does not lift the settle time.
    w.send(0x20, {}, 0x00);
    // This time the query's reply was not read, so the 15 ms gap counts as TooSoon.
    w.now -= 45ms;
    w.send(0x07, {4});
    EXPECT_EQ(w.fw.violationCount(Violation::TooSoon), 1);
}

TEST(MouseFirmware, OwnButtonsStepAndReport) {
    Wire w;
    // Levels 1, 3, 4, 6 enabled (mask 0x2D), current level 4 of 4.
    w.send(0x05, {0x44, 0x2D, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0});
    // Sets the interval to 1 ms.
    w.send(0x07, {1});
    FeatureReport r = w.fw.pressDpiButton(1);
    EXPECT_EQ(r[0], 5);
    EXPECT_EQ(r[1], 6);
    EXPECT_EQ(r[3], 1) << "interval";
    EXPECT_EQ(r[4], 1) << "wrapped to the first enabled level";
    // Step -1 from level 1: (0 - 1 + 4) % 4 = 3, so the level becomes 4.
    EXPECT_EQ(w.fw.pressDpiButton(-1)[4], 4);
    // Step 2 from level 4: (3 + 2 + 4) % 4 = 1, so the level becomes 2.
    EXPECT_EQ(w.fw.pressDpiButton(2)[4], 2);
    EXPECT_EQ(w.fw.settings().dpi.currentLevel, 2);

    r = w.fw.pressPollingButton();  // 1000 Hz wraps to 125 Hz
    EXPECT_EQ(r[3], 8);
    EXPECT_EQ(r[4], 2);
    // 8 ms steps on to 4 ms.
    EXPECT_EQ(w.fw.pressPollingButton()[3], 4);
    EXPECT_EQ(w.fw.settings().pollingIntervalMs, 4);
}

TEST(MouseFirmware, MacroDownloadOverTheWire) {
    Wire w;
    // Ten commands in two packets: 0x02 with length 26, then 0x12 with length 6.
    w.send(0x0E, {3,    0x30, 0, 4,    0xB0, 0, 4,    0x30, 0, 5,    0xB0, 0, 5,
                  0x20, 0,    2, 0xA0, 0,    2, 0x10, 0,    1, 0x90, 0,    1, 0x40},
           0x02);
    EXPECT_FALSE(w.fw.settings().macros[2]) << "not complete yet";
    // The second packet (index 1 of 2) carries the last 5 data bytes.
    w.send(0x0E, {3, 0, 0xFB, 0x60, 0x0F, 0xFF}, 0x12);
    const auto& image = w.fw.settings().macros[2];
    ASSERT_TRUE(image);
    EXPECT_EQ((*image)[2], 3);
    EXPECT_EQ((*image)[3], 10);
    EXPECT_EQ((*image)[4], 0x30);
    // The first packet's 25 bytes fill image bytes 4-28.
    EXPECT_EQ((*image)[28], 0x40);  // packet 2 continues at image byte 29
    EXPECT_EQ((*image)[29], 0x00);
    EXPECT_EQ((*image)[30], 0xFB);
    EXPECT_EQ((*image)[33], 0xFF);
    // The 30 group bytes end at image byte 33; byte 34 stays zero.
    EXPECT_EQ((*image)[34], 0x00);
    EXPECT_EQ(w.fw.totalViolations(), 0);
}

}  // namespace
}  // namespace vantor::sim
