#include "session/monitor/connection_monitor.h"
#include "session/monitor/start_scan.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "device/protocol_constants.h"
#include "device/testing/test_profile.h"
#include "edit/performance_rules.h"
#include "model/polling_rate.h"
#include "model/profile_defaults.h"
#include "model/profile_file.h"
#include "sim/sim_hid_backend.h"

namespace vantor {
namespace {

using sim::SimHidBackend;
using sim::VirtualMouse;

// A host without a screen: it records what the monitor asks for and runs
// posted work when the test pumps it, as the user-interface loop would.
class RecordingHost : public MonitorHost {
public:
    void postToUi(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    // Runs everything posted so far (and what that posts in turn).
    int pump() {
        int n = 0;
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(mutex_);
                if (posted_.empty())
                    return n;
                task = std::move(posted_.front());
                posted_.pop_front();
            }
            task();
            ++n;
        }
    }
    void startTimer(int id, int ms) override {
        timers[id] = ms;
        ++timerStarts[id];
    }
    void stopTimer(int id) override { timers.erase(id); }
    void showWindow() override { events.push_back("show"); }
    void minimiseWindow() override { events.push_back("minimise"); }
    void hideWindow() override { events.push_back("hide"); }
    void closeAuxiliaryWindows() override { events.push_back("close-aux"); }
    void quit() override { events.push_back("quit"); }
    void refreshControls() override { ++refreshes; }
    void showNotice(int title, int text) override {
        events.push_back("notice " + std::to_string(title) + "/" + std::to_string(text));
    }
    void showAccessProblem(const std::string& path, const std::string& rule) override {
        events.push_back("access " + path + " " + rule);
    }
    void showBattery(const BatteryView& view) override { battery = view; }
    void sensorChanged(int steps, bool liftOff) override {
        events.push_back("sensor " + std::to_string(steps) + (liftOff ? " liftoff" : ""));
    }
    void showDisplay(const DisplayTexts& texts) override {
        display = texts;
        ++displayShows;
    }
    void destroyDisplay() override { ++displayDestroys; }
    // As the window's write cycle: the flags are ORed and the 20 ms write
    // timer restarted; a write that waited restarts it when any flag is set.
    void scheduleWrite(const PendingWrites& groups, bool quiet) override {
        pending.keys = pending.keys || groups.keys;
        pending.settings = pending.settings || groups.settings;
        pending.power = pending.power || groups.power;
        quietWrite = quietWrite || quiet;
        startTimer(timer::kApply, 20);
    }
    void resumeWrites() override {
        if (pending.keys || pending.settings || pending.power)
            startTimer(timer::kApply, 20);
    }
    void scheduleSave() override { ++saveSchedules; }
    void saveConfiguration() override { ++configSaves; }
    void saveAllProfiles() override { ++profileSaves; }

    std::map<int, int> timers;
    std::map<int, int> timerStarts;
    std::vector<std::string> events;
    int refreshes = 0;
    BatteryView battery;
    DisplayTexts display;
    int displayShows = 0;
    int displayDestroys = 0;
    int saveSchedules = 0;
    int configSaves = 0;
    int profileSaves = 0;
    PendingWrites pending;  // the host's write flags
    bool quietWrite = false;

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
};

class MonitorTest : public ::testing::Test {
protected:
    MonitorTest() {
        BuildDpiStepTable(sensor, steps);
        for (auto& p : store.profiles)
            p = test::makeProfile();
        language.set(190, u"M:");
        config = AppConfig::defaults("/nonexistent");
    }
    ~MonitorTest() override {
        backend.watchHotplug({});
        writer.stop();
    }

