// The main window on the virtual mouse: its controls, the panels, the write
// cycle and the performance page, driven by real mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <optional>

#include "device/protocol_constants.h"
#include "dialogs/attention_dlg.h"
#include "dialogs/progress_bar_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/testing/window_harness.h"
#include "model/profile_file.h"
#include "model/text_settings.h"
#include "platform/desktop_notification.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"
#include "platform/test_notification_bus.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/level_slider.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::HarnessOptions;
using test::WindowHarness;

// Drives the real main window through a WindowHarness connected to a simulated mouse, checking the
// control layout, the panel rules, the delayed write cycle, saving, window placement, hiding and
// the desktop-notification fallback. Most tests call Start, then click controls by id through the
// harness. They pump the event loop until a condition holds and read back the profile, the frames
// the simulated mouse received and the window's timers. Tests that need the window before the
// mouse answers build the harness themselves. ModalAnswers is cleared before each test so a queued
// dialog answer cannot carry over.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

// Where a window stood when it was first shown.
class FirstShownAt : public QObject {
public:
    // Must be constructed before the widget's first show, or the Show event has already passed and
    // `at` stays empty.
    explicit FirstShownAt(QWidget* w) { w->installEventFilter(this); }
    // Empty until the first Show event; later Show events leave it unchanged, so it keeps only the
    // first position.
    std::optional<QPoint> at;

protected:
    // Returning false lets the Show event go on to the widget, so watching it changes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !at)
            at = static_cast<QWidget*>(watched)->pos();
        return false;
    }
};

// Holds at most one harness in `h`; window(), Ctl() and LayoutRect() dereference it, so they need
// Start or an explicit harness first.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ModalAnswers::clear(); }

    // The window up, the mouse answered and the start-up write done.
    WindowHarness& Start(HarnessOptions options = {}) {
        // The checks are EXPECT, not ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void, and Start returns a reference. The first wait is for the mouse
        // to come online; the second is for the apply timer to go away, which marks the start-up
        // write as sent.
        h = std::make_unique<WindowHarness>(kAppFolder, options);
        h->Open();
        EXPECT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        EXPECT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
        return *h;
    }
    CVantorDlg& window() { return h->window(); }
    CControlBase* Ctl(int id) { return window().GetControl(id); }
    Rect Layout(int l, int t, int r, int b) const { return {l, t, r, b}; }
    // A control's rectangle in layout units.
    Rect LayoutRect(int id) {
        const Rect r = Ctl(id)->GetRect();
        // Integer division by the window's scale. At scale 2, a right edge of 2214 pixels gives
        // 1107 layout units.
        const int s = window().scale();
        return {r.left / s, r.top / s, r.right / s, r.bottom / s};
    }
    // sendEvent delivers synchronously, so the press and the release are both handled before Key
    // returns, without an event loop turn.
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&window(), &release);
    }

    // Queues the answer for the next CFirmwareResetDlg, found by class name, so the reset dialog
    // returns without user input.
    static void AnswerFactoryReset(int answer) {
        ModalAnswers::setNextAnswer(QStringLiteral("CFirmwareResetDlg"), answer);
    }

    // Null until Start or a test creates it; reset per test by the fixture's construction.
    std::unique_ptr<WindowHarness> h;
};

