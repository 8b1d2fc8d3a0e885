// MouseFirmware: the mouse's side of the wire as plain single-threaded logic.
// It checks every frame (report id, byte 1, header, sequence, pacing, length,
// values, padding), counts each fault, applies what is usable and answers
// feature reads. VirtualMouse adds the links, the lock, the log and the clock.
//
// A frame whose only faults are its sequence number or its timing is still
// applied: its content is intact and the fault is the sender's pacing. Any
// other fault drops the frame.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "device/feature_transport.h"
#include "sim/macro_assembler.h"
#include "sim/mouse_settings.h"
#include "sim/violation.h"

namespace vantor::sim {

struct FrameOutcome {
    std::uint8_t command = 0;
    ViolationSet violations;
    bool applied = false;
};

class MouseFirmware {
public:
    // Starts from `settings`, what the mouse kept from before it was last
    // switched off; without them, from the factory settings.
    explicit MouseFirmware(MouseStatus status = {},
                           std::optional<MouseSettings> settings = std::nullopt);

    // One write frame arriving at time `now`.
    FrameOutcome receive(const FeatureReport& frame, std::chrono::microseconds now);
    // Answers a feature read (report id in byte 0 on entry). False, and a
    // violation, for a report id the mouse does not have.
    bool reply(FeatureReport& report, ViolationSet* violations = nullptr);
    // The link came up from nothing: pacing and sequence start afresh.
    void linkRestarted();

    // The mouse's own buttons. Each returns the input report 5/6 it sends.
    FeatureReport pressDpiButton(int step);
    FeatureReport pressPollingButton();
    FeatureReport changeReport() const;

    // The next `n` status queries are answered without data (byte 6 = 0).
    void answerNextQueriesEmpty(int n) { emptyReplies_ = n < 0 ? 0 : n; }

    const MouseSettings& settings() const { return settings_; }
    const MouseStatus& status() const { return status_; }
    void setStatus(const MouseStatus& status) { status_ = status; }
    int violationCount(Violation v) const { return counts_[static_cast<std::size_t>(v)]; }
    int totalViolations() const;
    std::uint64_t framesReceived() const { return frames_; }
    std::uint64_t factoryResets() const { return resets_; }

private:
    void count(ViolationSet& set, Violation v);
    void checkPacing(const FeatureReport& frame, std::chrono::microseconds now, ViolationSet& v);
    void dispatch(const FeatureReport& frame, FrameOutcome& out);
    FeatureReport statusReply() const;

    MouseSettings settings_;
    MouseStatus status_;
    MacroAssembler macros_;
    std::array<int, kViolationKinds> counts_{};
    std::uint64_t frames_ = 0;
    std::uint64_t resets_ = 0;

    std::optional<std::uint8_t> lastSequence_;
    std::optional<std::chrono::microseconds> lastFrameAt_;
    std::uint8_t lastCommand_ = 0;
    std::uint8_t lastCommandSequence_ = 0;
    bool queryPending_ = false;   // the last frame was a status query
    bool queryAnswered_ = false;  // ... and its reply has been read
    bool replyEmpty_ = false;     // ... and it is answered without data
    int emptyReplies_ = 0;
};

}  // namespace vantor::sim
