#include "macro/macro_recorder.h"

#include <algorithm>

#include "app/key_event_word.h"
#include "macro/macro_action.h"
#include "macro/macro_editing.h"

namespace vantor {

std::uint32_t eventInterval(std::uint32_t previousWord, std::uint32_t word) {
    const std::uint32_t then = previousWord & kKeyEventTimeMask;
    const std::uint32_t now = word & kKeyEventTimeMask;
    return now >= then ? now - then : now + (kKeyEventTimeMask + 1) - then;
}

MacroRecorder::StartResult MacroRecorder::start(Macro* macro) {
    if (macro == nullptr)
        return StartResult::NoMacro;
    recording_ = true;
    lastVk_ = 0;
    lastWord_ = 0;
    macro->actionCount = 0;
    macro->actions.fill(MacroAction{});  // slots past the count stay 0
    macro->commandCount = 0;
    return StartResult::Started;
}

void MacroRecorder::stop(Macro* macro) {
    recording_ = false;
    if (macro != nullptr)
        releaseHeldKeys(*macro);
}

MacroRecorder::EventResult MacroRecorder::recordEvent(Macro* macro, std::uint32_t vk,
                                                      std::uint32_t eventWord) {
    vk &= 0xFF;
    // Events still queued after the stop are not recorded. Codes that are no
    // keyboard key (mouse buttons 1-7, and 0xE0-0xE7, which IME and injected
    // input use) would read back as a delay or a mouse step.
    if (!recording_ || macro == nullptr || !isKeyboardCode(vk))
        return EventResult::Ignored;
    // A held key repeats its press; only changes are recorded.
    if (vk == lastVk_ && IsKeyRelease(eventWord) == IsKeyRelease(lastWord_))
        return EventResult::Ignored;
    const MacroAction key = makeKey(static_cast<std::uint8_t>(vk), IsKeyRelease(eventWord));

    // The first event gets no delay before it.
    const bool withDelay = recordDelays_ && macro->usedCount() > 0;
    // 168 commands keep a recording with delays within the 336 slots; the
    // slot check covers a macro whose count came from elsewhere.
    if (macro->commandCount >= Macro::kMaxCommands ||
        Macro::kSlotCount - macro->usedCount() < (withDelay ? 2 : 1)) {
        stop(macro);
        return EventResult::StoppedAtMaximum;
    }
    if (withDelay)
        macro->appendAction(
            makeDelay(std::min(eventInterval(lastWord_, eventWord), kMaxRecordedDelayMs)));
    macro->appendAction(key);
    macro->commandCount = static_cast<std::uint8_t>(macro->commandCount + 1);
    lastVk_ = vk;
    lastWord_ = eventWord;
    return EventResult::Recorded;
}

}  // namespace vantor