TEST_F(MainWindowTest, EveryControlOfTheInventoryWithItsClassAndPlace) {
    Start();
    struct Row {
        int id;
        Rect rect;
        bool visible;
    };
    // Each row gives a control id, its rectangle in layout units and whether it is visible right
    // after Start.
    const Row rows[] = {
        {3400, {457, 171, 672, 569}, true}, {CBattery::kId, {80, 433, 110, 494}, true},
        {3405, {115, 480, 155, 498}, true}, {3500, {81, 550, 221, 634}, true},
        {3407, {36, 640, 266, 658}, true},  {3501, {50, 662, 65, 677}, true},
        {2001, {1092, 12, 1107, 27}, true}, {2002, {1072, 12, 1087, 27}, true},
        {2013, {82, 81, 244, 102}, true},   {2019, {82, 255, 244, 276}, true},
        {2020, {82, 284, 244, 305}, false}, {2021, {82, 314, 244, 335}, false},
        {3100, {42, 400, 204, 421}, false}, {2047, {1040, 700, 1109, 720}, false},
        {3001, {846, 37, 1108, 62}, true},  {3002, {846, 263, 1108, 288}, true},
    };
    for (const Row& row : rows) {
        // ASSERT stops this test before LayoutRect and IsVisible dereference a missing control.
        ASSERT_NE(Ctl(row.id), nullptr) << row.id;
        EXPECT_EQ(LayoutRect(row.id), row.rect) << row.id;
        EXPECT_EQ(Ctl(row.id)->IsVisible(), row.visible) << row.id;
    }
    EXPECT_NE(window().Control<CStaticImage>(3400), nullptr);
    EXPECT_NE(window().Control<CPowerManageButton>(3500), nullptr);
    EXPECT_NE(window().Control<CLinkButton>(3503), nullptr);
    EXPECT_EQ(window().Control<CStaticText>(3021)->Caption(), QStringLiteral(":1.1.6"));
    EXPECT_EQ(window().Control<CStaticText>(3405)->Caption(), QStringLiteral("100%"));
    // All nine ids from 2013 to 2021 are function boxes, including 2020 and 2021, which the table
    // above shows as hidden.
    for (int id = 2013; id <= 2021; ++id) {
        auto* box = window().Control<CComboButton>(id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->MessageNumber(), msg::kFunctionBox);
    }
    EXPECT_EQ(window().Control<CComboButton>(3120)->MessageNumber(), msg::kEffectBox);
    EXPECT_EQ(window().Control<CComboButton>(3110)->MessageNumber(), msg::kPollingBox);
    EXPECT_EQ(window().Control<CComboButton>(3100)->MessageNumber(), msg::kProfileBox);

    // Created hidden and never shown.
    for (int id : {2049, 2050, 2051, 2052, 2053, 2071, 2068, 2069, 2070, 3009, 3012,
                   3503, 3110, 3266, 3267, 3276, 3277, 3296, 3297, 3306, 3307})
        EXPECT_FALSE(Ctl(id)->IsVisible()) << id;
    // The eight vertical sliders 3280 to 3287 exist but stay hidden.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(window().Control<CVerticalSliderControl>(3280 + i)->IsVisible());
    // In the pointer panel, only the system mouse settings control is visible; every other control
    // in that panel is hidden.
    for (CControlBase* c : window().PanelControls(Panel::Pointer))
        EXPECT_EQ(c->IsVisible(), c->id() == id::kSystemMouseSettings) << c->id();
    // The known sensor offers no lift-off setting.
    EXPECT_FALSE(Ctl(3011)->IsVisible());

    // The six levels the window shows, each with its five controls.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(window().Control<CCheckButton>(3260 + i), nullptr);
        EXPECT_NE(window().Control<CColorSelectButton>(3270 + i), nullptr);
        EXPECT_NE(window().Control<CDPIValueShowControl>(3300 + i), nullptr);
        EXPECT_NE(window().Control<CDPIRadioButton>(3290 + i), nullptr);
        EXPECT_TRUE(Ctl(3300 + i)->IsDisplayed());
    }
}

TEST_F(MainWindowTest, PanelHeadersOpenAndCloseAsTheTableSays) {
    Start();
    // After Start, the DPI and lighting panels are the ones open.
    EXPECT_EQ(window().OpenPanels(), (PanelSet{Panel::Dpi, Panel::Lighting}));
    EXPECT_TRUE(Ctl(id::kEffect)->IsDisplayed());

    // Polling with DPI open closes lighting.
    h->Click(id::kHeaderPolling);
    EXPECT_EQ(window().OpenPanels(), (PanelSet{Panel::Dpi, Panel::Polling}));
    EXPECT_FALSE(Ctl(id::kEffect)->IsDisplayed());
    EXPECT_TRUE(Ctl(id::kFirstRate)->IsDisplayed());
    EXPECT_TRUE(window().Control<CCheckButton>(id::kHeaderPolling)->checked);
    EXPECT_FALSE(window().Control<CCheckButton>(id::kHeaderLighting)->checked);

    // Lighting with DPI open: exactly DPI and lighting.
    h->Click(id::kHeaderLighting);
    EXPECT_EQ(window().OpenPanels(), (PanelSet{Panel::Dpi, Panel::Lighting}));

    // Closing a header closes only its own panel.
    h->Click(id::kHeaderDpi);
    EXPECT_EQ(window().OpenPanels(), (PanelSet{Panel::Lighting}));
    EXPECT_FALSE(Ctl(id::kLevelEnable)->IsDisplayed());
    // The lighting header moved up into the DPI panel's place, its controls with it.
    EXPECT_EQ(LayoutRect(id::kHeaderLighting).top, 67);
    // The effect control keeps a fixed 37-unit offset below its header, so it moved by the same
    // amount as the header.
    EXPECT_EQ(LayoutRect(id::kEffect).top - LayoutRect(id::kHeaderLighting).top, 37);
}

