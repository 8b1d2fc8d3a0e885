#include "device/device_protocol.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/testing/recording_transport.h"
#include "device/testing/test_profile.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;
using test::RecordingTransport;
using Bytes = std::vector<std::uint8_t>;

// The protocol against a recording transport on a virtual clock; failures
// reported by the writer are handed to the protocol the way the host posts
// them: on the test's thread, after the writer is idle.
struct ProtocolTest : ::testing::Test {
    ProtocolTest() {
        BuildDpiStepTable(0x3335, steps);
        language.set(190, u"M:");
        language.set(34, u"None");
        profile = test::makeProfile();
    }
    void SetUp() override {
        protocol.SeedDeviceImage(profile, context());
        settle();
    }
    MacroContext context() { return {macros, language}; }
    // Waits for the writer, delivers reported failures, returns the frames sent
    // since the last call, and forgets them.
    std::vector<FeatureReport> settle() {
        writer.waitIdle();
        std::vector<FrameTag> tags;
        {
            std::lock_guard lock(failedMutex);
            tags.swap(failed);
        }
        for (FrameTag t : tags)
            protocol.handleSendFailure(t);
        auto sent = transport.sent();
        transport.clear();
        return sent;
    }
    // As the program applies: the macro buttons take their device form in the
    // profile first (the callers' rule), then the write.
    bool apply(PendingWrites pending) {
        AssignMacroSlots(profile, macros, language);
        return protocol.Apply(profile, pending, context());
    }
    static Bytes commands(const std::vector<FeatureReport>& frames) {
        Bytes out;
        for (const auto& f : frames)
            out.push_back(f[2]);
        return out;
    }

    VirtualClock clock;
    RecordingTransport transport{clock};
    std::mutex failedMutex;
    std::vector<FrameTag> failed;
    FrameWriter writer{transport,
                       clock,
                       {[this](FrameTag t) {
                            std::lock_guard lock(failedMutex);
                            failed.push_back(t);
                        },
                        {}}};
    DpiStepTable steps;
    LanguageTable language;
    DeviceMacroList macros;
    ProfileSettings profile;
    DeviceProtocol protocol{transport, writer, steps};
};

constexpr PendingWrites kAll{true, true, true};

// Every reconnect compares the whole profile; finding nothing to send, it
// must leave the writer free, or a few quick reconnects queue seconds of
// gaps in front of the user's next change.
TEST_F(ProtocolTest, AfterSeedingAnApplySendsNothingAndTakesNoTime) {
    const auto start = clock.now();
    for (int reconnect = 0; reconnect < 5; ++reconnect)
        EXPECT_FALSE(apply(kAll));
    EXPECT_EQ(writer.pending(), 0u);
    EXPECT_TRUE(settle().empty());
    EXPECT_EQ(clock.now() - start, 0us) << "no frame, so none of the gaps between frames";

    // A change after them goes out first thing, its gaps kept.
    profile.keys[4].code = {0x70, 0x01, 0x06};
    EXPECT_TRUE(apply(kAll));
    writer.waitIdle();
    const auto events = transport.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at - start, 3 * 60ms) << "only the gaps of buttons 0-2 before it";
}

TEST_F(ProtocolTest, OneButtonChangeSendsOneFrameAndTakesSevenWaits) {
    profile.keys[4].code = {0x70, 0x01, 0x06};  // keys entry 4 = device button 3
    const auto start = clock.now();
    EXPECT_TRUE(apply({.keys = true}));
    const auto sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 11),
              (Bytes{0x0C, 0x01, 0x04, 0x00, sent[0][4], 0x01, 0x04, 3, 0x70, 0x01, 0x06}));
    EXPECT_EQ(clock.now() - start, 7 * 60ms);
}

TEST_F(ProtocolTest, SettingsAreSentInTheirOrderAndEachFrameIsExact) {
    profile.pollingRateValue[0] = 3;
    test::setText(profile, test::kRowLiftDetection, 1);
    test::setText(profile, test::kRowKeyDebounce, 8);
    profile.dpi.currentLevel = 2;
    profile.dpi.levelColors[7] = makeColour(1, 2, 3);
    profile.lighting1.modeValue[0] = 3;
    profile.lighting1.fixedColor[3][0] = makeColour(0xAA, 0xBB, 0xCC);
    profile.lighting1.speed[3] = 1;
    profile.lighting1.brightness[3] = 2;
    EXPECT_TRUE(apply({.settings = true}));
    const auto sent = settle();
    EXPECT_EQ(commands(sent), (Bytes{0x05, 0x06, 0x07, 0x09, 0x0A, 0x08}));
    EXPECT_EQ(sent[0][6], 18);
    EXPECT_EQ(sent[0][7], 0x36);
    EXPECT_EQ(Bytes(sent[1].begin() + 6, sent[1].begin() + 7), Bytes{24});
    EXPECT_EQ(Bytes(sent[1].begin() + 28, sent[1].begin() + 31), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bytes(sent[2].begin() + 5, sent[2].begin() + 9), (Bytes{0x01, 1, 0x01, 0}));
    EXPECT_EQ(Bytes(sent[3].begin() + 5, sent[3].begin() + 10), (Bytes{0x01, 2, 1, 0, 0}));
    EXPECT_EQ(Bytes(sent[4].begin() + 5, sent[4].begin() + 9), (Bytes{0x01, 1, 8, 0}));
    // Lighting: bytes 6-30 are the image area, L then the block.
    EXPECT_EQ(Bytes(sent[5].begin() + 5, sent[5].begin() + 13),
              (Bytes{0x01, 5, 3, 0x32, 0xAA, 0xBB, 0xCC, 0}));
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(sent[i][4] - sent[i - 1][4]), 1) << "sequence runs on";

    EXPECT_FALSE(apply({.settings = true}));
    EXPECT_TRUE(settle().empty());
}

