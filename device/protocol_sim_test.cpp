// The protocol against the virtual mouse: after any sequence of edits and
// applies the mouse holds exactly what the profile says, with no protocol
// violation, and an apply with nothing changed sends nothing.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "device/device_protocol.h"
#include "device/mouse_reports.h"
#include "device/testing/test_profile.h"
#include "macro/macro_library.h"
#include "sim/virtual_mouse.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using sim::MouseSettings;
using sim::VirtualMouse;

// Device button j carries profile key kDeviceOrder[j], so device buttons 3 and 4 swap. It is a
// separate copy of the mapping, so a change to deviceButtonKey fails here instead of passing
// through both sides.
constexpr int kDeviceOrder[kButtonCount] = {0, 1, 2, 4, 3, 5, 6};
// Polling interval in ms by rate index 0-3. Editor only ever picks 0-3, so the lookup stays in
// range. For example, index 1 expects 4 ms.
constexpr std::uint8_t kIntervals[4] = {8, 4, 2, 1};

// What the mouse must hold for `p`, worked out from the profile alone.
void expectMouseHolds(const MouseSettings& m, const ProfileSettings& p, const DpiStepTable& steps,
                      const DeviceMacroList& macros, const MacroSlots& slots,
                      const std::string& where) {
    // Every failure inside this call is tagged with `where`, so a mismatch names the seed and
    // round that caused it.
    SCOPED_TRACE(where);
    for (int j = 0; j < kButtonCount; ++j)
        EXPECT_EQ(m.keys[static_cast<std::size_t>(j)],
                  p.keys[static_cast<std::size_t>(kDeviceOrder[j])].code)
            << "device button " << j;
    EXPECT_EQ(m.dpi.enabledMask, p.dpi.onOffFlags);
    // The mouse counts levels from 1, so profile level 0 is held as 1.
    EXPECT_EQ(m.dpi.currentLevel, p.dpi.currentLevel + 1);
    // Only six registers are held. levelCodes are step indices, turned into the sensor's codes
    // through the same step table the protocol uses.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(m.dpi.registers[i], steps.registerCode[p.dpi.levelCodes[i]]) << "level " << i;
    EXPECT_EQ(m.dpiColours, p.dpi.levelColors);
    // For example, rate index 2 expects a 2 ms interval.
    EXPECT_EQ(m.pollingIntervalMs, kIntervals[p.pollingRateValue[0]]);
    auto text = [&](TextSetting row) { return textInt(p, row); };
    // Only a lift detection value of 1 sends 1. Values 0, 2 and 3 all send 2.
    EXPECT_EQ(m.liftOff, text(test::kRowLiftDetection) == 1 ? 1 : 2);
    EXPECT_EQ(m.debounceMs, text(test::kRowKeyDebounce));
    EXPECT_EQ(m.sleepTime, text(test::kRowPowerDownTime));
    EXPECT_EQ(m.moveLighting, text(test::kRowMoveLighting));

    const LightingZone1& l = p.lighting1;
    const std::size_t mode = l.modeValue[0];
    EXPECT_EQ(m.lighting.mode, mode);
    // Brightness + 1 goes in the high nibble and speed + 1 in the low nibble, each cut to 4 bits.
    // Brightness 3 with speed 2 gives 0x43, and speed 15 wraps to 0.
    EXPECT_EQ(m.lighting.levelByte,
              ((l.brightness[mode] + 1) & 15) << 4 | ((l.speed[mode] + 1) & 15));
    // Direction is only compared in mode 1. Other modes never send it.
    if (mode == 1) {
        EXPECT_EQ(m.lighting.direction, l.direction[1]);
    }
    std::vector<Colour> colours;
    const auto& sel = l.colorSelected[mode];
    const auto& col = l.fixedColor[mode];
    // Mode 2 lists the selected, non-black slots among the first seven, in slot order, with no
    // gaps.
    if (mode == 2) {
        for (std::size_t k = 0; k < 7; ++k)
            if (sel[k] && col[k] != 0)
                colours.push_back(col[k]);
    } else if (mode == 3) {
        // Mode 3 sends slot 0 whether or not it is selected.
        colours = {col[0]};
    } else if (mode == 6) {
        // Mode 6 keeps all seven places fixed, and an unselected place is sent as 0.
        for (std::size_t k = 0; k < 7; ++k)
            colours.push_back(sel[k] ? col[k] : 0);
    } else if (mode == 7) {
        // Mode 7 has seven places, but only places 0 and 1 can be non-zero. Every other mode
        // expects no colours.
        colours.assign(7, 0);
        colours[0] = sel[0] ? col[0] & 0xFFFF00 : 0;  // red blanked
        colours[1] = sel[1] ? col[1] : 0;
    }
    EXPECT_EQ(m.lighting.colours, colours);

    // slots runs parallel to macros. A negative entry means that macro has no slot on the mouse,
    // as with the second set's macro, so there is nothing to check.
    for (std::size_t j = 0; j < slots.size(); ++j) {
        if (slots[j] < 0)
            continue;
        const auto& held = m.macros[static_cast<std::size_t>(slots[j])];
        // ASSERT returns from this helper on failure, so the dereference below is never reached
        // with an empty slot.
        ASSERT_TRUE(held.has_value()) << "slot " << slots[j];
        const MacroImage expected = buildMacroImage(slots[j], *macros[j]);
        // Only held's own length is compared, taken from the start of the expected image.
        EXPECT_TRUE(std::equal(held->begin(), held->end(), expected.begin()))
            << "slot " << slots[j];
    }
}