TEST_F(MainWindowTest, RightColumnWithoutTheLiftOffHeader) {
    Start();
    // DPI and lighting open: polling under the lighting panel, the pointer
    // header in the lift-off header's place.
    EXPECT_EQ(LayoutRect(id::kHeaderPolling).top, 473);
    // 127 + 196 + 180 = 503, the same top the lift-off header takes in the next test, so the
    // pointer header fills that place.
    EXPECT_EQ(LayoutRect(id::kHeaderPointer).top, 127 + 196 + 180);
    // The system mouse settings control sits 53 units below the pointer header.
    EXPECT_EQ(LayoutRect(id::kSystemMouseSettings).top - LayoutRect(id::kHeaderPointer).top, 53);
}

TEST_F(MainWindowTest, RightColumnWithTheLiftOffHeader) {
    HarnessOptions options;
    options.liftOffAvailable = true;
    Start(options);
    EXPECT_TRUE(Ctl(id::kHeaderLiftOff)->IsDisplayed());
    // With lift-off available, the lift-off header takes 503 and the pointer header is pushed down
    // 30 units, to 533.
    EXPECT_EQ(LayoutRect(id::kHeaderLiftOff).top, 503);
    EXPECT_EQ(LayoutRect(id::kHeaderPointer).top, 533);

    h->Click(id::kHeaderLiftOff);  // with DPI open: only DPI stays
    EXPECT_EQ(window().OpenPanels(), (PanelSet{Panel::Dpi, Panel::LiftOff}));
    // The lighting panel closed, so the lift-off header moves up from 503 to 323.
    EXPECT_EQ(LayoutRect(id::kHeaderLiftOff).top, 323);
    // 157 + 196 + 85 = 438 for the pointer header, below the open lift-off panel.
    EXPECT_EQ(LayoutRect(id::kHeaderPointer).top, 157 + 196 + 85);
    EXPECT_TRUE(Ctl(id::kLiftOffNear)->IsDisplayed());
    // The "near" choice sits 60 units below its header.
    EXPECT_EQ(LayoutRect(id::kLiftOffNear).top - LayoutRect(id::kHeaderLiftOff).top, 60);
}

TEST_F(MainWindowTest, ScaleTwoDoublesEveryRectangle) {
    // Two harnesses live side by side in this test instead of the fixture's `h`, one at the
    // default scale and one at scale 2.
    WindowHarness one(kAppFolder, {});
    HarnessOptions twice;
    twice.scale = 2;
    WindowHarness two(kAppFolder, twice);
    one.Open();
    two.Open();
    EXPECT_EQ(two.window().width(), 2 * one.window().width());
    // The unscaled window is 740 units high, so it is 1480 at scale 2.
    EXPECT_EQ(two.window().height(), 2 * 740);
    const auto& a = one.window().ControlList(0);
    const auto& b = two.window().ControlList(0);
    // Both windows must create their controls in the same order and number, so index i names the
    // same control in both lists; the size check keeps the loop in range.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Rect r = a[i]->GetRect();
        EXPECT_EQ(b[i]->GetRect(), (Rect{2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom}))
            << "control " << a[i]->id();
    }
    // Fonts too (the cell height is doubled; the pixel size rounds).
    EXPECT_EQ(two.ui().font.height, 2 * one.ui().font.height);
    EXPECT_NEAR(two.window().Control<CStaticText>(3405)->Font().pixelSize(),
                2 * one.window().Control<CStaticText>(3405)->Font().pixelSize(), 1);
}

// Windows are placed before they are mapped: the main window centred on
// the whole screen, a dialog on the screen's available area.
TEST_F(MainWindowTest, WindowsArePlacedBeforeTheyAreFirstShown) {
    // Built with default options and without Start, so the observer can be installed before Open
    // shows the window.
    h = std::make_unique<WindowHarness>(kAppFolder);
    FirstShownAt mainShown(&window());
    h->Open();
    ASSERT_TRUE(mainShown.at.has_value());
    const QRect full = window().screen()->geometry();
    // The window is centred on the full screen geometry, clamped to the screen's top-left corner
    // when the window is larger. For example, a 1920-wide screen and a 1120-wide window give left
    // + 400.
    EXPECT_EQ(*mainShown.at,
              QPoint(full.left() + std::max(0, (full.width() - window().width()) / 2),
                     full.top() + std::max(0, (full.height() - window().height()) / 2)));

    // A standalone attention dialog with no parent, checked the same way against the screen's
    // available area.
    CAttentionDlg notice(h->ui(), h->language(), QString(), QStringLiteral("Placed"), nullptr);
    FirstShownAt noticeShown(&notice);
    notice.Create();
    ASSERT_TRUE(noticeShown.at.has_value());
    const QRect area = notice.screen()->availableGeometry();
    EXPECT_EQ(*noticeShown.at, area.center() - QPoint(notice.width() / 2, notice.height() / 2));
    // The origin would mean the dialog was shown before it was placed.
    EXPECT_NE(*noticeShown.at, QPoint(0, 0));
}

