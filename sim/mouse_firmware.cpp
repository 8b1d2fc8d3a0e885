/*
 * Simulates the mouse's handling of write frames and feature reads. receive checks report id and
 * marker first, then sequence and pacing. dispatch then checks command, header, length, padding
 * and content. Every fault goes both into the frame's ViolationSet and into lifetime counts_.
 * Setting changes are made on a copy and committed only when the set says the content is usable.
 * lastSequence_ and lastFrameAt_ carry the pacing state. queryPending_, queryAnswered_ and
 * replyEmpty_ tie a status query to the following reply read. The two button methods change
 * settings_ directly and return the resulting change report.
 */
#include "sim/mouse_firmware.h"

#include <bit>
#include <span>

#include "sim/command_decoder.h"

namespace vantor::sim {

namespace {

// Report intervals the polling button steps through: 125, 250, 500, 1000 Hz.
constexpr std::array<std::uint8_t, 4> kIntervals{8, 4, 2, 1};

}  // namespace

// Kept settings are moved in when present; otherwise the factory settings for the status's sensor
// code are used.
MouseFirmware::MouseFirmware(MouseStatus status, std::optional<MouseSettings> settings)
    : settings_(settings ? std::move(*settings) : factorySettings(status.sensorCode)),
      status_(status) {}

int MouseFirmware::totalViolations() const {
    int total = 0;
    for (int c : counts_)
        total += c;
    return total;
}

// counts_ is indexed by the enum value, so it needs one slot per violation kind.
void MouseFirmware::count(ViolationSet& set, Violation v) {
    set.add(v);
    ++counts_[static_cast<std::size_t>(v)];
}

// Also drops any pending query, so the next read gets the plain echo.
void MouseFirmware::linkRestarted() {
    lastSequence_.reset();
    lastFrameAt_.reset();
    queryPending_ = false;
}

void MouseFirmware::checkPacing(const FeatureReport& frame, std::chrono::microseconds now,
                                ViolationSet& v) {
    const std::uint8_t seq = frame[proto::kOffSequence];
    // The uint8 cast makes 255 followed by 0 valid. The first frame after a restart has nothing to
    // compare with.
    if (lastSequence_ && seq != static_cast<std::uint8_t>(*lastSequence_ + 1))
        count(v, Violation::BadSequence);
    lastSequence_ = seq;
    // A status query is answered at once: once its reply has been read, the
    // mouse takes the next frame (the query's retry) without the settle time.
    const bool settled = queryPending_ && queryAnswered_;
    if (lastFrameAt_ && now - *lastFrameAt_ < kSettleTime && !settled)
        count(v, Violation::TooSoon);
    lastFrameAt_ = now;
}

FrameOutcome MouseFirmware::receive(const FeatureReport& frame, std::chrono::microseconds now) {
    ++frames_;
    FrameOutcome out;
    out.command = frame[proto::kOffCommand];
    // A frame without the command report id or marker is not a command at all.
    if (frame[proto::kOffReportId] != proto::kWriteReportId) {
        count(out.violations, Violation::WrongReportId);
        return out;
    }
    if (frame[proto::kOffMarker] != proto::kFrameMarker) {
        count(out.violations, Violation::WrongByte1);
        return out;
    }
    checkPacing(frame, now, out.violations);
    // Cleared after checkPacing has used them; dispatch sets queryPending_ again only for an
    // accepted query.
    queryPending_ = false;
    queryAnswered_ = false;
    dispatch(frame, out);
    // Recorded for every frame that passed the id and marker checks, including unknown or faulty
    // commands, so the echo reply reflects it.
    lastCommand_ = out.command;
    lastCommandSequence_ = frame[proto::kOffSequence];
    return out;
}

void MouseFirmware::dispatch(const FeatureReport& frame, FrameOutcome& out) {
    const std::uint8_t cmd = out.command;
    const bool known = isSettingCommand(cmd) || cmd == proto::kCmdMacroData ||
                       cmd == proto::kCmdFactoryReset || cmd == proto::kCmdStatusQuery;
    if (!known) {
        count(out.violations, Violation::UnknownCommand);
        return;
    }
    // Counted, but checking goes on; whether the frame applies is decided later by contentUsable.
    if (frame[proto::kOffReserved] != 0)
        count(out.violations, Violation::BadHeader);
    const std::uint8_t packet = frame[proto::kOffPacket];
    // Macro packets carry their own index and count in this byte, so they are exempt.
    if (cmd != proto::kCmdMacroData && packet != proto::kSinglePacket &&
        !(cmd == proto::kCmdStatusQuery && packet == 0))  // the query is sent with 0 or 1
        count(out.violations, Violation::BadHeader);
    const std::size_t length = frame[proto::kOffLength];
    // Stops here because the payload span would otherwise reach past the frame.
    if (length > proto::kMaxPayload) {
        count(out.violations, Violation::BadLength);
        return;
    }
    const std::span<const std::uint8_t> payload(frame.data() + proto::kOffPayload, length);
    // One StrayBytes count however many non-zero bytes follow the payload.
    for (std::size_t i = proto::kOffPayload + length; i < frame.size(); ++i) {
        if (frame[i] != 0) {
            count(out.violations, Violation::StrayBytes);
            break;
        }
    }

    if (isSettingCommand(cmd)) {
        // The change goes onto a copy, so a rejected or unusable frame leaves settings_ unchanged.
        MouseSettings next = settings_;
        if (const auto v = applySettingCommand(cmd, payload, next))
            count(out.violations, *v);
        else if (out.violations.contentUsable())
            settings_ = std::move(next);
    } else if (cmd == proto::kCmdMacroData) {
        // An unusable frame is not fed to the assembler, so it cannot advance or break a download.
        if (!out.violations.contentUsable())
            return;
        const MacroAssembler::Outcome m = macros_.take(packet, payload);
        if (m.violation)
            count(out.violations, *m.violation);
        if (m.completedSlot != 0)
            settings_.macros[static_cast<std::size_t>(m.completedSlot - 1)] = m.image;
        // For macro packets, applied means the assembler took the packet. The return skips the
        // general rule at the end.
        out.applied = m.taken;
        return;
    } else if (cmd == proto::kCmdFactoryReset) {
        // The exact-length check ensures payload[0] exists before it is read.
        if (length != proto::kFactoryResetPayload)
            count(out.violations, Violation::BadLength);
        else if (payload[0] != proto::kFactoryResetValue)
            count(out.violations, Violation::BadPayload);
        else if (out.violations.contentUsable()) {
            settings_ = factorySettings(status_.sensorCode);
            // factorySettings clears stored macros; this also drops any download still in
            // progress.
            macros_.reset();
            ++resets_;
        }
    } else {  // status query
        if (length != 0)
            count(out.violations, Violation::BadLength);
        else if (out.violations.contentUsable()) {
            queryPending_ = true;
            // Each accepted query uses up one of the empty replies requested.
            replyEmpty_ = emptyReplies_ > 0;
            if (replyEmpty_)
                --emptyReplies_;
        }
    }
    out.applied = out.violations.contentUsable();
}

FeatureReport MouseFirmware::statusReply() const {
    FeatureReport r{};
    r[proto::kOffReportId] = proto::kWriteReportId;
    r[proto::kOffMarker] = proto::kFrameMarker;
    r[proto::kOffCommand] = proto::kCmdStatusQuery;
    // The reply echoes the sequence of the last command frame, here the query's own.
    r[proto::kOffSequence] = lastCommandSequence_;
    r[proto::kOffPacket] = proto::kSinglePacket;
    if (replyEmpty_)
        return r;  // busy: no data this time
    r[proto::kOffLength] = kStatusDataLength;
    // Without a signature, bytes stay zero from the value-initialised report.
    if (status_.signature)
        for (std::size_t i = 0; i < 4; ++i)
            r[proto::kStatusOffSignature + i] = static_cast<std::uint8_t>(kSignature[i]);
    r[proto::kStatusOffSensor] = status_.sensorCode;
    r[proto::kStatusOffBattery] = status_.batteryPercent;
    r[proto::kStatusOffCharge] = status_.chargeState;
    r[proto::kStatusOffOnline] = status_.online ? 1 : 0;
    return r;
}

bool MouseFirmware::reply(FeatureReport& report, ViolationSet* violations) {
    ViolationSet local;
    if (report[proto::kOffReportId] != proto::kWriteReportId) {
        // The lifetime count rises even when the caller passes no set.
        count(violations ? *violations : local, Violation::WrongReportId);
        return false;
    }
    // queryPending_ stays set, so repeated reads keep returning the status until the next frame
    // arrives.
    if (queryPending_) {
        report = statusReply();
        queryAnswered_ = true;
        return true;
    }
    // Any other read gets an echo of the last command without data.
    report.fill(0);
    report[proto::kOffReportId] = proto::kWriteReportId;
    report[proto::kOffMarker] = proto::kFrameMarker;
    report[proto::kOffCommand] = lastCommand_;
    report[proto::kOffSequence] = lastCommandSequence_;
    report[proto::kOffPacket] = proto::kSinglePacket;
    return true;
}

FeatureReport MouseFirmware::changeReport() const {
    FeatureReport r{};
    r[proto::kOffReportId] = proto::kInputReportId;
    r[proto::kOffMarker] = proto::kInputMouseChange;
    r[kChangeIntervalOffset] = settings_.pollingIntervalMs;
    r[kChangeLevelOffset] = settings_.dpi.currentLevel;
    return r;
}

FeatureReport MouseFirmware::pressDpiButton(int step) {
    // The number of set bits in enabledMask is the number of steps the level cycles through.
    const int enabled = std::popcount(settings_.dpi.enabledMask);
    if (enabled > 0) {
        // `step % enabled` can be negative in C++, so adding `enabled` keeps the sum non-negative.
        // With 4 enabled, level 4 and step 1 give (3 + 1 + 4) % 4 = 0, so the level becomes 1.
        const int at = (settings_.dpi.currentLevel - 1 + step % enabled + enabled) % enabled;
        settings_.dpi.currentLevel = static_cast<std::uint8_t>(at + 1);
    }
    return changeReport();
}

FeatureReport MouseFirmware::pressPollingButton() {
    std::size_t at = 0;
    // An interval not in the table leaves at = 4, which wraps to index 1 (4 ms). Interval 1 gives
    // at = 3, which wraps to 8.
    while (at < kIntervals.size() && kIntervals[at] != settings_.pollingIntervalMs)
        ++at;
    settings_.pollingIntervalMs = kIntervals[(at + 1) % kIntervals.size()];
    return changeReport();
}

}  // namespace vantor::sim