// Members are built in declaration order. The clock comes first because the mouse's clock lambda
// refers to it, the mouse comes before the writer and protocol that drive it, and the writer
// callback fills lastStatus.
struct SimTest : ::testing::Test {
    SimTest() {
        // The step table is filled before any apply reads it.
        BuildDpiStepTable(0x3335, steps);
        // "M:" is the prefix Editor puts on macro button names.
        language.set(190, u"M:");
        language.set(34, u"None");
        // Attached over the cable, so writes reach the mouse from the start.
        mouse.attach(LinkKind::Cable);
        // Five macros the mouse can get, and one of a second set it cannot.
        MacroSet& first = library.appendSet(u"first");
        for (int i = 0; i < 5; ++i)
            first.appendMacro(u"macro" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        library.appendSet(u"second").appendMacro(u"elsewhere");
        // The device list is built after both sets exist, so it includes the second set's macro,
        // which has no slot.
        macros = deviceMacroList(library);
        // Seeding records the profile as what the mouse already holds. Because of this, the first
        // apply has nothing to send.
        protocol.SeedDeviceImage(profile, {macros, language});
    }
    // The writer is stopped before any member is destroyed, because its callback writes lastStatus
    // and it drives the mouse and clock.
    ~SimTest() override { writer.stop(); }

    static VirtualMouse::Options options(VirtualClock& clock) {
        VirtualMouse::Options o;
        // The clock is captured by reference. The fixture's clock is declared first, so it
        // outlives the mouse.
        o.clock = [&clock] { return clock.now(); };
        return o;
    }
    // Only frames written to the mouse are counted. Reads are ignored.
    std::size_t writesLogged() const {
        std::size_t n = 0;
        for (const auto& e : mouse.log())
            n += e.direction == sim::FrameDirection::Write;
        return n;
    }
    // As the program applies: the macro buttons take their device form in the
    // profile first (the callers' rule), then the write.
    bool apply(PendingWrites pending) {
        AssignMacroSlots(profile, macros, language);
        const bool wrote = protocol.Apply(profile, pending, {macros, language});
        // Checks run only after the writer has drained its queue, so the mouse state is final. The
        // return value still says whether Apply queued anything.
        writer.waitIdle();
        return wrote;
    }

    VirtualClock clock;
    VirtualMouse mouse{options(clock)};
    std::optional<StatusReply> lastStatus;
    FrameWriter writer{
        mouse, clock, {{}, [this](const FeatureReport& r) { lastStatus = decodeStatusReply(r); }}};
    DpiStepTable steps;
    LanguageTable language;
    MacroLibrary library;
    DeviceMacroList macros;
    ProfileSettings profile = test::makeProfile();
    DeviceProtocol protocol{mouse, writer, steps};
};

// Random edits, grouped by the pending flag the window sets for them.
struct Editor {
    std::mt19937 rng;
    // Both bounds are inclusive, so pick(0, 4) has five outcomes.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    Colour colour() {
        // One colour in five is black, which exercises the rule that mode 2 leaves black slots
        // out.
        return pick(0, 4) == 0 ? 0
                               : makeColour(static_cast<std::uint8_t>(pick(0, 255)),
                                            static_cast<std::uint8_t>(pick(0, 255)),
                                            static_cast<std::uint8_t>(pick(0, 255)));
    }
    MacroAction action() {
        static constexpr std::uint8_t kKeys[] = {0x41, 0x5A, 0x31, 0x0D, 0xA0, 0xA3, 0x5B, 0x70,
                                                 0xE0, 0xE1, 0xE4, 0xE5, 0xE6, 0xE7, 0xBC, 0x7C};
        // One action in three is 0x03 carrying a 0-6000 value, high byte first. The rest are key
        // actions with flag 0 or 0x80 and a random last byte.
        if (pick(0, 2) == 0) {
            const int ms = pick(0, 6000);
            // For example, ms 6000 (0x1770) gives {0x03, 0x00, 0x17, 0x70}.
            return {{0x03, static_cast<std::uint8_t>(ms >> 16), static_cast<std::uint8_t>(ms >> 8),
                     static_cast<std::uint8_t>(ms)}};
        }
        return {{kKeys[pick(0, 15)], static_cast<std::uint8_t>(pick(0, 1) ? 0x80 : 0), 0,
                 static_cast<std::uint8_t>(pick(-128, 127))}};
    }