TEST_F(MainWindowTest, ChoosingTwoHundredFiftyHertzSendsOnePollingFrameAndStoresIt) {
    Start();
    h->Click(id::kHeaderPolling);
    const int before = h->FramesWritten(proto::kCmdPollingRate);
    // kFirstRate + 1 is the second rate choice, stored as the name "250HZ" and index 1.
    h->Click(id::kFirstRate + 1);
    // The change is only marked pending here; the frame goes out when the apply timer fires.
    EXPECT_TRUE(window().Pending().settings);
    EXPECT_EQ(h->profile().pollingRateName, u"250HZ");
    EXPECT_EQ(h->profile().pollingRateValue[0], 1);
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
    h->Settle();
    // Exactly one polling frame, counted from just before the click.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate) - before, 1);
    // 250 Hz is a 4 ms interval, since 1000 / 250 = 4.
    EXPECT_EQ(h->mouse().settings().pollingIntervalMs, 4);
    // The simulated mouse counts frames that break its protocol rules; zero means the write
    // sequence was accepted.
    EXPECT_EQ(h->mouse().totalViolations(), 0);
    // Only the 250 Hz label is shown.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Ctl(id::kFirstRateLabel + i)->IsVisible(), i == 1);

    // The ten-second save is pending; ending the program does it at once.
    EXPECT_TRUE(window().SavePending());
    // EndProgram carries out the pending save at once instead of waiting ten seconds; DrainSaves
    // waits for it, and the slot file for the current profile index is then parsed back.
    window().EndProgram();
    h->DrainSaves();
    ProfileSettings saved;
    ASSERT_TRUE(
        parseProfileFile(h->model().config.slotPath(h->model().store.currentIndex()), saved));
    EXPECT_EQ(saved.pollingRateName, u"250HZ");
    EXPECT_EQ(saved.pollingRateValue[0], 1);
}

TEST_F(MainWindowTest, ThreeQuickChangesMakeOneWrite) {
    Start();
    h->Click(id::kHeaderPolling);
    const int before = h->FramesWritten(proto::kCmdPollingRate);
    // No event loop runs between the clicks, so timer 30 cannot fire.
    h->Click(id::kFirstRate);
    h->Click(id::kFirstRate + 3);
    h->Click(id::kFirstRate + 1);
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
    h->Settle();
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate) - before, 1);
    EXPECT_EQ(h->mouse().settings().pollingIntervalMs, 4);
}

TEST_F(MainWindowTest, TheMousesOwnChangeIsShownAndNotWrittenBack) {
    Start();
    const int before = h->FramesWritten();
    // The mouse's own button changes its rate; the test waits until the profile shows index 3.
    ASSERT_TRUE(h->mouse().pressPollingButton());  // 500 Hz -> 1000 Hz
    ASSERT_TRUE(h->PumpUntil([&] { return h->profile().pollingRateValue[0] == 3; }));
    EXPECT_TRUE(RadioSelected(window().ui().radioState, id::kFirstRate + 3));
    EXPECT_TRUE(Ctl(id::kFirstRateLabel + 3)->IsVisible());
    EXPECT_FALSE(Ctl(id::kFirstRateLabel + 2)->IsVisible());
    // A later change elsewhere does not send the rate back.
    h->Click(id::kMovingLight);
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
    h->Settle();
    // The polling count here is the total since the harness opened, not a difference, so no
    // polling frame was sent at any point.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate), 0);
    // Toggling the moving light sends one power frame, which shows that an apply did run.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPower), 1);
    EXPECT_GT(h->FramesWritten(), before);
}

