#include "platform/keyboard_hook.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/keyboard_hook_test_keys.h"
#include "platform/keyboard_hook_x11.h"
#include "platform/msg_window.h"
#include "platform/x_keycode_to_vk.h"

namespace vantor {
namespace {

using test::kXKeyA;
using test::kXKeyShiftL;
using test::kXKeyShiftR;
using test::SendNativeKey;
using test::TapNativeKey;

struct KeyMessage {
    unsigned vk;
    std::uint32_t word;
    bool release() const { return (word & kKeyEventReleaseBit) != 0; }
    std::uint32_t time() const { return word & kKeyEventTimeMask; }
    friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

std::ostream& operator<<(std::ostream& os, const KeyMessage& k) {
    return os << "{vk 0x" << std::hex << k.vk << (k.release() ? " up" : " down") << std::dec
              << " t " << k.time() << "}";
}

constexpr std::uint32_t kDown = 0;
constexpr std::uint32_t kUp = kKeyEventReleaseBit;

class HookWindow : public CMsgWindow {
public:
    HookWindow() : CMsgWindow(Kind::Dialog) { resize(200, 100); }
    std::vector<KeyMessage> keys;
    CKeyboardHook* stopOnFirstKey = nullptr;

    // The keys without their times, to compare with an expected list.
    std::vector<KeyMessage> Untimed() const {
        std::vector<KeyMessage> out;
        for (const KeyMessage& k : keys)
            out.push_back({k.vk, k.word & kKeyEventReleaseBit});
        return out;
    }

protected:
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        if (msg != kWmKeyboardHook)
            return CMsgWindow::WindowProc(msg, first, last);
        keys.push_back({static_cast<unsigned>(first), static_cast<std::uint32_t>(last)});
        if (stopOnFirstKey != nullptr)
            stopOnFirstKey->StopHook();
        return 0;
    }
};

void DeliverQueued() {
    QCoreApplication::sendPostedEvents();
}

// ---- In-window capture: the program's own key events ----------------------

TEST(KeyboardHookInWindow, EachPressAndReleaseArrivesOnceAsItsVirtualKey) {
    HookWindow w;
    auto* edit = new QLineEdit(&w);  // the key passes on to a focus widget too
    edit->setFocus();
    CKeyboardHook hook;
    ASSERT_TRUE(hook.StartHook(&w, CKeyboardHook::Mode::InWindow));
    EXPECT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::InWindow);

    TapNativeKey(&w, kXKeyA, 1000);
    EXPECT_TRUE(w.keys.empty()) << "messages are posted, not sent from inside the key event";
    TapNativeKey(&w, kXKeyShiftL, 1001);
    TapNativeKey(&w, kXKeyShiftR, 1002);
    TapNativeKey(&w, KEY_ZENKAKUHANKAKU + kXKeycodeOffset, 1003);  // a key without a code
    DeliverQueued();

    const std::vector<KeyMessage> expected = {
        {0x41, 1000 | kDown}, {0x41, 1000 | kUp},   {0xA0, 1001 | kDown},
        {0xA0, 1001 | kUp},   {0xA1, 1002 | kDown}, {0xA1, 1002 | kUp},
    };
    EXPECT_EQ(w.keys, expected);
}

TEST(KeyboardHookInWindow, TimeKeepsThirtyOneBitsAndHeldKeysRepeatAsPresses) {
    HookWindow w;
    CKeyboardHook hook;
    hook.StartHook(&w, CKeyboardHook::Mode::InWindow);

    // A clock past 2^31 ms must not turn a press into a release.
    SendNativeKey(&w, QEvent::KeyPress, kXKeyA, 0x80000005u);
    SendNativeKey(&w, QEvent::KeyRelease, kXKeyA, 0x80000030u, /*autoRepeat=*/true);
    SendNativeKey(&w, QEvent::KeyPress, kXKeyA, 0x80000030u, /*autoRepeat=*/true);
    SendNativeKey(&w, QEvent::KeyRelease, kXKeyA, 0x80000040u);
    // An event without a time gets one from the monotonic clock.
    SendNativeKey(&w, QEvent::KeyPress, kXKeyShiftL, 0);
    DeliverQueued();

    ASSERT_EQ(w.keys.size(), 4u);
    EXPECT_EQ(w.keys[0], (KeyMessage{0x41, 0x05}));
    EXPECT_EQ(w.keys[1], (KeyMessage{0x41, 0x30})) << "the repeat's press, not its release";
    EXPECT_EQ(w.keys[2], (KeyMessage{0x41, 0x40 | kUp}));
    EXPECT_EQ(w.keys[3].vk, 0xA0u);
    EXPECT_FALSE(w.keys[3].release());
}

TEST(KeyboardHookInWindow, StopDropsWhatIsQueuedAndARestartGoesToTheNewWindowOnly) {
    HookWindow first;
    HookWindow second;
    CKeyboardHook hook;
    hook.StartHook(&first, CKeyboardHook::Mode::InWindow);
    TapNativeKey(&first, kXKeyA);
    hook.StopHook();
    EXPECT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Idle);
    TapNativeKey(&first, kXKeyA);
    DeliverQueued();
    EXPECT_TRUE(first.keys.empty()) << "queued before the stop, delivered after it";

