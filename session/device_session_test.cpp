/*
 * Runs DeviceSession against the virtual mouse: virtual against real time, the demo options,
 * thread names, stop, and a mouse that starts holding the profile. Each test compares the frames
 * the mouse logged as writes with the session's file trace, in which lines starting with "> " are
 * counted as sent frames and "< " as received reports.
 */
#include "session/device_session.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <set>
#include <string>

#include "device/testing/thread_census.h"
#include "edit/performance_rules.h"
#include "hid/hidapi_backend.h"
#include "model/key_code.h"
#include "model/profile_defaults.h"
#include "model/settings_saver.h"
#include "model/text_settings.h"
#include "session/virtual_mouse_start.h"

namespace vantor {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// What a file-backed trace printed so far.
std::string readTrace(std::FILE* f) {
    // The flush puts buffered trace output into the file before it is rewound and read from the
    // start.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    return text;
}

// Counts the lines that start with prefix; for "> a\n< b\n> c" and "> " it gives 2, and a last
// line with no newline still counts.
int countLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, prefix.size(), prefix) == 0)
            ++n;
        const std::size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return n;
}

// Keeps only the frames the mouse logged as writes, in log order.
std::vector<sim::FrameLogEntry> writes(const sim::VirtualMouse& mouse) {
    std::vector<sim::FrameLogEntry> out;
    for (const auto& e : mouse.log())
        if (e.direction == sim::FrameDirection::Write)
            out.push_back(e);
    return out;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        // The step table and the profile defaults use the same sensor code; a null tmpfile fails
        // the assertion and stops the test before any session is built.
        BuildDpiStepTable(0x3335, steps);
        resetProfileDefaults(profile, 0, LanguageTable{}, 0x3335);
        trace = std::tmpfile();
        ASSERT_NE(trace, nullptr);
    }
    void TearDown() override { std::fclose(trace); }

    DpiStepTable steps;
    ProfileSettings profile;
    std::FILE* trace = nullptr;
};

TEST_F(Session, VirtualTimeIsSharedByTheMouseAndItsWriter) {
    // Default options: a virtual mouse on the cable only, sharing the virtual clock with its
    // writer.
    DeviceSessionOptions o;
    o.virtualMouse = true;
    o.trace = trace;
    std::optional<FeatureReport> reply;
    // The status reply reaches the test through the writer's events, on the writer thread.
    o.writerEvents.statusReply = [&](const FeatureReport& r) { reply = r; };
    DeviceSession session(o, steps);
    ASSERT_NE(session.virtualMouse(), nullptr);
    ASSERT_NE(session.virtualBackend(), nullptr);
    ASSERT_TRUE(session.link().ScanDevices().cableFound);

    session.protocol().SendSettings(profile);
    session.protocol().QueryStatus();
    session.writer().waitIdle();

    const sim::VirtualMouse& mouse = *session.virtualMouse();
    const auto frames = writes(mouse);
    ASSERT_GE(frames.size(), 3u);
    // The mouse's clock is the writer's: every frame lands on a whole
    // multiple of the writer's waits, starting at zero.
    EXPECT_EQ(frames.front().time, microseconds(0));
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ((frames[i].time - frames[i - 1].time) % milliseconds(10), microseconds(0))
            << "frame " << i;
    EXPECT_EQ(mouse.totalViolations(), 0) << mouse.dumpLog();
    ASSERT_TRUE(reply.has_value());

    const std::string text = readTrace(trace);
    // Every sent frame is one "> " line, matching both the trace's own count and the mouse's log.
    EXPECT_EQ(countLines(text, "> "), session.trace().framesSent());
    EXPECT_EQ(countLines(text, "> "), static_cast<int>(frames.size()));
    EXPECT_EQ(countLines(text, "< "), 1) << "the status reply";
}

TEST_F(Session, TheDemoMouseRunsOnRealTimeWithBothLinks) {
    // Both links, real time and a battery at 42 percent; the trace is added afterwards.
    DeviceSessionOptions o = demoSessionOptions(42);
    o.trace = trace;
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<LinkKind, FeatureReport>> inputs;
    // Runs on a reader thread, hence the mutex and the condition variable the test waits on.
    o.onInput = [&](LinkKind from, const FeatureReport& r) {
        std::lock_guard lock(m);
        inputs.emplace_back(from, r);
        cv.notify_all();
    };
    DeviceSession session(o, steps);
    const ScanResult scan = session.link().ScanDevices();
    EXPECT_TRUE(scan.cableFound);
    EXPECT_TRUE(scan.receiverFound);
    EXPECT_EQ(session.virtualMouse()->status().batteryPercent, 42);

    session.protocol().SendSettings(profile);
    session.writer().waitIdle();
    const auto frames = writes(*session.virtualMouse());
    ASSERT_GE(frames.size(), 2u);
    // Real time on both sides: the mouse measures the real gaps and the
    // writer keeps them.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i].time - frames[i - 1].time, milliseconds(60)) << "frame " << i;
    EXPECT_EQ(session.virtualMouse()->totalViolations(), 0) << session.virtualMouse()->dumpLog();

    // The mouse's own button reaches the caller through the traced reader.
    ASSERT_TRUE(session.virtualMouse()->pressDpiButton());
    {
        std::unique_lock lock(m);
        // Waits at most five seconds, so a report that never arrives fails the test instead of
        // hanging it.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return !inputs.empty(); }));
        EXPECT_EQ(inputs[0].first, LinkKind::Cable);
    }
    const std::string text = readTrace(trace);
    // The single "< " line is the button's input report, traced by the link's callback before
    // onInput; this test sends no status query.
    EXPECT_EQ(countLines(text, "< "), 1);
}

