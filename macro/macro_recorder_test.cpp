/*
 * Tests MacroRecorder through a Recording fixture that starts a recorder on a fresh macro and
 * feeds it key events, a release being the time with bit 31 set. The cases cover the delay put
 * between two changes, the skipping of repeated presses, the 4095 ms cap and the wrap of the
 * 31-bit clock, recording without delays, the filtering of codes that are no keyboard key, the
 * stop at 168 commands, the release of held keys at the stop, and how start() resets the macro and
 * the last event.
 */
#include "macro/macro_recorder.h"

#include <gtest/gtest.h>

#include "macro/macro_action.h"

namespace vantor {
namespace {

// Bit 31 of the event word marks a release; bits 0-30 carry the time, so press(vk, t) and
// release(vk, t) differ only in this bit.
constexpr std::uint32_t kRelease = 0x80000000u;
using Event = MacroRecorder::EventResult;

// Each test gets a macro named "rec" that is already recording, so the first event sent is
// recorded at once.
struct Recording {
    Macro macro{u"rec"};
    MacroRecorder recorder;
    Recording() { recorder.start(&macro); }
    Event press(std::uint32_t vk, std::uint32_t t) { return recorder.recordEvent(&macro, vk, t); }
    Event release(std::uint32_t vk, std::uint32_t t) {
        return recorder.recordEvent(&macro, vk, t | kRelease);
    }
};

// Press at 1000 ms and release at 1300 ms: the interval is 300 = 0x012C, so the delay action
// between the two keys holds 0x01, 0x2C in its last two bytes.
TEST(MacroRecorder, PressAndReleaseWithTheDelayBetween) {
    Recording r;
    EXPECT_EQ(r.press(0x41, 1000), Event::Recorded);
    EXPECT_EQ(r.release(0x41, 1300), Event::Recorded);
    ASSERT_EQ(r.macro.usedCount(), 3);
    EXPECT_EQ(r.macro.actionAt(0), makeKey(0x41, false)) << "no delay before the first event";
    EXPECT_EQ(r.macro.actionAt(1).bytes, (std::array<std::uint8_t, 4>{0x03, 0x00, 0x01, 0x2C}));
    EXPECT_EQ(r.macro.actionAt(2), makeKey(0x41, true));
    EXPECT_EQ(r.macro.commandCount, 2);
}

// The repeats every 30 ms up to 990 keep both the same key and the pressed state, so each is
// skipped. The release at 1000 is a change and is recorded 1000 ms after the press at 0; a second
// release is skipped again.
TEST(MacroRecorder, HeldKeyRecordsOneChangeEach) {
    Recording r;
    r.press(0xA0, 0);  // left shift
    for (std::uint32_t t = 30; t < 1000; t += 30)
        EXPECT_EQ(r.press(0xA0, t), Event::Ignored) << "repeat at " << t;
    r.release(0xA0, 1000);
    EXPECT_EQ(r.release(0xA0, 1001), Event::Ignored);
    EXPECT_EQ(r.macro.usedCount(), 3);
    EXPECT_EQ(r.macro.actionAt(1), makeDelay(1000));
    EXPECT_EQ(r.macro.commandCount, 2);
}

// 5010 - 10 = 5000 ms is capped to 4095. From 0x7FFFFFF0 to 0x10 the clock wrapped: 0x10 +
// 0x80000000 - 0x7FFFFFF0 = 0x20. Slot 5 is the third delay, after keys at slots 0, 2 and 4.
TEST(MacroRecorder, DelaysAreCappedAndWrapAround) {
    Recording r;
    r.press(0x41, 10);
    r.press(0x42, 5010);
    EXPECT_EQ(r.macro.actionAt(1), makeDelay(4095));
    r.press(0x43, 0x7FFFFFF0u);  // far ahead: capped too
    r.press(0x44, 0x10);         // the 31-bit clock wrapped: 0x20 ms later
    EXPECT_EQ(r.macro.actionAt(5), makeDelay(0x20));
    EXPECT_EQ(eventInterval(0x7FFFFFFFu, kRelease | 0x1), 2u) << "the release bit is not time";
}

TEST(MacroRecorder, WithoutDelaysOnlyKeys) {
    Recording r;
    r.recorder.setRecordDelays(false);
    r.press(0x41, 0);
    r.release(0x41, 300);
    r.press(0x0D, 900);
    ASSERT_EQ(r.macro.usedCount(), 3);
    EXPECT_EQ(r.macro.actionAt(1), makeKey(0x41, true));
    EXPECT_EQ(r.macro.actionAt(2), makeKey(0x0D, false));
    EXPECT_EQ(r.macro.commandCount, 3);
}

// Codes 0x00, 0x01-0x07 and 0xE0-0xE7 are refused. 0x141 is masked with 0xFF to 0x41 and recorded,
// and a null macro is refused.
TEST(MacroRecorder, IgnoresWhatIsNoKeyboardKey) {
    Recording r;
    for (std::uint32_t vk : {0x00u, 0x01u, 0x07u, 0xE0u, 0xE5u, 0xE7u})
        EXPECT_EQ(r.press(vk, 0), Event::Ignored) << "vk " << vk;
    EXPECT_EQ(r.press(0x141, 0), Event::Recorded) << "only the low 8 bits are the code";
    EXPECT_EQ(r.macro.actionAt(0), makeKey(0x41, false));
    EXPECT_EQ(r.recorder.recordEvent(nullptr, 0x42, 0), Event::Ignored);
}

// Presses and releases of one key alternate every 10 ms, so each event is a change. The first
// costs one slot and each later event costs two (delay and key): 1 + 167 * 2 = 335 of the 336
// slots. The 169th event is refused and stops the recording.
TEST(MacroRecorder, StopsAtTheCommandLimitWithinTheSlots) {
    Recording r;
    int recorded = 0;
    Event last = Event::Recorded;
    for (std::uint32_t i = 0; i < 400 && last == Event::Recorded; ++i) {
        last = (i % 2 == 0) ? r.press(0x41, i * 10) : r.release(0x41, i * 10);
        recorded += last == Event::Recorded;
    }
    EXPECT_EQ(last, Event::StoppedAtMaximum);
    EXPECT_EQ(recorded, 168);
    EXPECT_EQ(r.macro.commandCount, 168);
    EXPECT_EQ(r.macro.usedCount(), 1 + 167 * 2);
    EXPECT_FALSE(r.recorder.recording());
    EXPECT_EQ(r.press(0x42, 99999), Event::Ignored) << "late events after the stop";
    EXPECT_EQ(r.macro.commandCount, 168);
}

// Shift down, A down, A up: five actions (three keys and two delays). The stop adds Shift's
// release as a sixth action and a fourth command.
TEST(MacroRecorder, NoKeyStaysHeldAfterTheStop) {
    // Stopped by the user with Shift still down: its release is added.
    Recording held;
    held.press(0xA0, 0);
    held.press(0x41, 100);
    held.release(0x41, 200);
    held.recorder.stop(&held.macro);
    ASSERT_EQ(held.macro.usedCount(), 6);
    EXPECT_EQ(held.macro.actionAt(5), makeKey(0xA0, true));
    EXPECT_EQ(held.macro.commandCount, 4);

    // Stopped at the limit right after a press: the press cannot get its
    // release within 168 commands, so it goes.
    Recording full;
    Event last = Event::Recorded;
    for (std::uint32_t i = 0; last == Event::Recorded; ++i) {
        const std::uint32_t vk = 0x41 + (i / 2) % 20;
        last = (i % 2 == 0) ? full.press(vk, i * 10) : full.release(vk, i * 10);
        if (i == 166)  // the 168th event will be a press
            full.press(0xA0, i * 10 + 5);
    }
    EXPECT_EQ(last, Event::StoppedAtMaximum);
    EXPECT_LE(full.macro.commandCount, Macro::kMaxCommands);
    const MacroAction end = full.macro.actionAt(full.macro.usedCount() - 1);
    EXPECT_TRUE(isDelay(end) || isRelease(end)) << "the macro ends with nothing held";
}

// Start must refuse a null macro and then clear a used one. It empties the count, the command
// count and the slot contents (slot 5 reads as zero), but it leaves the loop count as it is.
TEST(MacroRecorder, StartNeedsAMacroAndReplacesItsContent) {
    MacroRecorder recorder;
    EXPECT_EQ(recorder.start(nullptr), MacroRecorder::StartResult::NoMacro);
    EXPECT_FALSE(recorder.recording());

    Macro m(u"old");
    for (int i = 0; i < 10; ++i)
        m.appendAction(makeKey(0x5A, false));
    m.commandCount = 10;
    m.loopCount = 7;
    ASSERT_EQ(recorder.start(&m), MacroRecorder::StartResult::Started);
    EXPECT_TRUE(recorder.recording());
    EXPECT_EQ(m.usedCount(), 0);
    EXPECT_EQ(m.commandCount, 0);
    EXPECT_EQ(m.actionAt(5), MacroAction{});
    EXPECT_EQ(m.loopCount, 7);

    // The last event is forgotten: the same key pressed again is a change.
    recorder.recordEvent(&m, 0x41, 0);
    recorder.stop(&m);
    recorder.start(&m);
    // start() sets the last key and word back to 0, so after a restart the same press at time 0
    // counts as a change and is recorded.
    EXPECT_EQ(recorder.recordEvent(&m, 0x41, 0), Event::Recorded);
    EXPECT_EQ(m.usedCount(), 1);
}

}  // namespace
}  // namespace vantor
