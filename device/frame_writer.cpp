/*
 * Runs one background thread that takes frames, waits and status queries off a FIFO queue and
 * carries them out on a FeatureTransport, sleeping on the writer's clock for the gaps. Callers
 * push items under the mutex and wake the thread. waitIdle blocks until the queue is empty and no
 * item is in flight, and pending counts both. On stop, the thread drains what was queued, keeping
 * gaps only while frames remain and skipping queries. Send failures, a tagged run changing links
 * and accepted status replies are reported through the event callbacks, which run on the writer
 * thread.
 */
#include "device/frame_writer.h"

#include <chrono>

#include "app/thread_name.h"

namespace vantor {

FrameWriter::FrameWriter(FeatureTransport& transport, WriterClock& clock, FrameWriterEvents events)
    : transport_(transport), clock_(clock), events_(std::move(events)) {
    // The thread starts in the body, after every member it reads has been built.
    thread_ = std::thread(&FrameWriter::run, this);
    nameThread(thread_, "writer");
}

FrameWriter::~FrameWriter() {
    stop();
}

bool FrameWriter::push(Item item) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        // Only frames are counted, so that a draining thread can tell whether any frame still
        // follows the current item.
        if (item.kind == Kind::Frame)
            ++framesQueued_;
        queue_.push_back(item);
    }
    wake_.notify_one();
    return true;
}

bool FrameWriter::queueFrame(const FeatureReport& frame, FrameTag tag, int gapMs) {
    return push({Kind::Frame, frame, tag, gapMs});
}

bool FrameWriter::queueWait(int ms) {
    return push({Kind::Wait, {}, kNoFrameTag, ms});
}

bool FrameWriter::queueStatusQuery() {
    return push({Kind::Query, {}, kNoFrameTag, proto::kFrameGapMs});
}

void FrameWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // This skips the join when stop runs on the writer thread itself, since a thread cannot join
    // itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void FrameWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::size_t FrameWriter::pending() const {
    std::lock_guard lock(mutex_);
    // An item being carried out counts as one.
    return queue_.size() + (busy_ ? 1 : 0);
}

void FrameWriter::run() {
    for (;;) {
        Item item;
        bool draining = false;
        bool framesAfter = false;
        {
            std::unique_lock lock(mutex_);
            // Each time the thread finds the queue empty it wakes the waitIdle callers; busy_ was
            // already cleared for the previous item.
            if (queue_.empty())
                idle_.notify_all();
            wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            // An empty queue after the wake means stopping_ is set, so the thread exits only once
            // everything queued before stop has been handled.
            if (queue_.empty())
                break;  // stopping and drained
            item = queue_.front();
            queue_.pop_front();
            if (item.kind == Kind::Frame)
                --framesQueued_;
            busy_ = true;
            // Both flags are read under the lock, together with the pop.
            draining = stopping_;
            framesAfter = framesQueued_ > 0;
        }
        // While draining only frames matter, with the gaps between them.
        const bool gapWanted = !draining || framesAfter;
        switch (item.kind) {
            case Kind::Frame:
                sendFrame(item, gapWanted);
                break;
            case Kind::Wait:
                if (gapWanted)
                    clock_.sleepFor(std::chrono::milliseconds(item.ms));
                break;
            case Kind::Query:
                if (!draining)
                    runQuery();
                break;
        }
        std::lock_guard lock(mutex_);
        // busy_ stays set until the item is finished, so waitIdle does not return mid-send.
        busy_ = false;
    }
    std::lock_guard lock(mutex_);
    busy_ = false;
    idle_.notify_all();
}

void FrameWriter::sendFrame(const Item& item, bool gapWanted) {
    FeatureReport frame = item.frame;
    // The number is taken at send time, so numbers follow the actual send order, including
    // queries.
    stampSequence(frame, sequence_.take());
    const LinkKind link = transport_.activeLink();
    // This fires when consecutive frames of one tag go out on two different open links, such as
    // cable then receiver.
    if (item.tag != kNoFrameTag && item.tag == runTag_ && runLink_ != LinkKind::None &&
        link != LinkKind::None && link != runLink_ && events_.groupInterrupted)
        events_.groupInterrupted(item.tag);
    runTag_ = item.tag;
    runLink_ = link;
    if (!transport_.sendFeature(frame)) {
        // Told as a failure already: the group is sent again for that, and
        // the link the rest of the run goes to is no second reason.
        runLink_ = LinkKind::None;
        if (events_.sendFailed)
            events_.sendFailed(item.tag);
    }
    if (gapWanted && item.ms > 0)
        clock_.sleepFor(std::chrono::milliseconds(item.ms));
}

void FrameWriter::runQuery() {
    constexpr int kAttempts = 2;  // one retry when the reply carries no data
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Each attempt builds a new query with a fresh sequence number.
        FeatureReport query = makeWriteFrame(proto::kCmdStatusQuery, {}, 0x00);
        stampSequence(query, sequence_.take());
        if (!transport_.sendFeature(query))
            break;
        clock_.sleepFor(std::chrono::milliseconds(proto::kStatusReplyDelayMs));
        FeatureReport reply;
        // The reply is prefilled, with the report id in byte 0 as getFeature expects on entry.
        reply.fill(proto::kStatusFill);
        reply[proto::kOffReportId] = proto::kWriteReportId;
        if (!transport_.getFeature(reply))
            break;
        // A reply with no data is retried once; a transport failure ends the query with no event.
        if (reply[proto::kStatusOffHasData] == 0)
            continue;
        // A reply that does not echo the query is dropped without a retry.
        if (reply[proto::kStatusOffEcho] == proto::kCmdStatusQuery &&
            reply[proto::kStatusOffEchoZero] == 0x00 && events_.statusReply)
            events_.statusReply(reply);
        break;
    }
    // The next frame keeps the mouse's gap after the query as after any frame.
    clock_.sleepFor(std::chrono::milliseconds(proto::kFrameGapMs));
}

}  // namespace vantor
