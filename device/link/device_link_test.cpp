/*
 * Drives DeviceLink against SimHidBackend, whose VirtualMouse can be plugged in by cable, by
 * receiver or both, and which logs the link that each feature report reached. InputSink gathers
 * what the reader threads hand over and lets a test wait, for at most five seconds, until a given
 * count has arrived. The tests cover scanning and link choice, and reader threads that end with
 * their device, go on with a replugged one or stop for good. They also check that readers really
 * sleep, through the thread census by name and context switches, that foreign devices shift member
 * indexes, the 0-99 probe limit and permission failures.
 */
#include "device/link/device_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/testing/thread_census.h"
#include "sim/sim_hid_backend.h"

namespace vantor {
namespace {

using sim::SimHidBackend;
using sim::VirtualMouse;

// Collects what the reader threads hand over.
class InputSink {
public:
    // The handler runs on a reader thread. The lock and the notify let waitFor on the test thread
    // see each report as it arrives.
    DeviceLink::InputHandler handler() {
        return [this](LinkKind from, const FeatureReport& report) {
            std::lock_guard lock(mutex_);
            received_.push_back({from, report});
            changed_.notify_all();
        };
    }
    // Waits (bounded) until `count` reports have arrived.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Returns false after five seconds without reaching the count, so a lost report fails the
        // test instead of hanging it.
        return changed_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return received_.size() >= count; });
    }
    // Returns a copy taken under the lock, so later arrivals do not race with the caller's reads.
    std::vector<std::pair<LinkKind, FeatureReport>> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<LinkKind, FeatureReport>> received_;
};

// A write frame with command 0x07 in byte 2, the caller's sequence in byte 4 and interval in byte
// 7. The other set bytes are fixed.
FeatureReport pollingFrame(std::uint8_t sequence, std::uint8_t interval) {
    FeatureReport f{};
    f[0] = 0x0C;
    f[1] = 0x01;
    f[2] = 0x07;
    f[4] = sequence;
    f[5] = 0x01;
    f[6] = 1;
    f[7] = interval;
    return f;
}

// The link is declared last, so it is destroyed first. Its destructor then joins the readers while
// the backend and mouse they read from still exist.
class DeviceLinkTest : public ::testing::Test {
protected:
    VirtualMouse mouse;
    SimHidBackend backend{mouse};
    InputSink sink;
    DeviceLink link{backend, sink.handler()};
};

// With no collections present the scan opens no handle. sendFeature fails because there is no
// write handle, and no reader is started.
TEST_F(DeviceLinkTest, NothingPresentFindsNothingAndSendsNothing) {
    const ScanResult r = link.ScanDevices();
    EXPECT_FALSE(r.deviceFound);
    EXPECT_EQ(link.activeLink(), LinkKind::None);
    EXPECT_FALSE(link.sendFeature(pollingFrame(1, 8)));
    EXPECT_FALSE(link.readerBusy(LinkKind::Cable));
}

// A lone cable gets a reader and the write handle. The mouse logs the single send as arriving on
// the cable.
TEST_F(DeviceLinkTest, CableOnlyWritesOnTheCable) {
    backend.plug(LinkKind::Cable);
    const ScanResult r = link.ScanDevices();
    EXPECT_TRUE(r.deviceFound);
    EXPECT_TRUE(r.cableFound);
    EXPECT_FALSE(r.receiverFound);
    EXPECT_TRUE(link.readerBusy(LinkKind::Cable));
    EXPECT_FALSE(link.readerBusy(LinkKind::Receiver));
    EXPECT_EQ(link.activeLink(), LinkKind::Cable);
    ASSERT_TRUE(link.sendFeature(pollingFrame(1, 1)));
    ASSERT_EQ(mouse.log().size(), 1u);
    EXPECT_EQ(mouse.log()[0].link, LinkKind::Cable);
}

TEST_F(DeviceLinkTest, ReceiverOnly) {
    backend.plug(LinkKind::Receiver);
    const ScanResult r = link.ScanDevices();
    EXPECT_TRUE(r.receiverFound);
    EXPECT_FALSE(r.cableFound);
    EXPECT_EQ(link.activeLink(), LinkKind::Receiver);
    EXPECT_TRUE(link.readerBusy(LinkKind::Receiver));
}

