// FrameWriter: the one thread that talks to the mouse. The user-interface
// thread queues frames, pauses and status queries; the writer sends them in
// order, stamps each frame's sequence number as it goes out and keeps the
// mouse's 60 ms gap after every frame, so the user-interface thread never
// sleeps.
//
// Results come back through callbacks run on the writer thread; the host posts
// them to its own thread. A callback must stay valid until stop() returns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "device/feature_transport.h"
#include "device/write_frame.h"
#include "device/writer_clock.h"

namespace vantor {

// What a frame belongs to, handed back when its send fails.
using FrameTag = int;
inline constexpr FrameTag kNoFrameTag = -1;

struct FrameWriterEvents {
    // A frame could not be sent (writer thread).
    std::function<void(FrameTag tag)> sendFailed;
    // A status reply with data and the right echo bytes (writer thread).
    std::function<void(const FeatureReport& reply)> statusReply;
    // The write link changed in the middle of a run of frames of one group
    // (an unplug during a macro download): the new link took only the run's
    // tail, so the group has to be sent again, whole (writer thread).
    std::function<void(FrameTag tag)> groupInterrupted = nullptr;
};

class FrameWriter {
public:
    FrameWriter(FeatureTransport& transport, WriterClock& clock, FrameWriterEvents events);
    ~FrameWriter();  // stop()
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // Each returns false, queuing nothing, once stop() has begun.
    // Sends `frame` (its byte 4 replaced by the next sequence number), then
    // waits `gapMs`.
    bool queueFrame(const FeatureReport& frame, FrameTag tag, int gapMs = proto::kFrameGapMs);
    // A pause with no frame: the waits the protocol takes between groups.
    bool queueWait(int ms = proto::kFrameGapMs);
    // Query 0x20, wait 10 ms, read the reply; once more with a new sequence
    // number when the reply's byte 6 is 0. Then the frame gap.
    bool queueStatusQuery();

    // Sends what is already queued (frames with the gaps between them; status
    // queries and trailing pauses are dropped, nobody waits for them), then
    // ends the thread. Later queue calls are refused. Idempotent.
    void stop();

    // Blocks until the queue is empty and the writer is idle. For tests and
    // the command line; the user-interface thread never calls it.
    void waitIdle();
    std::size_t pending() const;

private:
    enum class Kind { Frame, Wait, Query };
    struct Item {
        Kind kind = Kind::Frame;
        FeatureReport frame{};
        FrameTag tag = kNoFrameTag;
        int ms = 0;
    };

    bool push(Item item);
    void run();
    void sendFrame(const Item& item, bool gapWanted);
    void runQuery();

    FeatureTransport& transport_;
    WriterClock& clock_;
    FrameWriterEvents events_;
    ReportSequence sequence_;  // writer thread only
    // The group of the last frame sent and the link that took it (writer thread).
    FrameTag runTag_ = kNoFrameTag;
    LinkKind runLink_ = LinkKind::None;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Item> queue_;
    std::size_t framesQueued_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vantor
