// The program's protocol (device/) driving the virtual mouse: the two sides
// were written from the same wire description independently, so every frame
// the program builds must decode on the mouse into exactly what was meant,
// with no protocol fault.
#include <gtest/gtest.h>

#include <mutex>

#include "device/device_protocol.h"
#include "device/testing/test_profile.h"
#include "sim/virtual_mouse.h"

namespace vantor::sim {
namespace {

using namespace std::chrono_literals;

// Members are built in declaration order, so the clock exists before the mouse that reads it, and
// the mouse, writer and step table exist before the protocol that takes them. The step table
// itself is filled only here in the body, after the protocol has been built. Attaching by cable
// last lets the first frames of each test be taken.
struct Roundtrip : ::testing::Test {
    Roundtrip() {
        BuildDpiStepTable(0x3335, steps);
        language.set(190, u"M:");
        language.set(34, u"None");
        profile = vantor::test::makeProfile();
        // The factory lighting: mode 1, speed 1, brightness 1, direction 1.
        profile.lighting1.speed.fill(1);
        profile.lighting1.brightness.fill(1);
        // Together with the two fills above, this makes the profile's untouched lighting match
        // factorySettings(0x35).lighting, which the first two tests compare against.
        profile.lighting1.direction[1] = 1;
        mouse.attach(LinkKind::Cable);
    }
    // The lambda captures the fixture's VirtualClock by reference, so that clock must outlive the
    // mouse; declaring it first makes it the last member destroyed.
    static VirtualMouse::Options options(const VirtualClock& clock) {
        VirtualMouse::Options o;
        o.clock = [&clock] { return clock.now(); };
        return o;
    }
    MacroContext context() { return {macros, language}; }
    // Marks all three write groups pending, then blocks until the writer has sent everything, so
    // mouse.settings() read afterwards reflects every frame of this apply.
    void apply() {
        PendingWrites all{true, true, true};
        protocol.Apply(profile, all, context());
        writer.waitIdle();
    }

    VirtualClock clock;
    VirtualMouse mouse{options(clock)};
    std::mutex replyMutex;
    std::vector<FeatureReport> replies;
    // Replies arrive through this callback, possibly off the test thread, so each push happens
    // under replyMutex and the status test reads the vector under the same lock.
    FrameWriter writer{mouse, clock, {{}, [this](const FeatureReport& r) {
                                          std::lock_guard lock(replyMutex);
                                          replies.push_back(r);
                                      }}};
    DpiStepTable steps;
    LanguageTable language;
    DeviceMacroList macros;
    ProfileSettings profile;
    DeviceProtocol protocol{mouse, writer, steps};
};

// The device image is seeded from the untouched profile before any edit, so the apply below
// carries every changed group, and the copy kept in defaults lets the second apply send everything
// back.
TEST_F(Roundtrip, EveryGroupArrivesAndTheDefaultsAreTheFactoryState) {
    const ProfileSettings defaults = profile;
    protocol.SeedDeviceImage(profile, context());

    profile.keys[3].code = {0x70, 0x01, 0x06};  // keys entry 3 goes to device button 4
    // 0x2D sets bits 0, 2, 3 and 5, so levels 1, 3, 4 and 6 are enabled.
    profile.dpi.onOffFlags = 0x2D;
    profile.dpi.currentLevel = 2;
    // Eight codes are given, but the mouse keeps only six registers, so the two trailing zeros
    // never arrive.
    profile.dpi.levelCodes = {1, 2, 3, 4, 5, 159, 0, 0};
    profile.dpi.levelColors[7] = makeColour(1, 2, 3);
    // Polling value 3 arrives as a 1 ms interval; the last test shows value 0 arriving as 8 ms.
    profile.pollingRateValue = {3, 0, 0};
    profile.lighting1.modeValue[0] = 2;
    // Seven colours are selected, but the fifth is black (0), which the expectation below shows is
    // not sent.
    profile.lighting1.colorSelected[2] = {1, 1, 1, 1, 1, 1, 1};
    profile.lighting1.fixedColor[2] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00,
                                       0,        0x00FFFF, 0xFF00FF};
    vantor::test::setText(profile, vantor::test::kRowLiftDetection, 1);
    vantor::test::setText(profile, vantor::test::kRowKeyDebounce, 20);
    vantor::test::setText(profile, vantor::test::kRowPowerDownTime, 3);
    vantor::test::setText(profile, vantor::test::kRowMoveLighting, 0);
    apply();