    // Lets the writer finish and the user-interface side handle the results.
    void settle() {
        writer.waitIdle();
        host.pump();
    }
    std::size_t writesLogged() const {
        std::size_t n = 0;
        for (const auto& e : mouse.log())
            n += e.direction == sim::FrameDirection::Write;
        return n;
    }
    int statusQueries() const { return sim::writesOfCommand(mouse.log(), proto::kCmdStatusQuery); }
    void tick(int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            monitor.onTimer(id);
    }
    // Input report 5/6 as the mouse's own buttons send it: the polling
    // interval in milliseconds and the DPI level byte (1 = first level).
    static FeatureReport MouseChangeReport(std::uint8_t intervalMs, std::uint8_t levelByte) {
        FeatureReport report{};
        report[0] = proto::kInputReportId;
        report[1] = proto::kInputMouseChange;
        report[3] = intervalMs;
        report[4] = levelByte;
        return report;
    }

    VirtualClock clock;
    VirtualMouse mouse;
    SimHidBackend backend{mouse};
    RecordingHost host;
    DeviceLink link{backend, [this](LinkKind from, const FeatureReport& r) {
                        host.postToUi([this, from, r] { monitor.handleMouseChange(from, r); });
                    }};
    FrameWriter writer{link, clock, {{}, [this](const FeatureReport& r) {
                                         host.postToUi([this, r] { monitor.handleStatusReply(r); });
                                     }}};
    SettingsModel model;
    SensorId& sensor = model.sensor;
    DpiStepTable steps;
    DeviceProtocol protocol{link, writer, steps};
    ProfileStore& store = model.store;
    AppConfig& config = model.config;
    LanguageTable language;
    DeviceMacroList macros;
    PendingWrites& pending = host.pending;
    bool& suppress = host.quietWrite;
    ConnectionMonitor monitor{host, {backend, link, protocol, model, steps, language, macros}};
};

TEST_F(MonitorTest, StartWithTheMouseQueriesItAndArmsTheWrites) {
    backend.plug(LinkKind::Cable);
    monitor.start();
    EXPECT_TRUE(pending.keys && pending.settings && pending.power);
    EXPECT_TRUE(suppress);
    EXPECT_EQ(host.timers.at(timer::kApply), 20);
    EXPECT_EQ(host.timers.at(timer::kWatchdog), 1000);
    EXPECT_EQ(host.timers.at(timer::kPresence), 2000);
    EXPECT_FALSE(monitor.queryOnConnect());
    // The write timer ran out while the window could not yet talk to the
    // mouse: the window's apply kept the flags and stopped the timer.
    host.stopTimer(timer::kApply);
    settle();
    // NeedPassword kept the window back; the mouse answered online.
    EXPECT_TRUE(monitor.mouseOnline());
    EXPECT_TRUE(monitor.showPermitted());
    EXPECT_TRUE(monitor.autoShown());
    EXPECT_EQ(host.events, std::vector<std::string>{"show"});
    // What waited goes out now, not with the user's next change.
    EXPECT_EQ(host.timers.count(timer::kApply), 1u);
}

// The program scans and queries on a thread of its own while the window is
// built (StartScan); the monitor then takes the scan's result. The frames and
// what follows are those of its own start.
TEST_F(MonitorTest, AScanMadeBeforeTheWindowLeadsWhereItsOwnScanWould) {
    backend.plug(LinkKind::Cable);
    monitor.startAwaitingScan();
    EXPECT_EQ(host.timers.at(timer::kPresence), 2000);
    EXPECT_EQ(host.timers.count(timer::kWatchdog), 0u);
    {
        StartScan scan(link, protocol, [this](const ScanResult& found) {
            host.postToUi([this, found] { monitor.startScanned(found); });
        });
    }
    host.pump();
    EXPECT_TRUE(pending.keys && pending.settings && pending.power);
    EXPECT_TRUE(suppress);
    EXPECT_EQ(host.timers.at(timer::kWatchdog), 1000);
    EXPECT_FALSE(monitor.queryOnConnect());
    host.stopTimer(timer::kApply);
    settle();
    EXPECT_TRUE(monitor.mouseOnline());
    EXPECT_EQ(host.events, std::vector<std::string>{"show"});
    EXPECT_EQ(statusQueries(), 1);
}

// Arrivals and removals reported while the start's scan is out wait for its
// result and then run in order, as after a scan of the window's own: the
// scan's thread never shares the link with them, and the mouse is asked once.
TEST_F(MonitorTest, HotplugDuringTheStartScanWaitsForItsResult) {
    backend.watchHotplug([this](const HotplugEvent& event) {
        host.postToUi([this, kind = event.kind] { monitor.onHotplug(kind); });
    });
    monitor.startAwaitingScan();
    backend.plug(LinkKind::Cable);  // its arrival is queued before the result
    {
        StartScan scan(link, protocol, [this](const ScanResult& found) {
            host.postToUi([this, found] { monitor.startScanned(found); });
        });
    }
    settle();
    EXPECT_EQ(statusQueries(), 1);
    EXPECT_TRUE(monitor.mouseOnline());
    EXPECT_EQ(host.events, std::vector<std::string>{"show"});
}

// The start's scan found nothing; the mouse arriving afterwards is asked at
// once, as when the window scanned itself.
TEST_F(MonitorTest, AMouseArrivingAfterAnEmptyStartScanIsAsked) {
    backend.watchHotplug([this](const HotplugEvent& event) {
        host.postToUi([this, kind = event.kind] { monitor.onHotplug(kind); });
    });
    monitor.startAwaitingScan();
    {
        StartScan scan(link, protocol, [this](const ScanResult& found) {
            host.postToUi([this, found] { monitor.startScanned(found); });
        });
    }
    host.pump();
    EXPECT_TRUE(monitor.queryOnConnect());
    EXPECT_EQ(statusQueries(), 0);
    backend.plug(LinkKind::Cable);
    host.pump();  // the arrival: scanned and asked
    settle();
    EXPECT_EQ(statusQueries(), 1);
    EXPECT_TRUE(monitor.mouseOnline());
}

TEST_F(MonitorTest, ChargedMouseShowsFullAndChargingHidesThePercentage) {
    sim::MouseStatus status;
    status.batteryPercent = 57;
    status.chargeState = 2;
    mouse.setStatus(status);
    backend.plug(LinkKind::Cable);
    monitor.setShowPermitted(true);
    monitor.start();
    settle();
    tick(timer::kWatchdog);
    EXPECT_EQ(host.battery.mode, 2);
    EXPECT_EQ(host.battery.level, 100);
    EXPECT_EQ(host.battery.percentText, u"100%");
    EXPECT_TRUE(host.battery.percentVisible);

    status.chargeState = 1;
    mouse.setStatus(status);
    // The poll runs on the tick after the counter reaches 20.
    tick(timer::kWatchdog, 20);
    settle();
    tick(timer::kWatchdog);
    EXPECT_EQ(host.battery.mode, 1);
    EXPECT_EQ(host.battery.level, 57);
    EXPECT_FALSE(host.battery.percentVisible);
}

TEST_F(MonitorTest, ChargeAnimationRunsInQuarters) {
    backend.plug(LinkKind::Cable);
    monitor.setShowPermitted(true);
    monitor.start();
    settle();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        tick(timer::kWatchdog);
        seen.push_back(host.battery.chargeLevel);
    }
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100, 25, 50}));
}