TEST_F(MainWindowTest, TheMousesDpiButtonShowsTheDisplayUntilItsTicksRunOut) {
    Start();
    const int level = h->profile().dpi.currentLevel;
    ASSERT_TRUE(h->mouse().pressDpiButton());
    // The mouse's DPI button changes the current level on its own, and the window reacts by
    // creating the display.
    ASSERT_TRUE(h->PumpUntil([&] { return window().Display() != nullptr; }));
    EXPECT_NE(h->profile().dpi.currentLevel, level);
    EXPECT_EQ(window().CurrentLevel(), h->profile().dpi.currentLevel);
    EXPECT_EQ(window().Display()->Texts(), displayTextsFor(h->profile(), window().Context().steps));
    EXPECT_TRUE(window().HasTimer(timer::kDisplay));
    // The loop runs kDisplayTicks + 1 times because of `<=`. It calls the monitor's timer handler
    // directly, so the countdown does not depend on real time.
    for (int tick = 0; tick <= ConnectionMonitor::kDisplayTicks; ++tick)
        window().Monitor().onTimer(timer::kDisplay);
    EXPECT_EQ(window().Display(), nullptr);
    EXPECT_FALSE(window().HasTimer(timer::kDisplay));
}

TEST_F(MainWindowTest, ADisplayTheNotificationServerRefusesShowsAsTheWindowAndTheTraceSaysSo) {
    // A private D-Bus bus with a notification server set to refuse every call with the given error
    // name; the test is skipped without a dbus-daemon.
    test::PrivateBus bus;
    if (!bus.Running())
        GTEST_SKIP() << "dbus-daemon is needed (scripts/install-deps.sh installs it)";
    QDBusConnection serverSide = bus.Connect(QStringLiteral("notification-server"));
    test::NotificationServer server;
    server.refusal = QStringLiteral("org.example.Notifications.Error.Busy");
    ASSERT_TRUE(server.Serve(serverSide));
    Start();
    // Where windows cannot be placed the display is a notification first.
    auto owned = std::make_unique<DesktopNotification>(bus.Connect(QStringLiteral("program")));
    DesktopNotification* notification = owned.get();
    window().UseDesktopNotification(std::move(owned));
    // Waits until the notification object sees the server on the bus; otherwise the display would
    // not try a notification first.
    ASSERT_TRUE(h->PumpUntil([&] { return notification->ServerAvailable(); }));

    ASSERT_TRUE(h->mouse().pressDpiButton());
    ASSERT_TRUE(h->PumpUntil([&] { return window().Display() != nullptr; }))
        << "the refused display shows as the window";
    // One Notify call reached the server; after its refusal, the display was shown as the window.
    ASSERT_EQ(server.calls.size(), std::size_t{1});
    EXPECT_EQ(server.calls[0].method, QStringLiteral("Notify"));
    EXPECT_TRUE(window().Display()->isVisible());
    EXPECT_EQ(window().Display()->Texts(), displayTextsFor(h->profile(), window().Context().steps));
    // The refusal is recorded once in the trace, with the server's error name.
    ASSERT_EQ(h->TraceNotes().size(), std::size_t{1});
    EXPECT_NE(h->TraceNotes()[0].find("org.example.Notifications.Error.Busy"), std::string::npos)
        << h->TraceNotes()[0];

    // The countdown ends it; the next change is the window at once, and
    // nothing more is asked or said.
    for (int tick = 0; tick <= ConnectionMonitor::kDisplayTicks; ++tick)
        window().Monitor().onTimer(timer::kDisplay);
    ASSERT_EQ(window().Display(), nullptr);
    ASSERT_TRUE(h->mouse().pressDpiButton());
    ASSERT_TRUE(h->PumpUntil([&] { return window().Display() != nullptr; }));
    EXPECT_EQ(window().Display()->Texts(), displayTextsFor(h->profile(), window().Context().steps));
    // After the refusal, the second display goes straight to the window: no new Notify call and no
    // new trace note.
    EXPECT_EQ(server.calls.size(), std::size_t{1});
    EXPECT_EQ(h->TraceNotes().size(), std::size_t{1});
}

