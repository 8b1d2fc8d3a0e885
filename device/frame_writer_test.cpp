/*
 * Exercises FrameWriter against a RecordingTransport whose log stamps every send and get with the
 * time of a VirtualClock, so gaps, order and sequence bytes can be checked exactly without real
 * waiting. Events collects the writer-thread callbacks under a mutex. WriterTest builds a fresh
 * clock, transport and writer for each test, with the writer declared last so it is destroyed, and
 * so stopped, before the transport and clock it uses. The thread tests swap in GateClock, which
 * holds the writer inside a gap so the test can act on the queueing side while the writer is known
 * to be busy.
 */
#include "device/frame_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "device/testing/recording_transport.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using test::RecordingTransport;

// A minimal write frame. The tests tell frames apart by byte 2, which their assertions compare
// with the command passed here.
FeatureReport frameWithCommand(std::uint8_t command) {
    const std::uint8_t payload[] = {0xAB};
    return makeWriteFrame(command, payload);
}

// The callbacks run on the writer thread while assertions run on the test thread, so the mutex
// guards both vectors. Only the first two hooks are set; groupInterrupted keeps its null default.
struct Events {
    std::mutex mutex;
    std::vector<FrameTag> failed;
    std::vector<FeatureReport> replies;
    FrameWriterEvents hooks() {
        return {[this](FrameTag t) {
                    std::lock_guard lock(mutex);
                    failed.push_back(t);
                },
                [this](const FeatureReport& r) {
                    std::lock_guard lock(mutex);
                    replies.push_back(r);
                }};
    }
};

struct WriterTest : ::testing::Test {
    VirtualClock clock;
    RecordingTransport transport{clock};
    Events events;
    FrameWriter writer{transport, clock, events.hooks()};
};

// Timing traced: frame 1 goes out at 0 and its 60 ms gap ends at 60. The two bare waits bring the
// clock to 180, where frame 2 goes out. Its gap ends at 240 for frame 3, and that frame's own gap
// leaves the clock at 300. Bare waits log no transport event, so only three sends appear.
TEST_F(WriterTest, FramesKeepTheirOrderAndTheGapsIncludingBareWaits) {
    writer.queueFrame(frameWithCommand(0x05), 1);
    writer.queueWait();
    writer.queueWait();
    writer.queueFrame(frameWithCommand(0x06), 2);
    writer.queueFrame(frameWithCommand(0x07), 3);
    writer.waitIdle();
    const auto sent = transport.events();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].report[2], 0x05);
    EXPECT_EQ(sent[1].report[2], 0x06);
    EXPECT_EQ(sent[2].report[2], 0x07);
    EXPECT_EQ(sent[0].at, 0us);
    EXPECT_EQ(sent[1].at, 180ms);
    EXPECT_EQ(sent[2].at, 240ms);
    EXPECT_EQ(clock.now(), 300ms) << "the gap after the last frame too";
}

// With a zero gap the 257 frames go out back to back. Byte 4 runs 1, 2 ... 255 for indexes 0-254,
// then wraps to 0 at index 255 and to 1 at index 256, so 0 is a used value after the first lap.
TEST_F(WriterTest, SequenceStartsAtOneAndWraps) {
    for (int i = 0; i < 257; ++i)
        writer.queueFrame(frameWithCommand(0x07), kNoFrameTag, 0);
    writer.waitIdle();
    const auto sent = transport.sent();
    ASSERT_EQ(sent.size(), 257u);
    EXPECT_EQ(sent[0][4], 1);
    EXPECT_EQ(sent[254][4], 255);
    EXPECT_EQ(sent[255][4], 0);
    EXPECT_EQ(sent[256][4], 1);
}

// The predicate fails only the frame with command 0x06. The transport still logs the failed
// attempt, hence three sends. Only its tag 8 reaches sendFailed, and frames 7 and 9 go out
// normally.
TEST_F(WriterTest, AFailedSendIsReportedWithItsTagAndTheRestGoOut) {
    transport.failSendsWhen([](const FeatureReport& f) { return f[2] == 0x06; });
    writer.queueFrame(frameWithCommand(0x05), 7);
    writer.queueFrame(frameWithCommand(0x06), 8);
    writer.queueFrame(frameWithCommand(0x07), 9);
    writer.waitIdle();
    EXPECT_EQ(transport.sent().size(), 3u);
    EXPECT_EQ(events.failed, std::vector<FrameTag>{8});
}

// Builds a status reply: report id 0x0C, the echoed command in byte 2 and the has-data flag in
// byte 6. Byte 18 holds 57 as a marker the tests read to know which reply was delivered.
FeatureReport reply(std::uint8_t hasData, std::uint8_t echo = 0x20) {
    FeatureReport r{};
    r[0] = 0x0C;
    r[2] = echo;
    r[6] = hasData;
    r[18] = 57;
    return r;
}