    void editKeys(ProfileSettings& p, MacroLibrary& library) {
        // Edits one to three buttons, which can repeat.
        for (int n = pick(1, 3); n > 0; --n) {
            KeyAssignment& k = p.keys[static_cast<std::size_t>(pick(0, 6))];
            if (pick(0, 2) == 0) {
                // Mostly the first set's macros; sometimes one of the second
                // set or a deleted one, which the button loses.
                const int which = pick(0, 6);
                k.name = u"M:" +
                         (which == 6 ? std::u16string(u"missing")
                          : which == 5
                              ? library.setAt(1)->macroAt(0)->name
                              : library.setAt(0)->macroAt(static_cast<std::size_t>(which))->name);
                // Apply runs AssignMacroSlots on the profile before writing, and the expectation
                // reads the profile afterwards, so whatever that leaves is what is checked.
                k.code = {0x90, 0, 0};
            } else {
                k.name = u"key";
                // The type byte is 0x10 through 0x80.
                k.code = {static_cast<std::uint8_t>(pick(1, 8) << 4),
                          static_cast<std::uint8_t>(pick(0, 255)),
                          static_cast<std::uint8_t>(pick(0, 255))};
            }
        }
    }
    void editMacro(MacroLibrary& library) {
        // Only the first set's five macros are edited. These are the macros that can hold slots.
        Macro& m = *library.setAt(0)->macroAt(static_cast<std::size_t>(pick(0, 4)));
        // At most 125 commands: the most the packet nibbles can number
        // (15 packets of 25 bytes).
        m.actionCount = 0;
        int commands = 0;
        for (int n = pick(0, 250); n > 0; --n) {
            const MacroAction a = action();
            // 0x03 actions do not count toward the 125. Because of the short-circuit, commands
            // only grows for other actions, so up to 250 actions can still be appended.
            if (a.bytes[0] != 0x03 && ++commands > 125)
                break;
            m.appendAction(a);
        }
        // The loop type is one of 1, 2 or 4.
        m.loopType =
            static_cast<std::uint8_t>(std::array{1, 2, 4}[static_cast<std::size_t>(pick(0, 2))]);
        m.loopCount = static_cast<std::uint8_t>(pick(0, 255));
    }
    void editSettings(ProfileSettings& p, const DpiStepTable& steps) {
        switch (pick(0, 6)) {
            case 0:
                // At least one bit is set, so popcount is at least 1 and the pick's upper bound is
                // never negative.
                p.dpi.onOffFlags = static_cast<std::uint8_t>(pick(1, 255));
                // The DPI page keeps the current level among the enabled ones.
                p.dpi.currentLevel =
                    static_cast<std::uint8_t>(pick(0, std::popcount(p.dpi.onOffFlags) - 1));
                for (auto& c : p.dpi.levelCodes)
                    c = static_cast<std::uint16_t>(pick(0, steps.count - 1));
                break;
            case 1:
                // One of the eight level colours.
                p.dpi.levelColors[static_cast<std::size_t>(pick(0, 7))] = colour();
                break;
            case 2:
                p.pollingRateValue[0] = static_cast<std::uint8_t>(pick(0, 3));
                break;
            case 3:
                test::setText(p, test::kRowLiftDetection, pick(0, 3));
                break;
            case 4:
                // Even values from 0 to 40.
                test::setText(p, test::kRowKeyDebounce, 2 * pick(0, 20));
                break;
            // Cases 5 and 6 both land here, so lighting gets two chances in seven.
            default: {
                LightingZone1& l = p.lighting1;
                // Any mode from 0 to 9, so every lighting case of the builder is reached.
                const std::size_t mode = static_cast<std::size_t>(pick(0, 9));
                l.modeValue[0] = static_cast<std::uint8_t>(mode);
                l.speed[mode] = static_cast<std::uint8_t>(pick(0, 4));
                l.brightness[mode] = static_cast<std::uint8_t>(pick(0, 4));
                l.direction[mode] = static_cast<std::uint8_t>(pick(0, 1));
                // Refills every slot of the chosen mode, including slots that mode never sends.
                for (std::size_t k = 0; k < kColourSlotCount; ++k) {
                    l.colorSelected[mode][k] = static_cast<std::uint8_t>(pick(0, 1));
                    l.fixedColor[mode][k] = colour();
                }
            }
        }
    }
    void editPower(ProfileSettings& p) {
        test::setText(p, test::kRowPowerDownTime, pick(1, 30));
        test::setText(p, test::kRowMoveLighting, pick(0, 1));
    }
};