    hook.StartHook(&first, CKeyboardHook::Mode::InWindow);
    TapNativeKey(&first, kXKeyShiftL);
    hook.StartHook(&second, CKeyboardHook::Mode::InWindow);  // restart without a stop
    TapNativeKey(&second, kXKeyShiftR);
    DeliverQueued();
    EXPECT_TRUE(first.keys.empty());
    EXPECT_EQ(second.Untimed(), (std::vector<KeyMessage>{{0xA1, kDown}, {0xA1, kUp}}))
        << "keys of the earlier start must not reach the new window";

    hook.StopHook();
    hook.StopHook();  // a second stop changes nothing
    EXPECT_FALSE(hook.StartHook(nullptr));
    EXPECT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Idle);
}

TEST(KeyboardHookInWindow, StopFromTheMessageHandlerDropsTheRest) {
    HookWindow w;
    CKeyboardHook hook;
    w.stopOnFirstKey = &hook;
    hook.StartHook(&w, CKeyboardHook::Mode::InWindow);
    TapNativeKey(&w, kXKeyA);
    TapNativeKey(&w, kXKeyShiftL);
    DeliverQueued();
    EXPECT_EQ(w.Untimed(), (std::vector<KeyMessage>{{0x41, kDown}}));
}

TEST(KeyboardHookInWindow, DestroyingTheHookOrTheWindowWithKeysQueuedDeliversNothing) {
    auto w = std::make_unique<HookWindow>();
    auto hook = std::make_unique<CKeyboardHook>();
    hook->StartHook(w.get(), CKeyboardHook::Mode::InWindow);
    TapNativeKey(w.get(), kXKeyA);
    hook.reset();
    DeliverQueued();
    EXPECT_TRUE(w->keys.empty());

    CKeyboardHook survivor;
    survivor.StartHook(w.get(), CKeyboardHook::Mode::InWindow);
    TapNativeKey(w.get(), kXKeyA);
    w.reset();
    DeliverQueued();  // must not reach the destroyed window
    survivor.StopHook();
}

TEST(KeyboardHookInWindow, DestroyedFromItsOwnHandler) {
    class SelfStoppingWindow : public CMsgWindow {
    public:
        SelfStoppingWindow() : CMsgWindow(Kind::Dialog) {}
        std::unique_ptr<CKeyboardHook> hook = std::make_unique<CKeyboardHook>();
        int seen = 0;

    protected:
        LResult WindowProc(unsigned msg, WParam first, LParam last) override {
            if (msg == kWmKeyboardHook) {
                ++seen;
                hook.reset();  // the window's capture ends on its first key
                return 0;
            }
            return CMsgWindow::WindowProc(msg, first, last);
        }
    };
    SelfStoppingWindow w;
    w.hook->StartHook(&w, CKeyboardHook::Mode::InWindow);
    TapNativeKey(&w, kXKeyA);
    DeliverQueued();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.seen, 1);
}

TEST(KeyboardHook, GlobalCaptureOnlyOnX11AndSaysWhyNot) {
    HookWindow w;
    CKeyboardHook hook;
    hook.StartHook(&w);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Global)
            << hook.GlobalUnavailableReason();
        EXPECT_EQ(hook.GlobalUnavailableReason(), "");
        // Xvfb is a whole X server, not Xwayland: every program's keys.
        EXPECT_EQ(hook.BlindTo(), CKeyboardHook::Blind::Nothing);
    } else {
        EXPECT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::InWindow);
        // Offscreen: no other program runs whose keys could be missed.
        EXPECT_EQ(hook.BlindTo(), CKeyboardHook::Blind::Nothing);
        EXPECT_NE(hook.GlobalUnavailableReason().find("not X11"), std::string::npos)
            << hook.GlobalUnavailableReason();
        TapNativeKey(&w, kXKeyA);
        DeliverQueued();
        EXPECT_EQ(w.keys.size(), 2u) << "the fallback captures the program's own keys";
    }
}

TEST(XRawKeyReader, ADisplayThatCannotBeReachedIsRefusedWithAReason) {
    std::string why;
    EXPECT_EQ(XRawKeyReader::Open(":9999", &why), nullptr);
    EXPECT_EQ(why, "cannot connect to the X display");
}

// ---- Global capture: real key events of an X server (the Xvfb run) ---------

constexpr int kDeadlineMs = 20000;

class GlobalCapture : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (runs in the Xvfb variant)";
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty())
            << "xdotool is missing (scripts/install-deps.sh installs it)";
    }

    // Runs xdotool to its end: its key events are in the X server by then.
    static void Xdotool(const QStringList& args) {
        ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
    }

    static bool WaitForKeys(const HookWindow& w, std::size_t count) {
        return QTest::qWaitFor([&] { return w.keys.size() >= count; }, kDeadlineMs);
    }
};