TEST_F(MonitorTest, OfflineMouseShowsAnEmptyGaugeAndMinimisesAnAutoShownWindow) {
    backend.plug(LinkKind::Receiver);
    monitor.start();
    settle();
    ASSERT_TRUE(monitor.autoShown());
    sim::MouseStatus asleep;
    asleep.online = false;
    mouse.setStatus(asleep);
    tick(timer::kWatchdog, 21);
    settle();
    EXPECT_FALSE(monitor.mouseOnline());
    EXPECT_FALSE(monitor.autoShown());
    EXPECT_EQ(host.events.back(), "minimise");
    tick(timer::kWatchdog);
    EXPECT_EQ(host.battery.mode, 0);
    EXPECT_EQ(host.battery.level, 0);
    EXPECT_FALSE(host.battery.percentVisible);
}

TEST_F(MonitorTest, ANewSensorResetsEveryProfilesDpiAndSavesThem) {
    sensor = 0x3327;
    BuildDpiStepTable(sensor, steps);
    config.setSensor(0x3327);
    for (auto& p : store.profiles)
        p.dpi.levelCodes = {1, 2, 3, 4, 5, 6, 7, 8};
    backend.plug(LinkKind::Cable);  // the virtual mouse reports 0x35
    monitor.setShowPermitted(true);
    monitor.start();
    settle();
    EXPECT_EQ(sensor, 0x3335);
    EXPECT_EQ(config.value(ConfigKey::Sensor), u"0x3335");
    EXPECT_EQ(config.value(ConfigKey::PreST), u"0xCCCA");
    for (const auto& p : store.profiles) {
        EXPECT_EQ(p.dpi.levelCodes,
                  (std::array<std::uint16_t, 8>{7, 15, 31, 63, 119, 159, 59, 59}));
    }
    EXPECT_EQ(host.configSaves, 1);
    EXPECT_EQ(host.profileSaves, 1);
    EXPECT_EQ(steps.count, 160);
    EXPECT_EQ(host.events.back(), "sensor 160");

    // The same sensor again changes nothing.
    tick(timer::kWatchdog, 21);
    settle();
    EXPECT_EQ(host.profileSaves, 1);
}