// With both links present, the cable's feature handle is chosen. After the cable is unplugged, the
// rescan does not find it and closes its handle, so the receiver's handle becomes the write
// handle.
TEST_F(DeviceLinkTest, BothPresentUsesTheCableAndFallsBackToTheReceiverOnUnplug) {
    backend.plug(LinkKind::Receiver);
    backend.plug(LinkKind::Cable);
    link.ScanDevices();
    EXPECT_TRUE(link.readerBusy(LinkKind::Cable));
    EXPECT_TRUE(link.readerBusy(LinkKind::Receiver));
    EXPECT_EQ(link.activeLink(), LinkKind::Cable);

    backend.unplug(LinkKind::Cable);
    const ScanResult r = link.ScanDevices();
    EXPECT_FALSE(r.cableFound);
    EXPECT_TRUE(r.receiverFound);
    EXPECT_EQ(link.activeLink(), LinkKind::Receiver);
    ASSERT_TRUE(link.sendFeature(pollingFrame(1, 2)));
    EXPECT_EQ(mouse.log().back().link, LinkKind::Receiver);
}

// Pressing the DPI button produces input report 5 with byte 1 = 6, the only kind the reader hands
// over. After the unplug the reader's read fails, and since no scan left it a next path, the
// thread ends by itself; the loop polls up to 500 times, 10 ms apart, for that. The rescan after
// replugging joins the ended thread and starts a fresh one.
TEST_F(DeviceLinkTest, ReadersHandOverTheMouseButtonsAndDieWithTheirDevice) {
    backend.plug(LinkKind::Cable);
    link.ScanDevices();
    ASSERT_TRUE(mouse.pressDpiButton());
    ASSERT_TRUE(sink.waitFor(1));
    const auto got = sink.received();
    EXPECT_EQ(got[0].first, LinkKind::Cable);
    EXPECT_EQ(got[0].second[0], 5);
    EXPECT_EQ(got[0].second[1], 6);

    backend.unplug(LinkKind::Cable);
    // The reader's read fails at once and the thread ends by itself.
    for (int i = 0; i < 500 && link.readerBusy(LinkKind::Cable); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(link.readerBusy(LinkKind::Cable));

    // Plugged back: a rescan starts a fresh reader on a fresh handle.
    backend.plug(LinkKind::Cable);
    link.ScanDevices();
    EXPECT_TRUE(link.readerBusy(LinkKind::Cable));
    ASSERT_TRUE(mouse.pressPollingButton());
    EXPECT_TRUE(sink.waitFor(2));
}

// A link unplugged and plugged back while its reader is still busy handing
// over a report: the rescan finds the reader running on the dead handle, and
// the reader goes on with the new collection instead of ending, so the
// mouse's next report is heard at once, not after the watchdog's rescan.
TEST_F(DeviceLinkTest, AReaderBusyWhileItsLinkCameBackGoesOnWithTheNewCollection) {
    std::mutex mutex;
    std::condition_variable changed;
    bool handing = false;
    bool release = false;
    // Copied out first so that the blocking handler can still feed the sink.
    const auto sinkHandler = sink.handler();
    DeviceLink blocking{backend, [&](LinkKind from, const FeatureReport& report) {
                            sinkHandler(from, report);
                            std::unique_lock lock(mutex);
                            handing = true;
                            changed.notify_all();
                            changed.wait(lock, [&] { return release; });
                        }};
    const auto releaseReader = [&] {
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    };
    // releaseOnExit is declared after blocking, so it is destroyed first. If an ASSERT returns
    // early, the parked reader is freed before blocking's destructor joins it; otherwise that join
    // would wait forever.
    struct ReleaseOnExit {
        std::function<void()> run;
        ~ReleaseOnExit() { run(); }
    } releaseOnExit{releaseReader};

    backend.plug(LinkKind::Receiver);
    blocking.ScanDevices();
    ASSERT_TRUE(mouse.pressDpiButton());
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return handing; }));
    }
    backend.unplug(LinkKind::Receiver);
    // The scan does not find the unplugged receiver, so startReader is not called for it and no
    // next path is stored.
    EXPECT_FALSE(blocking.ScanDevices().receiverFound);
    backend.plug(LinkKind::Receiver);
    // The receiver is found again while its reader is still parked. startReader sees readerBusy
    // and only stores this scan's input path for the reader.
    ASSERT_TRUE(blocking.ScanDevices().receiverFound);
    EXPECT_TRUE(blocking.readerBusy(LinkKind::Receiver)) << "still handing over";
    // Once freed, the reader goes back to its read on the dead handle. That read fails, and the
    // reader takes the stored path and opens the new collection instead of ending.
    releaseReader();

    ASSERT_TRUE(mouse.pressPollingButton());
    EXPECT_TRUE(sink.waitFor(2)) << "heard on the link that came back, with no rescan";
    EXPECT_TRUE(blocking.readerBusy(LinkKind::Receiver));
}