TEST_F(ProtocolTest, PowerAndFactoryReset) {
    test::setText(profile, test::kRowPowerDownTime, 3);
    EXPECT_TRUE(apply({.power = true}));
    auto sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Bytes(sent[0].begin() + 2, sent[0].begin() + 10),
              (Bytes{0x0B, 0x00, sent[0][4], 0x01, 2, 3, 1, 0}));

    protocol.SendFactoryReset();
    sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 9),
              (Bytes{0x0C, 0x01, 0x0F, 0x00, sent[0][4], 0x01, 0x01, 0xFF, 0x00}));
}

TEST_F(ProtocolTest, AGroupWhoseFrameFailedIsSentAgainByTheNextApply) {
    transport.failSendsWhen([](const FeatureReport& f) { return f[2] == 0x05; });
    profile.dpi.currentLevel = 3;
    profile.pollingRateValue[0] = 0;
    apply({.settings = true});
    EXPECT_EQ(commands(settle()), (Bytes{0x05, 0x07}));
    EXPECT_TRUE(protocol.image().isStale(ImageArea::DpiLevels));

    transport.failSendsWhen({});
    // Nothing is pending for the settings group: the stale area brings it back.
    EXPECT_TRUE(apply({}));
    EXPECT_EQ(commands(settle()), (Bytes{0x05}));
    EXPECT_FALSE(protocol.image().isStale(ImageArea::DpiLevels));
    EXPECT_FALSE(apply(kAll));
    EXPECT_TRUE(settle().empty());
}

TEST_F(ProtocolTest, AFailedKeyFrameIsResentForThatButtonOnly) {
    transport.failSendsWhen([](const FeatureReport& f) { return f[2] == 0x04 && f[7] == 1; });
    profile.keys[0].code = {0x10, 0x02, 0};
    profile.keys[1].code = {0x10, 0x01, 0};
    apply({.keys = true});
    EXPECT_EQ(settle().size(), 2u);
    transport.failSendsWhen({});
    apply({});
    const auto sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][7], 1);
}

TEST_F(ProtocolTest, StaleMarksSurviveAReseed) {
    transport.failSendsWhen([](const FeatureReport&) { return true; });
    test::setText(profile, test::kRowPowerDownTime, 9);
    apply({.power = true});
    settle();
    transport.failSendsWhen({});
    protocol.SeedDeviceImage(profile, context());  // e.g. after a DPI button press
    apply({});
    EXPECT_EQ(commands(settle()), (Bytes{0x0B}));
}

TEST_F(ProtocolTest, WithNoHandleNothingChangesAndTheMouseGetsItLater) {
    transport.setLink(LinkKind::None);
    profile.keys[6].code = {0x00, 0, 0};
    profile.pollingRateValue[0] = 1;
    test::setText(profile, test::kRowMoveLighting, 0);
    EXPECT_FALSE(apply(kAll));
    protocol.QueryStatus();
    protocol.SendFactoryReset();
    EXPECT_TRUE(settle().empty());
    EXPECT_EQ(clock.now(), 0us) << "not even the waits";

    transport.setLink(LinkKind::Receiver);
    EXPECT_TRUE(apply(kAll));
    EXPECT_EQ(commands(settle()), (Bytes{0x04, 0x07, 0x0B}));
}

TEST_F(ProtocolTest, StatusQueryRunsOnTheWriter) {
    protocol.QueryStatus();
    const auto sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][2], 0x20);
    EXPECT_EQ(sent[0][6], 0);
}

struct MacroProtocolTest : ProtocolTest {
    void SetUp() override {
        for (int i = 0; i < 10; ++i)
            first.appendAction({{0x41, 0, 0, 0}});
        second.appendAction({{0x42, 0, 0, 0}});
        macros = {&first, &second};
        assign(2, u"second");
        assign(5, u"first");
        ProtocolTest::SetUp();
    }
    void assign(int button, std::u16string name) {
        profile.keys[static_cast<std::size_t>(button)].name = u"M:" + name;
        profile.keys[static_cast<std::size_t>(button)].code = {0x90, 0, 0};
    }
    Macro first{u"first"}, second{u"second"};
};