TEST_F(MonitorTest, UnknownSensorCodeChangesNothing) {
    sim::MouseStatus status;
    status.sensorCode = 0x99;
    mouse.setStatus(status);
    backend.plug(LinkKind::Cable);
    monitor.start();
    settle();
    EXPECT_EQ(sensor, kDefaultSensor);
    EXPECT_EQ(host.profileSaves, 0);
}

TEST_F(MonitorTest, MouseButtonChangeReachesTheProfileAndIsNotWrittenBack) {
    backend.plug(LinkKind::Receiver);
    monitor.setShowPermitted(true);
    monitor.start();
    protocol.Apply(store.current(), pending, {macros, language});
    settle();
    const auto writesBefore = writesLogged();

    ASSERT_TRUE(mouse.pressPollingButton());  // 500 Hz → 1000 Hz
    for (int i = 0; i < 500 && host.pump() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(store.current().pollingRateValue[0], 3);
    EXPECT_EQ(store.current().pollingRateName, u"1000Hz");
    EXPECT_EQ(host.saveSchedules, 1) << "a receiver change is saved";
    EXPECT_TRUE(monitor.displayShown());
    EXPECT_EQ(host.display.rate, u"1000Hz");

    PendingWrites all{true, true, true};
    EXPECT_FALSE(protocol.Apply(store.current(), all, {macros, language}));
    settle();
    EXPECT_EQ(writesLogged(), writesBefore) << "the mouse's own change is not written back";
}

TEST_F(MonitorTest, MouseChangeStoresTheRateWithItsDisplaySpelling) {
    backend.plug(LinkKind::Receiver);
    monitor.start();
    settle();
    // The page stores "250HZ"; the mouse's own change is stored as "250Hz",
    // byte for byte what profile files have always held after it.
    const std::tuple<std::uint8_t, int, std::u16string_view> rates[] = {
        {8, 0, u"125Hz"}, {4, 1, u"250Hz"}, {2, 2, u"500Hz"}, {1, 3, u"1000Hz"}, {7, 3, u"1000Hz"}};
    for (const auto& [intervalMs, index, name] : rates) {
        monitor.handleMouseChange(LinkKind::Receiver, MouseChangeReport(intervalMs, 1));
        EXPECT_EQ(store.current().pollingRateName, name) << int{intervalMs};
        EXPECT_EQ(store.current().pollingRateValue,
                  (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(index), 0, 0}))
            << int{intervalMs};
        EXPECT_EQ(host.display.rate, name) << "the display shows the same text";
    }
    monitor.handleMouseChange(LinkKind::Receiver, MouseChangeReport(4, 1));
    const std::u16string file = formatProfile(store.current());
    EXPECT_NE(file.find(u"\nPollingRateName=250Hz\n\tPollingRateValue=010000\n"),
              std::u16string::npos);

    // The page keeps its own spelling.
    ASSERT_TRUE(edit::setPollingRate(store.current(), 1).accepted());
    EXPECT_EQ(store.current().pollingRateName, u"250HZ");
}