    MouseSettings s = mouse.settings();
    EXPECT_EQ(s.keys[4], (KeyCode{0x70, 0x01, 0x06}));
    EXPECT_EQ(s.keys[3], (KeyCode{0x10, 0x08, 0x00})) << "entry 4, the back button";
    EXPECT_EQ(s.dpi.enabledMask, 0x2D);
    EXPECT_EQ(s.dpi.currentLevel, 3);
    EXPECT_EQ(s.dpi.registers, (std::array<std::uint16_t, 6>{1, 2, 3, 4, 5, 159}));
    EXPECT_EQ(s.dpiColours[7], makeColour(1, 2, 3));
    EXPECT_EQ(s.pollingIntervalMs, 1);
    EXPECT_EQ(s.lighting.mode, 2);
    EXPECT_EQ(s.lighting.colours.size(), 6u) << "the black slot is left out";
    EXPECT_EQ(s.liftOff, 1);
    EXPECT_EQ(s.debounceMs, 20);
    EXPECT_EQ(s.sleepTime, 3);
    EXPECT_EQ(s.moveLighting, 0);
    // A frame may decode to the right settings yet still break the wire format; the violation
    // count catches that, and the frame log is printed on failure.
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();

    // Sending the saved defaults must take the mouse exactly back to its factory state for sensor
    // 0x35, the low byte of the 0x3335 type used for the step table.
    profile = defaults;
    apply();
    EXPECT_EQ(mouse.settings(), factorySettings(0x35)) << mouse.dump();
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

// Colour data for modes 2, 3, 6 and 7 is filled in first, so every mode is sent with content of
// the expected length. The loop covers 0 through kMaxLightingMode (9) and ends on mode 1, so the
// final lighting can be compared with the factory state.
TEST_F(Roundtrip, EveryLightingModeDecodes) {
    protocol.SeedDeviceImage(profile, context());
    // The model's own per-mode defaults: mode 2 has seven colours (24 bytes).
    profile.lighting1.colorSelected[2] = {1, 1, 1, 1, 1, 1, 1};
    profile.lighting1.fixedColor[2] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00,
                                       0x00FFFF, 0xFF00FF, 0xFFFFFF};
    profile.lighting1.colorSelected[6] = {1, 1, 1, 1, 1, 1, 1, 1};
    profile.lighting1.fixedColor[6][1] = 0x00FF00;
    profile.lighting1.colorSelected[7] = {1, 1};
    profile.lighting1.fixedColor[7] = {0x00FF00, 0x6A00FA};
    profile.lighting1.fixedColor[3][0] = 0xFF00FF;
    for (std::uint8_t mode : {0, 2, 3, 4, 5, 6, 7, 8, 9, 1}) {
        profile.lighting1.modeValue[0] = mode;
        apply();
        EXPECT_EQ(mouse.settings().lighting.mode, mode);
    }
    const MouseSettings s = mouse.settings();
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
    EXPECT_EQ(s.lighting, factorySettings(0x35).lighting);
}

// Ten key actions, each followed by a 10 ms delay action, make twenty actions; the stored image
// nevertheless counts 10 commands at byte 3.
TEST_F(Roundtrip, MacroDownloadMatchesTheProgramsImage) {
    Macro m(u"combo");
    for (std::uint8_t vk = 0x41; vk < 0x41 + 10; ++vk) {
        m.appendAction(MacroAction{{vk, 0x00, 0, 0}});
        m.appendAction(MacroAction{{0x03, 0x00, 0x00, 0x0A}});  // 10 ms
    }
    m.loopType = 2;
    m.loopCount = 5;
    macros.push_back(&m);
    protocol.SeedDeviceImage(profile, context());
    profile.keys[1].name = u"M:combo";
    profile.keys[1].code = {0x90, 0, 0};
    profile.keys[5].name = u"M:combo";
    profile.keys[5].code = {0x90, 0, 0};
    apply();

    const MouseSettings s = mouse.settings();
    // Both buttons name the same macro, so both get the same key code and only slot 1 is filled,
    // while slot 2 stays empty.
    EXPECT_EQ(s.keys[1], (KeyCode{0x90, 0x21, 0x05}));
    EXPECT_EQ(s.keys[5], (KeyCode{0x90, 0x21, 0x05})) << "one slot for both buttons";
    ASSERT_TRUE(s.macros[0]);
    const auto expected = protocol.image().bytes(macroArea(0));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), s.macros[0]->begin()));
    EXPECT_EQ((*s.macros[0])[3], 10);
    EXPECT_FALSE(s.macros[1]);
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