TEST_F(MainWindowTest, LiftOffSleepTimeAndMovingLight) {
    HarnessOptions options;
    options.liftOffAvailable = true;
    Start(options);
    h->Click(id::kHeaderLiftOff);
    // Near stores 1 and far stores 2 for the lift detection height; the last click returns it to
    // near, which is why the mouse ends with liftOff 1.
    h->Click(id::kLiftOffNear);
    EXPECT_EQ(textInt(h->profile(), TextSetting::LiftDetectionHeight), 1);
    h->Click(id::kLiftOffFar);
    EXPECT_EQ(textInt(h->profile(), TextSetting::LiftDetectionHeight), 2);
    h->Click(id::kLiftOffNear);

    auto* dial = window().Control<CPowerManageButton>(id::kSleepDial);
    const CPowerManageButton::Triangle& wedge = dial->Region(9);  // the last wedge
    // The centroid of a triangle always lies inside it, so this click hits the wedge whatever its
    // shape.
    const QPoint inside = (wedge.a + wedge.b + wedge.c) / 3;
    test::Click(&window(), inside);
    const int minutes = dial->selectedMinutes;
    EXPECT_EQ(textInt(h->profile(), TextSetting::PowerDownTime), minutes);

    // The moving-light value is read before the toggle, so the expected stored value is the
    // opposite: 0 if it was on, 1 if it was off.
    const bool moving = window().Control<CCheckButton>(id::kMovingLight)->checked;
    h->Click(id::kMovingLight);
    EXPECT_EQ(textInt(h->profile(), TextSetting::MoveLightingOnOffMode), moving ? 0 : 1);

    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
    h->Settle();
    const sim::MouseSettings mouse = h->mouse().settings();
    EXPECT_EQ(mouse.liftOff, 1);
    EXPECT_EQ(mouse.sleepTime, minutes);
    EXPECT_EQ(mouse.moveLighting, moving ? 0 : 1);
    // All three changes are made before one apply, and only one power frame is counted for them.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPower), 1);
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

TEST_F(MainWindowTest, CollectKeepsTheDesktopValuesAndEvensTheDebounce) {
    HarnessOptions options;
    Start(options);
    ProfileSettings& p = h->profile();
    // These values are set in the profile, pushed into the controls by Refresh and read back by
    // Collect.
    setTextInt(p, TextSetting::PointerSpeed, 14);
    setTextInt(p, TextSetting::DoubleClickSpeed, 3);
    setTextInt(p, TextSetting::ScrollWheelSpeed, 7);
    setTextInt(p, TextSetting::AccelerationEnable, 0);
    setTextInt(p, TextSetting::ScrollWheelPageEnable, 1);
    setTextInt(p, TextSetting::KeyDebounce, 13);
    setTextInt(p, TextSetting::XDpi, 4);
    window().Refresh();
    window().Collect();
    EXPECT_EQ(textInt(p, TextSetting::PointerSpeed), 14);
    EXPECT_EQ(textInt(p, TextSetting::DoubleClickSpeed), 3);
    EXPECT_EQ(textInt(p, TextSetting::ScrollWheelSpeed), 7);
    // Tilt speed was never set, yet it comes back equal to the scroll wheel speed, 7.
    EXPECT_EQ(textInt(p, TextSetting::TiltSpeed), 7);
    EXPECT_EQ(textInt(p, TextSetting::AccelerationEnable), 0);
    EXPECT_EQ(textInt(p, TextSetting::ScrollWheelPageEnable), 1);
    EXPECT_EQ(textInt(p, TextSetting::XDpi), 4);
    // A debounce of 13 comes back as the even value 12, and the caption shows the same value.
    EXPECT_EQ(textInt(p, TextSetting::KeyDebounce), 12);
    EXPECT_EQ(window().Control<CStaticText>(id::kDebounceText)->Caption(), QStringLiteral("12ms"));
}

TEST_F(MainWindowTest, NothingIsWrittenUntilTheWindowMayTalkToTheMouse) {
    HarnessOptions options;
    // The harness is made without Start: a password is needed and the mouse is offline, so the
    // window may not talk to the mouse.
    options.needPassword = true;
    options.status.online = false;
    h = std::make_unique<WindowHarness>(kAppFolder, options);
    h->Open();
    h->Settle();
    EXPECT_FALSE(window().Monitor().showPermitted());
    const int before = h->FramesWritten(proto::kCmdPollingRate);
    // The write is both scheduled and run directly with Apply, and neither sends a polling frame.
    window().ScheduleWrite(PendingWrites{.settings = true});
    setTextInt(h->profile(), TextSetting::PowerDownTime, 9);
    h->profile().pollingRateValue = {0, 0, 0};
    window().Apply();
    h->Settle();
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate), before);
    EXPECT_TRUE(window().Pending().settings);  // kept for the first write allowed
    // Timer 40 keeps the window hidden meanwhile, and rests while it is.
    EXPECT_TRUE(h->PumpUntil([&] { return !window().isVisible(); }));
    EXPECT_TRUE(h->PumpUntil([&] { return !window().HasTimer(kHideTimer); }));
    // Showing the window by hand restarts the hide timer, which hides it again.
    window().show();
    EXPECT_TRUE(window().HasTimer(kHideTimer));
    EXPECT_TRUE(h->PumpUntil([&] { return !window().isVisible(); }));
}