TEST_F(MonitorTest, CableChangesAreNotScheduledForSaving) {
    backend.plug(LinkKind::Cable);
    monitor.start();
    settle();
    FeatureReport report = MouseChangeReport(8, 2);
    monitor.handleMouseChange(LinkKind::Cable, report);
    EXPECT_EQ(host.saveSchedules, 0);
    EXPECT_EQ(store.current().dpi.currentLevel, 1);
    EXPECT_EQ(store.current().pollingRateValue[0], 0);

    report[4] = 9;  // no such level: ignored
    report[3] = 1;
    monitor.handleMouseChange(LinkKind::Cable, report);
    EXPECT_EQ(store.current().dpi.currentLevel, 1);
    EXPECT_EQ(store.current().pollingRateValue[0], 0);
}

TEST_F(MonitorTest, DisplayLastsFiveTicksAfterTheLastChange) {
    backend.plug(LinkKind::Cable);
    monitor.start();
    settle();
    FeatureReport report = MouseChangeReport(1, 2);
    monitor.handleMouseChange(LinkKind::Cable, report);
    tick(timer::kDisplay, 3);  // about a second later, the mouse changes again
    report[4] = 3;
    monitor.handleMouseChange(LinkKind::Cable, report);
    EXPECT_EQ(host.timerStarts[timer::kDisplay], 1) << "one display, its timer started once";
    int ticks = 0;
    while (monitor.displayShown() && ticks < 20) {
        tick(timer::kDisplay);
        ++ticks;
    }
    EXPECT_EQ(ticks, 6) << "6 × 300 ms: gone about 1.8 s after the second change";
    EXPECT_EQ(host.displayDestroys, 1);
    EXPECT_EQ(host.timers.count(timer::kDisplay), 0u);
}

TEST(DisplayTexts, ShownLevelIsTheNthEnabledLevel) {
    DpiStepTable steps;
    BuildDpiStepTable(0x3335, steps);
    ProfileSettings p = test::makeProfile();
    p.dpi.onOffFlags = 0x2D;  // levels 1, 3, 4, 6
    p.dpi.levelCodes = {7, 15, 31, 63, 119, 159, 59, 59};
    p.dpi.currentLevel = 2;  // the mouse said level 3 of the enabled ones
    p.pollingRateValue[0] = 7;
    DisplayTexts t = displayTextsFor(p, steps);
    EXPECT_EQ(t.level, u"DPI-4");
    EXPECT_EQ(t.dpi, u"6400");
    EXPECT_EQ(t.rate, u"1000Hz");
    p.dpi.currentLevel = 6;  // more than there are enabled levels
    t = displayTextsFor(p, steps);
    EXPECT_EQ(t.level, u"DPI-1");
    EXPECT_EQ(t.dpi, u"800");
}

TEST_F(MonitorTest, LosingTheLastDeviceEndsTheRun) {
    backend.plug(LinkKind::Cable);
    backend.plug(LinkKind::Receiver);
    monitor.start();
    settle();
    host.events.clear();
    backend.unplug(LinkKind::Cable);
    host.pump();
    EXPECT_TRUE(host.events.empty()) << "the receiver still carries the mouse";
    EXPECT_EQ(link.activeLink(), LinkKind::Receiver);
    EXPECT_EQ(monitor.pollCounter(), 19);

    backend.plugForeign(sim::foreignKeyboard("kbd"));
    backend.unplugForeign("kbd");
    host.pump();
    EXPECT_TRUE(host.events.empty());

    backend.unplug(LinkKind::Receiver);
    host.pump();
    EXPECT_EQ(host.events, (std::vector<std::string>{"hide", "close-aux", "quit"}));
    EXPECT_FALSE(monitor.showPermitted());
    EXPECT_TRUE(monitor.queryOnConnect());
}