// Every thread a run starts says what it is, for `top -H` and for the
// benchmark's figures by thread; none is left with the program's own name.
TEST_F(Session, EveryThreadOfARunCarriesItsName) {
    // The first listed thread's name is taken as the program's own name, before any other thread
    // is started.
    const std::string mainName = test::threadsOfThisProcess().front().name;
    // The saver and the system backend's hotplug watch are created only so their threads exist
    // when the names are read.
    SettingsSaver saver([](const SettingsSaver::Failure&) {});
    HidapiBackend system;
    const bool udevWatched = system.watchHotplug([](const HotplugEvent&) {});
    DeviceSession session(demoSessionOptions(), steps);
    ASSERT_TRUE(session.link().ScanDevices().deviceFound);

    std::set<std::string> names;
    int unnamed = 0;
    for (const test::ThreadInfo& t : test::threadsOfThisProcess()) {
        names.insert(t.name);
        unnamed += t.name == mainName ? 1 : 0;
    }
    EXPECT_EQ(unnamed, 1) << "only the main thread keeps the program's name";
    for (const char* name : {"reader-cable", "reader-receiver", "writer", "saver"})
        EXPECT_TRUE(names.count(name)) << name;
    // The udev-monitor thread is checked only when watching for hotplug events succeeded on this
    // machine.
    if (udevWatched) {
        EXPECT_TRUE(names.count("udev-monitor"));
    }
}

TEST_F(Session, StopSendsWhatIsQueuedAndRefusesMore) {
    DeviceSessionOptions o;
    o.virtualMouse = true;
    o.links = VirtualLinks::Receiver;
    std::size_t expected = 0;
    {
        // On virtual time the writer never waits out real gaps, so this run gives the frame count
        // quickly.
        DeviceSession idle(o, steps);
        ASSERT_TRUE(idle.link().ScanDevices().receiverFound);
        idle.protocol().SendSettings(profile);
        idle.writer().waitIdle();
        expected = writes(*idle.virtualMouse()).size();
        ASSERT_GE(expected, 2u);
    }

    // On real time the frames are still queued when the run ends.
    o.realTime = true;
    DeviceSession session(o, steps);
    ASSERT_TRUE(session.link().ScanDevices().receiverFound);
    session.protocol().SendSettings(profile);
    // Called at once after SendSettings, while most frames are still queued; stop must send them
    // all before it returns.
    session.stop();
    EXPECT_EQ(session.writer().pending(), 0u);
    EXPECT_EQ(writes(*session.virtualMouse()).size(), expected);
    EXPECT_EQ(session.trace().framesSent(), static_cast<int>(expected));
    // After stop the writer has no queue to wait on and the receiver's feature handle is closed.
    EXPECT_FALSE(session.writer().queueWait());
    EXPECT_FALSE(session.link().featureHandleOpen(LinkKind::Receiver));
    session.stop();  // idempotent
}

// The demo's mouse starts holding what a full write of the current profile
// leaves in it, as a real mouse keeps what it was last sent: the program's
// first apply, which sends only what differs from the profile, then sends
// nothing, and the mouse holds what the window shows.
TEST_F(Session, TheDemoMouseStartsHoldingTheProfile) {
    const KeyCode copy{keytype::kKeyboard, modifier::kCtrl, 0x06};  // Ctrl+C
    profile.keys[1].code = copy;
    edit::setPollingRate(profile, 1);  // 250 Hz
    setTextInt(profile, TextSetting::PowerDownTime, 9);
    LanguageTable language;
    const DeviceMacroList macros;
    const MacroContext context{macros, language};

    DeviceSessionOptions o = demoSessionOptions();
    // Virtual time makes waitIdle return without waiting out real gaps.
    o.realTime = false;
    o.settings = settingsHeldFor(profile, steps, context, o.status.sensorCode);
    // Confirms the held settings differ from the factory settings, so the checks below test
    // something.
    EXPECT_NE(*o.settings, sim::factorySettings(o.status.sensorCode));
    DeviceSession session(o, steps);
    const sim::MouseSettings& held = session.virtualMouse()->settings();
    EXPECT_EQ(held.keys[1], copy);
    // 250 Hz gives a 4 ms interval: 1000 / 250 = 4.
    EXPECT_EQ(held.pollingIntervalMs, 4);
    EXPECT_EQ(held.sleepTime, 9);

    ASSERT_TRUE(session.link().ScanDevices().deviceFound);
    // Tells the protocol what the mouse holds, so Apply compares the profile against that image.
    session.protocol().SeedDeviceImage(profile, context);
    PendingWrites pending{true, true, true};
    // All three parts are marked pending, yet nothing differs from the seeded image, so no frame
    // is written and the held settings stay as they started.
    session.protocol().Apply(profile, pending, context);
    session.writer().waitIdle();
    EXPECT_TRUE(writes(*session.virtualMouse()).empty());
    EXPECT_EQ(session.virtualMouse()->settings(), *o.settings);
    EXPECT_EQ(session.virtualMouse()->totalViolations(), 0);
}

}  // namespace
}  // namespace vantor