TEST_F(SimTest, TheSeededProfileIsTheFactoryState) {
    expectMouseHolds(mouse.settings(), profile, steps, macros, protocol.macroSlots(), "factory");
    // All three groups are pending, yet nothing differs from the seeded image, so Apply reports no
    // write.
    EXPECT_FALSE(apply({true, true, true}));
    EXPECT_EQ(writesLogged(), 0u);
}

TEST_F(SimTest, RandomEditsReachTheMouseExactly) {
    // Twelve fixed seeds of 25 rounds each, so every run makes the same edits.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Editor edit{std::mt19937(seed)};
        for (int round = 0; round < 25; ++round) {
            PendingWrites pending;
            // One to four edits per round, each marking the group the window would mark.
            for (int n = edit.pick(1, 4); n > 0; --n) {
                switch (edit.pick(0, 4)) {
                    case 0:
                        edit.editKeys(profile, library);
                        pending.keys = true;
                        break;
                    case 1:
                        // Macro edits mark the key group, since macro contents travel with the key
                        // writes.
                        edit.editMacro(library);
                        pending.keys = true;
                        break;
                    case 2:
                        edit.editPower(profile);
                        pending.power = true;
                        break;
                    default:
                        edit.editSettings(profile, steps);
                        pending.settings = true;
                        break;
                }
            }
            apply(pending);
            const std::string where =
                "seed " + std::to_string(seed) + " round " + std::to_string(round);
            expectMouseHolds(mouse.settings(), profile, steps, macros, protocol.macroSlots(),
                             where);
            // Stops at the first protocol violation and dumps the frame log with the seed and
            // round.
            ASSERT_EQ(mouse.totalViolations(), 0) << where << "\n" << mouse.dumpLog();

            const std::size_t before = writesLogged();
            // Right after an apply, the device image must match the profile, so a full apply sends
            // nothing.
            EXPECT_FALSE(apply({true, true, true})) << where;
            EXPECT_EQ(writesLogged(), before) << where << ": an apply with nothing changed";
            // Ends the test after the first failing round, so the output shows one failure.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(SimTest, TheMousesOwnChangeIsNotWrittenBack) {
    Editor edit{std::mt19937(99)};
    for (int round = 0; round < 20; ++round) {
        edit.editSettings(profile, steps);
        apply({.settings = true});
        // Odd rounds press the DPI button and even rounds press the polling button. Either way,
        // the mouse changes itself.
        ASSERT_TRUE(round % 2 ? mouse.pressDpiButton() : mouse.pressPollingButton());
        FeatureReport input{};
        // A zero wait is enough because the press has already queued the report.
        ASSERT_EQ(mouse.readInput(LinkKind::Cable, input, 0ms), sim::InputRead::Report);
        const std::optional<MouseChange> change = decodeMouseChange(input);
        ASSERT_TRUE(change);
        profile.dpi.currentLevel = change->levelIndex;
        // Only the first rate byte carries the index; the other two are zeroed.
        profile.pollingRateValue = {change->rateIndex, 0, 0};
        // Reseeding takes the mouse's own change as held. Without it, the next apply would write
        // it back.
        protocol.SeedDeviceImage(profile, {macros, language});

        const std::size_t before = writesLogged();
        EXPECT_FALSE(apply({true, true, true}));
        EXPECT_EQ(writesLogged(), before) << "round " << round;
        expectMouseHolds(mouse.settings(), profile, steps, macros, protocol.macroSlots(),
                         "round " + std::to_string(round));
    }
    EXPECT_EQ(mouse.totalViolations(), 0);
}

TEST_F(SimTest, ChangesMadeWhileTheMouseWasAwayArriveWhenItIsBack) {
    Editor edit{std::mt19937(7)};
    // While detached, every apply below has no mouse to send to, while the edits pile up in the
    // profile.
    mouse.detach(LinkKind::Cable);
    for (int round = 0; round < 10; ++round) {
        edit.editKeys(profile, library);
        edit.editMacro(library);
        edit.editSettings(profile, steps);
        edit.editPower(profile);
        apply({true, true, true});
    }
    // Nothing reached the wire while the mouse was away.
    EXPECT_EQ(writesLogged(), 0u);
    // The mouse comes back over the receiver, a different link from the one it left on.
    mouse.attach(LinkKind::Receiver);
    apply({true, true, true});  // what a scan that finds the mouse schedules
    expectMouseHolds(mouse.settings(), profile, steps, macros, protocol.macroSlots(), "back");
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

TEST_F(SimTest, StatusQueryAndFactoryResetFollowTheWireRules) {
    sim::MouseStatus status;
    status.batteryPercent = 42;
    mouse.setStatus(status);
    // The first answer to the query comes back empty. lastStatus still ends up holding 42, so the
    // empty answer is not taken as the status.
    mouse.answerNextQueriesEmpty(1);
    protocol.QueryStatus();
    profile.pollingRateValue[0] = 0;
    apply({.settings = true});  // queued right behind the query
    ASSERT_TRUE(lastStatus);
    EXPECT_EQ(lastStatus->batteryPercent, 42);
    EXPECT_TRUE(lastStatus->signature);
    // Rate index 0 is 8 ms, so the write queued behind the query arrived.
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 8);

    protocol.SendFactoryReset();
    // After the reset, the test profile is reseeded as what the mouse holds. Only the rate change
    // below differs from it.
    profile = test::makeProfile();
    protocol.SeedDeviceImage(profile, {macros, language});
    profile.pollingRateValue[0] = 1;
    apply({.settings = true});  // straight after the reset
    // Rate index 1 is 4 ms.
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 4);
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

}  // namespace
}  // namespace vantor