TEST_F(GlobalCapture, KeysArriveWithLeftAndRightModifiersApartAndTimesInOrder) {
    HookWindow w;
    CKeyboardHook hook;
    hook.StartHook(&w);
    ASSERT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Global) << hook.GlobalUnavailableReason();

    Xdotool({"key", "a"});
    ASSERT_TRUE(WaitForKeys(w, 2));
    // The modifiers by keycode: for a modifier keysym xdotool also presses Shift.
    Xdotool({"keydown", "50", "keyup", "50", "keydown", "62", "keyup", "62"});
    ASSERT_TRUE(WaitForKeys(w, 6));
    // The release of B is sent only once its press has arrived, so it is
    // stamped strictly later.
    Xdotool({"keydown", "b"});
    ASSERT_TRUE(WaitForKeys(w, 7));
    Xdotool({"keyup", "b"});
    ASSERT_TRUE(WaitForKeys(w, 8));
    DeliverQueued();

    const std::vector<KeyMessage> expected = {
        {0x41, kDown}, {0x41, kUp}, {0xA0, kDown}, {0xA0, kUp},
        {0xA1, kDown}, {0xA1, kUp}, {0x42, kDown}, {0x42, kUp},
    };
    EXPECT_EQ(w.Untimed(), expected);
    for (std::size_t i = 1; i < w.keys.size(); ++i)
        EXPECT_LE(w.keys[i - 1].time(), w.keys[i].time()) << "event " << i;
    ASSERT_EQ(w.keys.size(), 8u);
    EXPECT_LT(w.keys[6].time(), w.keys[7].time());
}

// An X window of another client, which takes the keyboard focus.
class ForeignWindow {
public:
    ForeignWindow() : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, window_);
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_NONE, window_, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }
    ~ForeignWindow() {
        xcb_destroy_window(c_, window_);
        xcb_disconnect(c_);
    }
    bool HasFocus() {
        auto* reply = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const bool focused = reply != nullptr && reply->focus == window_;
        std::free(reply);
        return focused;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

// Counts the key events that reach this program.
class KeyEventCounter : public QObject {
public:
    KeyEventCounter() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            ++count;
        return false;
    }
};

TEST_F(GlobalCapture, SeesKeysTypedIntoAnotherProgramsWindow) {
    ForeignWindow other;
    ASSERT_TRUE(other.HasFocus());
    KeyEventCounter ownKeys;
    HookWindow w;  // never shown
    CKeyboardHook hook;
    hook.StartHook(&w);
    ASSERT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Global);

    Xdotool({"key", "c"});
    ASSERT_TRUE(WaitForKeys(w, 2));
    DeliverQueued();
    EXPECT_EQ(w.Untimed(), (std::vector<KeyMessage>{{0x43, kDown}, {0x43, kUp}}));
    EXPECT_TRUE(other.HasFocus());
    EXPECT_EQ(ownKeys.count, 0) << "the keys went to the other program's window";
}

// Waits without running the event loop, so that what a hook posts meanwhile
// stays queued.
template <typename Condition>
bool WaitWithoutDelivering(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(GlobalCapture, NothingArrivesAfterStopEvenWithKeysInFlight) {
    // A second reader of the same keys tells when they have reached the X
    // clients, independently of the hook under test.
    std::string why;
    auto witness = XRawKeyReader::Open(nullptr, &why);
    ASSERT_NE(witness, nullptr) << why;
    std::atomic<int> seen{0};
    witness->Start([&seen](std::uint8_t, bool, std::uint32_t) { ++seen; });

    HookWindow w;
    CKeyboardHook hook;
    hook.StartHook(&w);
    ASSERT_EQ(hook.CurrentMode(), CKeyboardHook::Mode::Global);
    Xdotool({"key", "a"});
    ASSERT_TRUE(WaitForKeys(w, 2)) << "the hook runs";

    QProcess typing;
    typing.start("xdotool", {"type", "--delay", "4", QString(40, 'd')});
    // Keys captured and posted, not yet delivered, when the hook stops; and
    // more typed after.
    ASSERT_TRUE(WaitWithoutDelivering([&] { return seen.load() >= 2 + 10; }));
    hook.StopHook();
    ASSERT_TRUE(typing.waitForFinished(kDeadlineMs));
    ASSERT_TRUE(WaitWithoutDelivering([&] { return seen.load() >= 2 + 80; }));
    EXPECT_EQ(seen.load(), 2 + 80) << "A, then 40 taps of D";

    DeliverQueued();
    EXPECT_EQ(w.Untimed(), (std::vector<KeyMessage>{{0x41, kDown}, {0x41, kUp}}));
    witness->Stop();
}

TEST_F(GlobalCapture, InWindowCaptureReadsTheRealKeysOfItsOwnWindow) {
    HookWindow w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kDeadlineMs));
    CKeyboardHook hook;
    hook.StartHook(&w, CKeyboardHook::Mode::InWindow);

    Xdotool({"key", "a", "62"});  // 62: right Shift
    ASSERT_TRUE(WaitForKeys(w, 4));
    DeliverQueued();
    EXPECT_EQ(w.Untimed(),
              (std::vector<KeyMessage>{{0x41, kDown}, {0x41, kUp}, {0xA1, kDown}, {0xA1, kUp}}));
}

}  // namespace
}  // namespace vantor