// Without a notification area nothing could bring a hidden window back:
// the window that would hide (started with --minimized or NeedPassword while
// the mouse does not answer, or closed) is minimised instead.
TEST_F(MainWindowTest, WithoutANotificationAreaTheWindowIsMinimisedNeverHidden) {
    HarnessOptions options;
    options.startHidden = true;
    // Start hidden, no notification area and an offline mouse.
    options.notificationArea = false;
    options.status.online = false;
    h = std::make_unique<WindowHarness>(kAppFolder, options);
    h->Open();
    h->Settle();
    EXPECT_FALSE(window().Monitor().showPermitted());
    // When the hide timer has run, the window is visible but minimised rather than hidden.
    EXPECT_TRUE(h->PumpUntil([&] { return !window().HasTimer(kHideTimer); }));
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isMinimized());

    window().ShowWindowNormally();
    EXPECT_FALSE(window().isMinimized());
    // The close button also minimises instead of hiding.
    h->Click(id::kClose);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isMinimized());
}

TEST_F(MainWindowTest, StartedHiddenItComesUpWhenTheMouseAnswers) {
    HarnessOptions options;
    options.startHidden = true;
    // Starts hidden with an online mouse, so showing is not yet permitted when Open returns.
    h = std::make_unique<WindowHarness>(kAppFolder, options);
    h->Open();
    EXPECT_FALSE(window().Monitor().showPermitted());
    // The start-up query's reply says the mouse is online.
    ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().showPermitted(); }));
    // The window was brought up by the monitor itself, not minimised.
    EXPECT_TRUE(window().Monitor().autoShown());
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isMinimized());
}

TEST_F(MainWindowTest, AMouseThatMayNotBeOpenedIsToldWithTheUdevRule) {
    HarnessOptions options;
    options.accessDenied = true;
    h = std::make_unique<WindowHarness>(kAppFolder, options);
    h->Open();
    // The notice names the udev rule file; the mouse is then not treated as online.
    EXPECT_TRUE(CAttentionDlg::LastMessage().contains(QStringLiteral("70-vantor.rules")))
        << CAttentionDlg::LastMessage().toStdString();
    EXPECT_FALSE(window().Monitor().mouseOnline());
}

TEST_F(MainWindowTest, EnterAndEscapeAreSwallowedAndTheHiddenWordOpensTheSupportNotice) {
    Start();
    // Neither key closes or hides the window.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Return);
    EXPECT_TRUE(window().isVisible());
    // The hidden word is typed twice, one character at a time, each char passed as the key code.
    const std::string word(HiddenKeySequence::kWord);
    for (int round = 0; round < 2; ++round)
        for (char c : word)
            Key(c);
    // The expected message is entry 341 of the loaded language.
    EXPECT_EQ(CAttentionDlg::LastMessage(), QString::fromStdU16String(h->language()[341]));
}

TEST_F(MainWindowTest, CloseHidesAndFactoryResetAsksFirst) {
    Start();
    // The close button hides the window; ShowWindowNormally brings it back for the rest of the
    // test.
    h->Click(id::kClose);
    EXPECT_FALSE(window().isVisible());
    window().ShowWindowNormally();

    setTextValue(h->profile(), TextSetting::ProfileName, u"Mine");
    // The polling rate is set to index 0 so the reset's effect on it can be seen.
    h->profile().pollingRateValue = {0, 0, 0};
    const int resets = h->FramesWritten(proto::kCmdFactoryReset);
    // Cancel: no reset frame and the profile unchanged.
    AnswerFactoryReset(kIdCancel);
    h->Click(id::kFactoryReset);
    h->Settle();
    EXPECT_EQ(h->FramesWritten(proto::kCmdFactoryReset), resets);
    EXPECT_EQ(h->profile().pollingRateValue[0], 0);

    // OK: one reset frame, the polling index becomes 2, and the profile name stays "Mine".
    AnswerFactoryReset(kIdOk);
    h->Click(id::kFactoryReset);
    h->Settle();
    EXPECT_EQ(h->FramesWritten(proto::kCmdFactoryReset), resets + 1);
    EXPECT_EQ(h->profile().pollingRateValue[0], 2);
    EXPECT_EQ(textValue(h->profile(), TextSetting::ProfileName), u"Mine");
}