TEST_F(MacroProtocolTest, SeededMacrosAreNotSentAndTakeNoTime) {
    EXPECT_EQ(protocol.macroSlots(), (MacroSlots{1, 0}));
    const auto start = clock.now();
    EXPECT_FALSE(apply({}));
    EXPECT_TRUE(settle().empty());
    EXPECT_EQ(clock.now() - start, 0us) << "an assigned macro's wait only follows a sent frame";
    // The buttons were seeded in their device form, not the editing form.
    EXPECT_FALSE(apply({.keys = true}));
    EXPECT_TRUE(settle().empty());
}

TEST_F(MacroProtocolTest, AnEditedMacroIsDownloadedInPackets) {
    first.appendAction({{0x43, 0x80, 0, 0}});  // 11 commands: 33 bytes
    EXPECT_TRUE(apply({}));
    const auto sent = settle();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Bytes(sent[0].begin() + 5, sent[0].begin() + 8), (Bytes{0x02, 26, 2}));
    EXPECT_EQ(Bytes(sent[1].begin() + 5, sent[1].begin() + 8), (Bytes{0x12, 9, 2}));
    EXPECT_EQ(profile.keys[5].code, (KeyCode{0x90, 0x22, 0x01}));
}

TEST_F(MacroProtocolTest, AMacroEditedWhileTheMouseWasAwayIsDownloadedWhenItIsBack) {
    transport.setLink(LinkKind::None);
    second.appendAction({{0x43, 0, 0, 0}});
    apply({});
    EXPECT_TRUE(settle().empty());
    transport.setLink(LinkKind::Cable);
    EXPECT_TRUE(apply({}));
    const auto sent = settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][2], 0x0E);
    EXPECT_EQ(sent[0][7], 1) << "device macro 1";
}

TEST_F(MacroProtocolTest, AFailedMacroPacketSendsTheWholeMacroAgain) {
    transport.failSendsWhen([](const FeatureReport& f) { return f[2] == 0x0E && f[5] == 0x12; });
    first.appendAction({{0x43, 0, 0, 0}});
    apply({});
    EXPECT_EQ(settle().size(), 2u);
    transport.failSendsWhen({});
    apply({});
    EXPECT_EQ(settle().size(), 2u);
    apply({});
    EXPECT_TRUE(settle().empty());
}

TEST_F(MacroProtocolTest, RenumberedSlotsRewriteTheButtonsAndResendTheImages) {
    assign(2, u"first");  // both buttons now use "first": slot 0
    EXPECT_TRUE(apply({.keys = true}));
    const auto sent = settle();
    EXPECT_EQ(protocol.macroSlots(), (MacroSlots{0, -1}));
    EXPECT_EQ(profile.keys[2].code, profile.keys[5].code);
    // Button 3 keeps the code of slot 0; only button 6 moves from slot 1 to 0.
    EXPECT_EQ(commands(sent), (Bytes{0x04, 0x0E, 0x0E})) << "one button, then the macro";
    EXPECT_EQ(sent[0][7], 5);
}

// The write and the seeding build the device form on their own copy: the
// profile keeps what it holds (bringing it into device form is the callers'
// rule), and a button naming a macro the list lacks goes out as no function.
TEST_F(MacroProtocolTest, SendingAndSeedingLeaveTheProfileAsItIs) {
    assign(4, u"gone");  // keys entry 4 = device button 3
    const ProfileSettings held = profile;
    PendingWrites keys{.keys = true};
    EXPECT_TRUE(protocol.Apply(profile, keys, context()));
    EXPECT_EQ(profile, held);
    const auto sent = settle();
    ASSERT_EQ(commands(sent), (Bytes{0x04}));
    EXPECT_EQ(Bytes(sent[0].begin() + 7, sent[0].begin() + 11), (Bytes{3, 0x00, 0x00, 0x00}));

    protocol.SeedDeviceImage(profile, context());
    EXPECT_EQ(profile, held);
    keys.keys = true;
    EXPECT_FALSE(protocol.Apply(profile, keys, context())) << "seeded in the form it sends";
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(PendingWrites, MergingKeepsEveryGroupEitherSideFlagged) {
    PendingWrites a{true, false, false};
    EXPECT_TRUE(a.any());
    EXPECT_FALSE(PendingWrites{}.any());
    a |= PendingWrites{false, false, true};
    EXPECT_TRUE(a.keys);
    EXPECT_FALSE(a.settings);
    EXPECT_TRUE(a.power);
    a |= PendingWrites{};
    EXPECT_TRUE(a.keys && a.power) << "an empty merge clears nothing";
    EXPECT_FALSE(a.settings);
}

}  // namespace
}  // namespace vantor