// The reader thread of `name` once it has gone to sleep, or nothing.
std::optional<test::ThreadInfo> asleep(const std::string& name) {
    // Polls the census for roughly 500 ms. Only a thread reported in state 'S' is returned, so one
    // still starting or running is not.
    for (int i = 0; i < 500; ++i) {
        const auto t = test::threadNamed(name);
        if (t && t->state == 'S')
            return t;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

// A reader with nothing to read sleeps through: it never wakes to look at a
// stop flag, yet it takes the next report and ends as soon as input stops.
TEST_F(DeviceLinkTest, IdleReadersSleepUntilAReportOrTheStop) {
    backend.plug(LinkKind::Cable);
    backend.plug(LinkKind::Receiver);
    link.ScanDevices();
    const auto cable = asleep("reader-cable");
    const auto receiver = asleep("reader-receiver");
    ASSERT_TRUE(cable && receiver) << "each reader runs under its link's name";
    // Long enough for a few wake-ups of a reader that waits in time slices.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    // Unchanged context-switch counts over 350 ms show that each reader stayed blocked in its read
    // the whole time.
    EXPECT_EQ(test::readThread(cable->tid)->switches, cable->switches);
    EXPECT_EQ(test::readThread(receiver->tid)->switches, receiver->switches);

    ASSERT_TRUE(mouse.pressDpiButton());
    ASSERT_TRUE(sink.waitFor(1));
    // stopInput raises both stop signals and joins both threads. The readers end although no
    // report is waiting, and the DPI report taken earlier has already reached the sink.
    link.stopInput();
    EXPECT_FALSE(link.readerBusy(LinkKind::Cable));
    EXPECT_FALSE(link.readerBusy(LinkKind::Receiver));
    EXPECT_FALSE(test::threadNamed("reader-cable")) << "joined";
    EXPECT_FALSE(test::threadNamed("reader-receiver")) << "joined";
}

TEST_F(DeviceLinkTest, StoppedInputStartsNoReaderButKeepsTheFeatureHandles) {
    backend.plug(LinkKind::Receiver);
    link.ScanDevices();
    ASSERT_TRUE(link.readerBusy(LinkKind::Receiver));
    // From here on, inputStopped_ makes every scan skip starting a reader, while feature handles
    // are still opened and kept.
    link.stopInput();
    EXPECT_FALSE(link.readerBusy(LinkKind::Receiver)) << "joined";
    // The end of the program still sends its last frames.
    EXPECT_TRUE(link.featureHandleOpen(LinkKind::Receiver));
    EXPECT_TRUE(link.sendFeature(pollingFrame(1, 1)));

    // An arrival during the end opens handles but no reader.
    backend.plug(LinkKind::Cable);
    link.ScanDevices();
    EXPECT_TRUE(link.featureHandleOpen(LinkKind::Cable));
    EXPECT_FALSE(link.readerBusy(LinkKind::Cable));
    EXPECT_FALSE(link.readerBusy(LinkKind::Receiver));
    mouse.pressPollingButton();
    // No reader exists, so the button press reaches nobody. The 150 ms wait gives a wrongly
    // started reader time to deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(sink.received().empty());
}

TEST_F(DeviceLinkTest, ForeignArrivalKeepsTheConnectionWithOneReader) {
    backend.plug(LinkKind::Cable);
    link.ScanDevices();
    backend.plugForeign(sim::foreignKeyboard("kbd"));
    // Each rescan finds the cable reader busy, so startReader only stores a next path for it. The
    // single DPI report is then heard exactly once.
    link.ScanDevices();
    backend.unplugForeign("kbd");
    link.ScanDevices();
    EXPECT_EQ(link.activeLink(), LinkKind::Cable);
    ASSERT_TRUE(mouse.pressDpiButton());
    ASSERT_TRUE(sink.waitFor(1));
    // A second reader would have taken the report too, or half of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(sink.received().size(), 1u);
}

TEST_F(DeviceLinkTest, ACollectionWithBothLengthsIs33CountsAsInputOnly) {
    sim::SimHidDevice cable = sim::mouseDevice(LinkKind::Cable);
    // Both report lengths are 33, so probe counts the collection as input, because its feature
    // test requires the collection not to be input. A reader runs on it, but no feature handle
    // opens, which leaves no write link.
    cable.collections = {{"vendor-both", 33, 33}};
    mouse.setMouseLayout(LinkKind::Cable, cable);
    backend.plug(LinkKind::Cable);
    const ScanResult r = link.ScanDevices();
    EXPECT_TRUE(r.cableFound);
    EXPECT_TRUE(link.readerBusy(LinkKind::Cable));
    EXPECT_FALSE(link.featureHandleOpen(LinkKind::Cable));
    EXPECT_EQ(link.activeLink(), LinkKind::None);
}

TEST_F(DeviceLinkTest, MemberIndexesFrom100OnAreNeverProbed) {
    // Fifty foreign keyboards with two collections each fill member indexes 0-99 and push the
    // whole mouse past the probe limit. Removing kbd0 moves the mouse down by two, which still
    // leaves its vendor collections at 101 and 102. Removing two more moves it down by four, to
    // 94-98, which puts them at 97 and 98, inside the limit.
    for (int i = 0; i < 50; ++i) {
        backend.plugForeign(sim::foreignKeyboard("kbd" + std::to_string(i)));  // 2 each
    }
    backend.plug(LinkKind::Cable);
    EXPECT_FALSE(link.ScanDevices().deviceFound);
    backend.unplugForeign("kbd0");
    // Now the mouse's collections sit at 98-102: the vendor input (101) and
    // feature (102) collections are still out of reach.
    EXPECT_FALSE(link.ScanDevices().deviceFound);
    backend.unplugForeign("kbd1");
    backend.unplugForeign("kbd2");
    EXPECT_TRUE(link.ScanDevices().deviceFound);
}

TEST_F(DeviceLinkTest, AccessDeniedIsReportedAndNotFound) {
    backend.denyAccess(LinkKind::Cable, true);
    backend.plug(LinkKind::Cable);
    // The denied open makes probe record the collection's path, which the simulator gives a
    // "sim:cable/" prefix, together with its product, while nothing counts as found. Each scan
    // builds a fresh ScanResult, so the second scan reports the receiver.
    const ScanResult r = link.ScanDevices();
    EXPECT_FALSE(r.deviceFound);
    EXPECT_EQ(r.accessDeniedPath.rfind("sim:cable/", 0), 0u) << r.accessDeniedPath;
    EXPECT_EQ(r.accessDeniedLink, LinkKind::Cable);

    backend.unplug(LinkKind::Cable);
    backend.denyAccess(LinkKind::Receiver, true);
    backend.plug(LinkKind::Receiver);
    EXPECT_EQ(link.ScanDevices().accessDeniedLink, LinkKind::Receiver);
}

TEST_F(DeviceLinkTest, StatusQueryGoesOverTheFeatureHandle) {
    backend.plug(LinkKind::Receiver);
    link.ScanDevices();
    FeatureReport query{};
    query[0] = 0x0C;
    query[1] = 0x01;
    query[2] = 0x20;
    query[4] = 1;
    // The status query goes out on the receiver's feature handle, and the reply is read back
    // through getFeature. The read buffer is filled with 0xFF except for report id 0x0C. The
    // virtual mouse answers with the echoed command 0x20 in byte 2 and four characters of text in
    // bytes 8-11.
    ASSERT_TRUE(link.sendFeature(query));
    FeatureReport reply{};
    reply.fill(0xFF);
    reply[0] = 0x0C;
    ASSERT_TRUE(link.getFeature(reply));
    EXPECT_EQ(reply[2], 0x20);
    EXPECT_EQ(std::string(reply.begin() + 8, reply.begin() + 12), "R838");
}

}  // namespace
}  // namespace vantor