// An unplug in the middle of a macro download moves its tail to the other
// link: the group is reported once, so that it goes out again whole; frames
// of other groups, and a run that starts on the new link, are not.
TEST(FrameWriterLinks, AGroupCutByAChangeOfLinkIsReportedOnce) {
    VirtualClock clock;
    RecordingTransport transport{clock};
    transport.setLink(LinkKind::Cable);
    int sent = 0;
    transport.failSendsWhen([&](const FeatureReport&) {
        if (++sent == 2)
            transport.setLink(LinkKind::Receiver);  // pulled after the second packet
        return false;
    });
    std::mutex mutex;
    std::vector<FrameTag> interrupted;
    FrameWriterEvents hooks;
    hooks.groupInterrupted = [&](FrameTag tag) {
        std::lock_guard lock(mutex);
        interrupted.push_back(tag);
    };
    FrameWriter writer{transport, clock, hooks};
    for (int packet = 0; packet < 4; ++packet)
        writer.queueFrame(frameWithCommand(0x0E), 20);
    writer.queueFrame(frameWithCommand(0x05), 7);
    writer.queueFrame(frameWithCommand(0x0E), 20);  // a new run, all on the receiver
    writer.waitIdle();
    EXPECT_EQ(transport.events().size(), 6u);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(interrupted, std::vector<FrameTag>{20});
    }

    // A run whose frames failed on the way has been told as a failure: the
    // link its tail goes to is not told again, so the group goes out once.
    transport.setLink(LinkKind::Cable);
    // The counter is reset because the new predicate counts again from the first frame of group
    // 21. This time the second frame both fails and switches the link.
    sent = 0;
    transport.failSendsWhen([&](const FeatureReport&) {
        if (++sent != 2)
            return false;
        transport.setLink(LinkKind::Receiver);  // pulled: this frame is lost
        return true;
    });
    for (int packet = 0; packet < 4; ++packet)
        writer.queueFrame(frameWithCommand(0x0E), 21);
    writer.waitIdle();
    std::lock_guard lock(mutex);
    // Group 21 counts as failed, so interrupted still holds only the 20 from the first half.
    EXPECT_EQ(interrupted, std::vector<FrameTag>{20}) << "no second report for group 21";
}

// Expected log: the query send with sequence 1, a get 10 ms later, a retry send with sequence 2,
// then its get. The first reply has byte 6 = 0 and is dropped. The second has data and echo 0x20,
// so it is delivered, as its marker 57 shows.
TEST_F(WriterTest, StatusQueryRetriesOnceWhenTheReplyIsEmpty) {
    transport.queueReply(reply(0));
    transport.queueReply(reply(1));
    writer.queueStatusQuery();
    writer.waitIdle();
    const auto ev = transport.events();
    ASSERT_EQ(ev.size(), 4u);
    // The query's first seven bytes hold report id 0x0C, the status command 0x20 in byte 2 and the
    // first sequence number 1 in byte 4.
    const std::uint8_t query[] = {0x0C, 0x01, 0x20, 0x00, 0x01, 0x00, 0x00};
    EXPECT_TRUE(std::equal(std::begin(query), std::end(query), ev[0].report.begin()));
    EXPECT_EQ(ev[1].kind, RecordingTransport::Event::Get);
    EXPECT_EQ(ev[1].at - ev[0].at, 10ms);
    EXPECT_EQ(ev[1].report[0], 0x0C) << "the read asks for report 0x0C";
    EXPECT_EQ(ev[1].report[6], 0xFF) << "the buffer is filled with 0xFF";
    EXPECT_EQ(ev[2].report[4], 2) << "a new sequence number for the retry";
    ASSERT_EQ(events.replies.size(), 1u);
    EXPECT_EQ(events.replies[0][18], 57);
}

// First half: two empty replies give two send/get pairs and no third attempt. Second half: a reply
// with data but echo 0x05 instead of 0x20 ends the query after one pair, since byte 6 is nonzero,
// and it is not delivered.
TEST_F(WriterTest, StatusQueryGivesUpAfterTwoEmptyRepliesAndIgnoresWrongEchoes) {
    transport.queueReply(reply(0));
    transport.queueReply(reply(0));
    writer.queueStatusQuery();
    writer.waitIdle();
    EXPECT_EQ(transport.events().size(), 4u) << "no third attempt";
    EXPECT_TRUE(events.replies.empty());

    // Empties the event log so the second query's count starts from zero.
    transport.clear();
    transport.queueReply(reply(1, 0x05));
    writer.queueStatusQuery();
    writer.waitIdle();
    EXPECT_EQ(transport.events().size(), 2u);
    EXPECT_TRUE(events.replies.empty());
}