// Quick unplug/replug cycles of one link while the other stays: every
// arrival and removal rescans and compares the whole profile with the device
// image (the window's write timer runs each comparison). They find nothing
// to send, so the user's next change is the next thing the mouse gets: it
// waits neither behind their gaps nor for a status poll.
TEST_F(MonitorTest, AChangeAfterQuickReconnectsGoesOutAtOnce) {
    backend.plug(LinkKind::Cable);
    backend.plug(LinkKind::Receiver);
    monitor.setShowPermitted(true);
    monitor.start();
    const MacroContext context{macros, language};
    protocol.SeedDeviceImage(store.current(), context);
    const auto applyWhenDue = [&] {  // the window's write timer
        host.pump();
        if (host.timers.erase(timer::kApply) > 0)
            protocol.Apply(store.current(), pending, context);
    };
    applyWhenDue();
    settle();
    for (LinkKind cycled : {LinkKind::Receiver, LinkKind::Cable}) {
        const auto before = clock.now();
        for (int cycle = 0; cycle < 5; ++cycle) {
            backend.unplug(cycled);
            applyWhenDue();
            backend.plug(cycled);
            applyWhenDue();
        }
        ASSERT_EQ(link.activeLink(), LinkKind::Cable);
        const int rate = (pollingRateIndexOrFastest(store.current().pollingRateValue[0]) + 1) % 4;
        edit::setPollingRate(store.current(), rate);
        pending.settings = true;
        protocol.Apply(store.current(), pending, context);
        writer.waitIdle();
        EXPECT_EQ(mouse.settings().pollingIntervalMs,
                  kPollingRates[static_cast<std::size_t>(rate)].intervalMs);
        EXPECT_EQ(clock.now() - before, std::chrono::milliseconds(proto::kFrameGapMs))
            << linkName(cycled) << ": only the change's own frame gap, nothing queued before it";
    }
}

TEST_F(MonitorTest, WatchdogRestartsADeadReader) {
    backend.plug(LinkKind::Cable);
    monitor.start();
    settle();
    // Make sure the reader holds its handle before the cable goes: a reader
    // that opened only after the replug would rightly keep running.
    ASSERT_TRUE(mouse.pressDpiButton());
    for (int i = 0; i < 500 && host.displayShows == 0; ++i) {
        host.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(host.displayShows, 1);
    backend.watchHotplug({});  // the system misses the replug
    backend.unplug(LinkKind::Cable);
    backend.plug(LinkKind::Cable);
    for (int i = 0; i < 500 && link.readerBusy(LinkKind::Cable); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(link.readerBusy(LinkKind::Cable));
    tick(timer::kWatchdog, 21);
    EXPECT_TRUE(link.readerBusy(LinkKind::Cable));
    EXPECT_EQ(monitor.pollCounter(), 19);
}

TEST_F(MonitorTest, PresenceNoticeSaysWhatIsMissing) {
    monitor.start();
    tick(timer::kPresence);
    EXPECT_EQ(host.events.back(), "notice 150/155");
    EXPECT_EQ(host.timers.count(timer::kWatchdog), 0u) << "no watchdog without a device";
}

TEST_F(MonitorTest, ReceiverWithoutItsMouseGetsItsOwnNotice) {
    sim::MouseStatus asleep;
    asleep.online = false;
    mouse.setStatus(asleep);
    backend.plug(LinkKind::Receiver);
    monitor.start();
    settle();
    tick(timer::kPresence);
    EXPECT_EQ(host.events.back(), "notice 150/156");
}

TEST_F(MonitorTest, CableMeansNoPresenceNotice) {
    backend.plug(LinkKind::Cable);
    monitor.start();
    settle();
    host.events.clear();
    tick(timer::kPresence);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(MonitorTest, AMouseWithoutAccessIsNamedOnce) {
    backend.denyAccess(LinkKind::Cable, true);
    backend.plug(LinkKind::Cable);
    monitor.start();
    monitor.runScan();
    int said = 0;
    for (const auto& e : host.events)
        said += e.rfind("access sim:cable/", 0) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_NE(host.events[0].find("70-vantor.rules"), std::string::npos);
}

}  // namespace
}  // namespace vantor