// The first status query is answered empty. The protocol must query again, and only the real
// reply, with battery 57 at byte 18 and charge state 2 at byte 19, reaches the callback, all
// without a counted fault.
TEST_F(Roundtrip, StatusQueryRetriesABusyReplyWithoutFaults) {
    MouseStatus status;
    status.batteryPercent = 57;
    status.chargeState = 2;
    mouse.setStatus(status);
    mouse.answerNextQueriesEmpty(1);
    protocol.QueryStatus();
    writer.waitIdle();
    std::lock_guard lock(replyMutex);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0][18], 57);
    EXPECT_EQ(replies[0][19], 2);
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

// Changing polling away from the factory 2 ms first makes the factory-reset check meaningful,
// because the reset has to undo a real change.
TEST_F(Roundtrip, FactoryResetAndAChangeWhileDetached) {
    protocol.SeedDeviceImage(profile, context());
    profile.pollingRateValue = {0, 0, 0};
    apply();
    ASSERT_EQ(mouse.settings().pollingIntervalMs, 8);
    protocol.SendFactoryReset();
    writer.waitIdle();
    EXPECT_EQ(mouse.settings(), factorySettings(0x35));

    // Seeded from the profile again (as after a reset), then changed while
    // the mouse is away: the first apply after it is back sends the change.
    profile.pollingRateValue = {2, 0, 0};
    protocol.SeedDeviceImage(profile, context());
    mouse.detach(LinkKind::Cable);
    // This change is applied while no link is attached, and the second apply, made after the mouse
    // comes back on the receiver, must still deliver it.
    vantor::test::setText(profile, vantor::test::kRowKeyDebounce, 4);
    apply();
    clock.sleepFor(1s);
    mouse.attach(LinkKind::Receiver);
    apply();
    EXPECT_EQ(mouse.settings().debounceMs, 4);
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
}

}  // namespace
}  // namespace vantor::sim

namespace vantor::sim {
namespace {

// Past 15 packets (125 commands) the packet byte's nibbles wrap. Whatever the
// two sides make of that, the mouse must never hold a wrong image silently:
// either it holds exactly the program's image, or it has counted a fault.
TEST_F(Roundtrip, LongMacrosAreExactOrFlagged) {
    Macro m(u"long");
    macros.push_back(&m);
    profile.keys[1].name = u"M:long";
    profile.keys[1].code = {0x90, 0, 0};
    protocol.SeedDeviceImage(profile, context());
    // The single Macro object is reassigned on each pass; the list holds its address, so each
    // apply sends the new content. The key codes cycle through 0x41 to 0x5A.
    for (int commands = 120; commands <= Macro::kMaxCommands; ++commands) {
        m = Macro(u"long");
        for (int i = 0; i < commands; ++i)
            m.appendAction(MacroAction{{static_cast<std::uint8_t>(0x41 + i % 26), 0, 0, 0}});
        // Counting from before this apply charges only faults from this length to this pass.
        const int before = mouse.totalViolations();
        apply();
        const auto stored = mouse.settings().macros[0];
        const auto expected = protocol.image().bytes(macroArea(0));
        const bool exact = stored && std::equal(expected.begin(), expected.end(), stored->begin());
        EXPECT_TRUE(exact || mouse.totalViolations() > before) << commands << " commands";
        // Up to 125 commands the macro must arrive exactly and without any new fault.
        if (commands <= 125) {
            EXPECT_TRUE(exact && mouse.totalViolations() == before) << commands << " commands";
        }
    }
}

}  // namespace
}  // namespace vantor::sim