// Every send fails, so the query stops before reading and only its send is logged. A query carries
// no tag, so sendFailed is not called.
TEST_F(WriterTest, StatusQueryStopsWhenTheSendFails) {
    transport.failSendsWhen([](const FeatureReport&) { return true; });
    writer.queueStatusQuery();
    writer.waitIdle();
    const auto ev = transport.events();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, RecordingTransport::Event::Send);
    EXPECT_TRUE(events.failed.empty()) << "a query belongs to no group";
}

// A clock whose sleeps block until the test opens the gate, so the test can
// see what the queueing thread does while the writer waits.
class GateClock final : public WriterClock {
public:
    // A fixed time of 0 keeps timing out of the thread tests.
    std::chrono::microseconds now() const override { return 0us; }
    // The sleeper counts itself before blocking, so waitForSleeper can tell that the writer has
    // reached a gap. Once open_ is set, every later sleep returns at once, so the gate opens only
    // once for the whole test.
    void sleepFor(std::chrono::milliseconds) override {
        std::unique_lock lock(mutex_);
        ++sleepers_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void waitForSleeper() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return sleepers_ > 0; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int sleepers_ = 0;
    bool open_ = false;
};

// The writer is held in the gap after frame 1. Fifty more queue calls must each return true at
// once on this thread while nothing more is sent. pending() reads 51: the fifty queued frames plus
// the first, whose gap has not ended. Opening the gate lets all 51 go out.
TEST(FrameWriterThreads, QueueingNeverWaitsForTheMouse) {
    GateClock clock;
    RecordingTransport transport(clock);
    FrameWriter writer(transport, clock, {});
    writer.queueFrame(frameWithCommand(0x05), kNoFrameTag);
    clock.waitForSleeper();  // the writer is in the gap after frame 1
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(writer.queueFrame(frameWithCommand(0x06), kNoFrameTag));
    EXPECT_EQ(transport.sent().size(), 1u);
    EXPECT_EQ(writer.pending(), 51u);
    clock.open();
    writer.waitIdle();
    EXPECT_EQ(transport.sent().size(), 51u);
}

// The writer sits in frame 1's gap while a query, two frames and two waits are queued behind it.
// stop() runs on its own thread because its drain blocks on the gate. The loop queues 0x0A frames
// until they are refused, and each accepted one is drained too. The expected log is 0x05, 0x06,
// 0x07, then the accepted frames, all sends, because the query never runs.
TEST(FrameWriterThreads, StopDrainsQueuedFramesOnlyAndRefusesMore) {
    GateClock gate;
    RecordingTransport transport(gate);
    FrameWriter writer(transport, gate, {});
    writer.queueFrame(frameWithCommand(0x05), kNoFrameTag);
    gate.waitForSleeper();
    writer.queueStatusQuery();
    writer.queueFrame(frameWithCommand(0x06), kNoFrameTag);
    writer.queueWait();
    writer.queueFrame(frameWithCommand(0x07), kNoFrameTag);
    writer.queueWait();
    std::thread stopper([&] { writer.stop(); });
    // stop() refuses new work at once, before the drain finishes; frames
    // accepted before that are part of the drain.
    std::size_t acceptedBeforeStop = 0;
    while (writer.queueFrame(frameWithCommand(0x0A), kNoFrameTag))
        ++acceptedBeforeStop;
    gate.open();
    stopper.join();
    const auto ev = transport.events();
    ASSERT_EQ(ev.size(), 3u + acceptedBeforeStop) << "no status query, nothing after stop";
    for (const auto& e : ev)
        EXPECT_EQ(e.kind, RecordingTransport::Event::Send);
    EXPECT_EQ(ev[1].report[2], 0x06);
    EXPECT_EQ(ev[2].report[2], 0x07);
    // Queue calls made after stop() has returned are refused as well, a bare wait included.
    EXPECT_FALSE(writer.queueWait());
}

// A second writer reuses the same transport and clock. The first writer sent nothing, so the log
// holds only the second writer's two frames. The full 60 ms gap is kept between them, but stop()
// does not wait out another whole gap after the last one.
TEST(FrameWriterThreads, DrainKeepsTheGapsBetweenFramesButNotAfterTheLast) {
    VirtualClock clock;
    RecordingTransport transport(clock);
    FrameWriter writer(transport, clock, {});
    writer.stop();  // nothing queued: returns at once
    EXPECT_EQ(clock.now(), 0us);

    FrameWriter second(transport, clock, {});
    second.queueFrame(frameWithCommand(0x05), kNoFrameTag);
    second.queueFrame(frameWithCommand(0x06), kNoFrameTag);
    second.stop();
    const auto ev = transport.events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_GE(ev[1].at - ev[0].at, 60ms);
    EXPECT_LT(clock.now() - ev[1].at, 60ms) << "stop waited out a gap after the last frame";
}

}  // namespace
}  // namespace vantor