// The close button keeps the program in the tray; the window manager's
// close (Alt+F4) ends it, with the pending write and save done.
TEST_F(MainWindowTest, TheWindowManagersCloseEndsTheProgram) {
    Start();
    h->Click(id::kClose);
    EXPECT_FALSE(window().isVisible());
    // Hiding through the close button does not start the program's end.
    EXPECT_FALSE(window().Ending());
    window().ShowWindowNormally();

    h->Click(id::kHeaderPolling);
    // The apply timer is still running, so the 125 Hz write has not gone out yet.
    h->Click(id::kFirstRate);  // 125 Hz, waiting for its write
    ASSERT_TRUE(window().HasTimer(timer::kApply));
    const int polling = h->FramesWritten(proto::kCmdPollingRate);
    // QWidget::close is the path the window manager's close takes.
    window().close();
    EXPECT_TRUE(window().Ending());
    EXPECT_FALSE(window().isVisible());
    // The save is done at once as part of ending, so nothing is left pending.
    EXPECT_FALSE(window().SavePending());
    h->Settle();
    // The waiting 125 Hz write is sent once, and the saved slot holds index 0.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate), polling + 1);
    h->DrainSaves();
    ProfileSettings saved;
    ASSERT_TRUE(
        parseProfileFile(h->model().config.slotPath(h->model().store.currentIndex()), saved));
    EXPECT_EQ(saved.pollingRateValue[0], 0);
}

// A long write with the mouse's real frame gaps: the progress bar stays up
// until the last frame has gone out, and the window takes no input while it
// is up.
TEST_F(MainWindowTest, TheProgressBarStaysUntilTheWriteHasEndedAndHoldsTheWindow) {
    HarnessOptions options;
    // realTime makes the simulated mouse keep its real frame gaps, so the write lasts long enough
    // for the bar to appear.
    options.realTime = true;
    Start(options);
    // Returns the first visible progress bar among the top-level widgets, or null when none is
    // visible.
    auto progressBar = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bar = dynamic_cast<CProgressBarDlg*>(w); bar != nullptr && bar->isVisible())
                return bar;
        return static_cast<CProgressBarDlg*>(nullptr);
    };
    // Waits out any bar left from the start-up write before starting a new one.
    ASSERT_TRUE(h->PumpUntil([&] { return progressBar() == nullptr; }));
    // Every button's frame (or its gap) and a changed settings group: longer
    // than the bar's half-second animation.
    ProfileSettings& p = h->profile();
    p.pollingRateValue = {0, 0, 0};
    // Raising the first level's code by one and changing the second level's colour makes the
    // settings group differ from what the mouse holds.
    p.dpi.levelCodes[0] = static_cast<std::uint16_t>(p.dpi.levelCodes[0] + 1);
    p.dpi.levelColors[1] = makeColour(1, 2, 3);
    const int polling = h->FramesWritten(proto::kCmdPollingRate);
    window().ScheduleWrite(PendingWrites{.keys = true, .settings = true});
    ASSERT_TRUE(h->PumpUntil([&] { return progressBar() != nullptr; }));
    QPointer<CProgressBarDlg> bar = progressBar();
    // The bar is window-modal to the main window and is the active modal widget, so clicks on the
    // main window are blocked.
    EXPECT_EQ(bar->windowModality(), Qt::WindowModal);
    EXPECT_EQ(bar->parentWidget(), &window());
    EXPECT_EQ(QApplication::activeModalWidget(), bar.data()) << "the window takes no input";
    EXPECT_GT(window().Context().openWindows.count(), 0);
    bool closedEarly = false;
    // When the bar is gone, this records whether the writer still had frames queued. The QPointer
    // becomes null if the bar is deleted, so `bar` is not used after deletion.
    ASSERT_TRUE(h->PumpUntil(
        [&] {
            if (bar && bar->isVisible())
                return false;
            closedEarly = h->WriterPending() > 0;
            return true;
        },
        10000));
    EXPECT_FALSE(closedEarly) << "the bar closed before the last frame went out";
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate), polling + 1);
}

TEST_F(MainWindowTest, ASensorChangeGivesTheDpiControlsItsStepCount) {
    Start();
    sim::MouseStatus status;
    status.sensorCode = 0x27;
    // The simulated mouse will report a different sensor code at its next status poll.
    h->mouse().setStatus(status);
    // The window is already shown and online, so this message only brings it to the front.
    window().SendMessage(msg::kShowYourself);  // shown and online: it only comes to the front
    window().Monitor().resetPollCounter();
    h->Settle();
    // The next status poll reports the new sensor.
    for (int i = 0; i <= 20; ++i)
        window().Monitor().onTimer(timer::kWatchdog);
    ASSERT_TRUE(h->PumpUntil([&] { return h->model().sensor != kDefaultSensor; }));
    auto* value = window().Control<CDPIValueShowControl>(id::kLevelValue);
    // The level value control takes its step count from the context's steps for the new sensor,
    // and the lift-off header is hidden.
    EXPECT_EQ(value->Count(), window().Context().steps.count);
    EXPECT_FALSE(Ctl(id::kHeaderLiftOff)->IsVisible());
}

}  // namespace
}  // namespace vantor
