// MacroRecorder: turns the keyboard hook's key events into a macro's actions
// while the macro manager records. The window owns the recorder and the hook:
// it starts the hook when start() succeeds, stops it with stop() and when an
// event reports that the maximum is reached, and refreshes its action list
// after each recorded event. The macro is passed to every call, so the
// recorder never holds on to a macro the window may delete.
//
// An event is the hook's pair: the virtual-key code (low 8 bits used) and
// the event word, time in milliseconds in bits 0-30 and 1 in bit 31 for a
// release.
#pragma once

#include <cstdint>

#include "macro/macro.h"

namespace vantor {

class MacroRecorder {
public:
    static constexpr std::uint32_t kMaxRecordedDelayMs = 4095;

    enum class StartResult : std::uint8_t { Started, NoMacro };
    enum class EventResult : std::uint8_t {
        Ignored,           // not recording, no macro, not a key, or a held key repeating
        Recorded,          // the action list changed
        StoppedAtMaximum,  // 168 commands reached: recording has stopped as by stop()
    };

    // Starts recording into `macro`, replacing its content (action count and
    // command count become 0). Refused without a macro; nothing changes then.
    StartResult start(Macro* macro);
    // Ends recording into `macro` (may be null) and releases what the
    // recording leaves held down (releaseHeldKeys), so a key pressed before
    // the stop never stays down when the macro plays.
    void stop(Macro* macro);
    bool recording() const { return recording_; }

    // The manager's "record delays" check box.
    void setRecordDelays(bool on) { recordDelays_ = on; }
    bool recordDelays() const { return recordDelays_; }

    EventResult recordEvent(Macro* macro, std::uint32_t vk, std::uint32_t eventWord);

private:
    bool recording_ = false;
    bool recordDelays_ = true;
    std::uint32_t lastVk_ = 0;
    std::uint32_t lastWord_ = 0;
};

// Milliseconds from one event word to the next (bits 0-30 each), across the
// wrap of the 31-bit clock.
std::uint32_t eventInterval(std::uint32_t previousWord, std::uint32_t word);

}  // namespace vantor
