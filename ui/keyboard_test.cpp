// The keyboard in the toolkit: the focus order, Tab and Shift+Tab, keys
// that act like the pointer (the same notifications), Enter and Escape in a
// dialog, the focus mark, and the keys of a popup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/focus_mark.h"
#include "ui/image_button.h"
#include "ui/level_slider.h"
#include "ui/list_views.h"
#include "ui/radio_button.h"
#include "ui/reading_order.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"
#include "ui/test_dialog.h"
#include "ui/vscroll_bar.h"

namespace vantor {
namespace {

using namespace vantor::test;

// Integer midpoint of the control's rectangle, used as the point to click it; for Rect{10, 60, 30,
// 80} it is (20, 70).
QPoint Centre(const CControlBase* c) {
    const Rect r = c->GetRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Reduces a list of controls to their ids, so a focus order can be compared with a plain vector.
std::vector<int> Ids(const std::vector<CControlBase*>& controls) {
    std::vector<int> ids;
    for (const CControlBase* c : controls)
        ids.push_back(c->id());
    return ids;
}

// One press and release of `key`, delivered straight to `w` by QTest.
void Tap(QWidget& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&w, key, mods);
}

TEST(ReadingOrder, ColumnsWholeLeftFirstThenBandsTopToBottomThenRows) {
    // A window of two columns: at the left a button over a tall list over
    // a button; at the right a title row with two small buttons, and two
    // buttons stacked below it.
    const std::vector<Rect> rects = {
        {300, 10, 320, 30},    // 0: right title, second
        {10, 10, 100, 30},     // 1: left, top
        {10, 40, 100, 240},    // 2: left, tall list
        {260, 12, 280, 28},    // 3: right title, first
        {200, 100, 320, 120},  // 4: right, lower
        {200, 60, 320, 80},    // 5: right, upper
        {10, 250, 100, 270},   // 6: left, bottom
    };
    // The left column is taken whole, top to bottom (1 at 10, 2 at 40, 6 at 250). Then the right
    // side goes band by band: the title row first, left to right (3 at x 260, then 0 at x 300),
    // then 5 at y 60 and 4 at y 100.
    EXPECT_EQ(ReadingOrder(rects), (std::vector<std::size_t>{1, 2, 6, 3, 0, 5, 4}));
    // Overlapping rectangles no free strip separates: rows by their centres.
    const std::vector<Rect> overlapping = {
        {0, 20, 60, 40}, {50, 0, 110, 30}, {0, 0, 30, 25}, {20, 35, 200, 60}};
    // The centres fall at y 12.5, 15, 30 and 47.5 for rectangles 2, 1, 0 and 3, which gives 2, 1,
    // 0, 3.
    EXPECT_EQ(ReadingOrder(overlapping), (std::vector<std::size_t>{2, 1, 0, 3}));
    // A box a little left of a button column belongs to that column when
    // the gap is narrower than a column's.
    const std::vector<Rect> boxBeside = {
        {20, 10, 120, 30},  // 0: button
        {20, 40, 120, 60},  // 1: button
        {0, 70, 15, 85},    // 2: check box, 5 left of the buttons
    };
    // With the default, the box comes first although it is the lowest rectangle. A second argument
    // of 16 puts it in with the two buttons, below them by its top of 70.
    EXPECT_EQ(ReadingOrder(boxBeside), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(ReadingOrder(boxBeside, 16), (std::vector<std::size_t>{0, 1, 2}));
    // An empty list gives an empty order rather than failing.
    EXPECT_TRUE(ReadingOrder({}).empty());
}

// A dialog with three focus stops among seven controls. The pointers are filled in by `create`
// when the dialog opens.
struct KeyboardTest : ::testing::Test {
    UiState ui;
    TestDlg dlg{ui, 400, 300};
    CImageButton* first = nullptr;
    CCheckButton* box = nullptr;
    CImageButton* hidden = nullptr;
    CImageButton* disabled = nullptr;
    CImageButton* last = nullptr;

    // `create` only stores the builder; the controls exist once Open has run it.
    void SetUp() override {
        dlg.create = [this](TestDlg& d) {
            // Added out of reading order on purpose.
            last =
                d.AddControl(std::make_unique<CImageButton>(&d, 105, Rect{10, 200, 90, 230}, "L"));
            box = d.AddControl(std::make_unique<CCheckButton>(&d, 102, Rect{10, 60, 30, 80}, "C"));
            first =
                d.AddControl(std::make_unique<CImageButton>(&d, 101, Rect{10, 10, 90, 30}, "F"));
            hidden = d.AddControl(
                std::make_unique<CImageButton>(&d, 103, Rect{10, 100, 90, 130}, "H", 0x1, false));
            disabled = d.AddControl(std::make_unique<CImageButton>(&d, 104, Rect{10, 150, 90, 180},
                                                                   "D", 0x1, true, true, true));
            d.AddControl(std::make_unique<CStaticText>(&d, 106, Rect{200, 100, 300, 120}, "T"));
            d.AddControl(std::make_unique<CVScrollBar>(&d, 107, Rect{380, 0, 400, 300}, ""));
        };
        // After this the member pointers are valid and no control has the focus.
        dlg.Open();
    }
};

// Expected order 101, 102, 105 is top to bottom by rectangle top (10, 60, 200), not the order of
// AddControl.
TEST_F(KeyboardTest, TheOrderHoldsEnabledShownActingControlsInReadingOrderAndTabWraps) {
    EXPECT_EQ(Ids(dlg.FocusOrder()), (std::vector<int>{101, 102, 105}))
        << "hidden, disabled, text and scroll bar are no stops";
    EXPECT_EQ(dlg.FocusedControl(), nullptr);

    // The first Tab from no focus lands on the first stop.
    Tap(dlg, Qt::Key_Tab);
    EXPECT_EQ(dlg.FocusedControl(), first);
    // Two more Tabs pass the box and reach the last stop; the hidden and disabled buttons between
    // them are skipped.
    Tap(dlg, Qt::Key_Tab);
    Tap(dlg, Qt::Key_Tab);
    EXPECT_EQ(dlg.FocusedControl(), last);
    Tap(dlg, Qt::Key_Tab);
    EXPECT_EQ(dlg.FocusedControl(), first) << "wraps forward";
    // Shift+Tab arrives as Key_Backtab, and from the first stop it goes round to the last.
    Tap(dlg, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dlg.FocusedControl(), last) << "wraps backward";

    // A control that is hidden while it has the focus loses it; the next
    // Tab starts again from the top.
    last->SetVisible(false);
    // Hiding the focused control leaves the focus empty, so the next Tab starts from the top, not
    // after the hidden control.
    EXPECT_EQ(dlg.FocusedControl(), nullptr);
    Tap(dlg, Qt::Key_Tab);
    EXPECT_EQ(dlg.FocusedControl(), first);
    // SetFocusedControl refuses a control that is not a stop, returns false and keeps the current
    // focus.
    EXPECT_FALSE(dlg.SetFocusedControl(hidden));
    EXPECT_FALSE(dlg.SetFocusedControl(disabled));
    EXPECT_EQ(dlg.FocusedControl(), first);
}

TEST_F(KeyboardTest, SpaceAndEnterSendWhatAClickSends) {
    // The pointer's messages are recorded first: the click toggles the box on, and moving away
    // ends its hover.
    Click(&dlg, Centre(box));
    Move(&dlg, {300, 250});  // the pointer leaves the box
    // This recorded sequence is what each key below must reproduce exactly.
    const std::vector<Message> byPointer = dlg.messages;
    ASSERT_FALSE(byPointer.empty());
    ASSERT_TRUE(box->checked);

    dlg.messages.clear();
    // The focus is cleared so that two Tabs, first then box, land on the box.
    dlg.SetFocusedControl(nullptr);
    Tap(dlg, Qt::Key_Tab);
    Tap(dlg, Qt::Key_Tab);
    ASSERT_EQ(dlg.FocusedControl(), box);
    // Space sends the same messages as the click and toggles the box back off.
    Tap(dlg, Qt::Key_Space);
    EXPECT_EQ(dlg.messages, byPointer);
    EXPECT_FALSE(box->checked) << "turned back over";
    EXPECT_EQ(box->state(), 0) << "a key leaves no hover look behind";

    dlg.messages.clear();
    // Enter on the focused box acts like Space: same messages, box on again.
    Tap(dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.messages, byPointer);
    EXPECT_TRUE(box->checked);
}

TEST_F(KeyboardTest, TheObserverHearsEveryMoveAndThePointerMovesTheFocusWithoutTheMark) {
    std::vector<std::pair<int, int>> moves;
    const auto id = [](const CControlBase* c) { return c != nullptr ? c->id() : 0; };
    // The observer is static, hears every focus move with 0 standing for no control, and is reset
    // below so later tests do not call it.
    CDlgBase::SetFocusObserver([&](CDlgBase&, CControlBase* from, CControlBase* to) {
        moves.emplace_back(id(from), id(to));
    });
    Tap(dlg, Qt::Key_Tab);
    EXPECT_TRUE(dlg.FocusMarkShown());
    // The click moves the focus to `last` but hides the mark that the Tab showed.
    Click(&dlg, Centre(last));
    EXPECT_EQ(dlg.FocusedControl(), last);
    EXPECT_FALSE(dlg.FocusMarkShown()) << "a pointer user sees no mark";
    CDlgBase::SetFocusObserver({});
    // Exactly two moves were reported: none to 101 by Tab, then 101 to 105 by the click.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 101}, {101, 105}}));
}

TEST_F(KeyboardTest, TheMarkIsDrawnInsideTheFocusedControlAndLeavesEveryOtherPixel) {
    // The window is rendered before and after the Tab and compared pixel by pixel; any difference
    // outside the focused control's rectangle fails at once.
    const QImage before = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    Tap(dlg, Qt::Key_Tab);
    const QImage after = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    const QRect inside = first->GetRect().toQRect();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ASSERT_TRUE(inside.contains(x, y)) << "changed outside at " << x << "," << y;
                ++changed;
            }
    EXPECT_GT(changed, 0);
    const QRgb accent = ToQColor(kFocusMarkColour).rgb();
    const QRgb dash = ToQColor(kFocusMarkDash).rgb();
    // One unit inside, accent at the corners, dashes of two units.
    EXPECT_EQ(after.pixel(inside.topLeft()), before.pixel(inside.topLeft()));
    // One pixel in from the corner is accent, and two further along, at x 3, the dash colour
    // begins.
    EXPECT_EQ(after.pixel(inside.topLeft() + QPoint(1, 1)), accent);
    EXPECT_EQ(after.pixel(inside.topLeft() + QPoint(3, 1)), dash);
    EXPECT_EQ(after.pixel(inside.bottomRight() - QPoint(1, 1)), accent);

    // At scale 2 the line is two pixels wide, two pixels in, and its
    // dashes four long.
    QImage twice(100, 60, QImage::Format_RGB32);
    twice.fill(Qt::black);
    QPainter p(&twice);
    PaintFocusMark(p, {10, 10, 90, 50}, 2);
    p.end();
    // Rectangle {10, 10, 90, 50} at scale 2: pixels 10 and 11 stay clear, the line covers 12 and
    // 13, the accent corner runs from 12 to 15 along each edge, and the dash starts at 16.
    EXPECT_EQ(twice.pixel(11, 12), qRgb(0, 0, 0));
    for (const QPoint at : {QPoint(12, 12), QPoint(13, 13), QPoint(15, 12), QPoint(12, 15)})
        EXPECT_EQ(twice.pixel(at), accent) << at.x() << "," << at.y();
    EXPECT_EQ(twice.pixel(16, 12), dash);
    // (14, 14) lies just inside the two-pixel line, so it stays black.
    EXPECT_EQ(twice.pixel(14, 14), qRgb(0, 0, 0)) << "the line is two pixels wide";
    // A control too narrow to give room: the line runs along its edge.
    EXPECT_EQ(FocusMarkLine({0, 0, 7, 100}, 1), (Rect{0, 0, 7, 100}));

    // A small control (a radio circle, 15 units square) keeps every pixel:
    // the mark runs outside it, one unit clear, at both scales.
    for (int scale = 1; scale <= 2; ++scale) {
        // A 15-unit square at 20..35, multiplied by the scale.
        const Rect circle{20 * scale, 20 * scale, 35 * scale, 35 * scale};
        QImage small(60 * scale, 60 * scale, QImage::Format_RGB32);
        small.fill(Qt::black);
        QPainter q(&small);
        PaintFocusMark(q, circle, scale);
        q.end();
        // Every pixel of the control itself stays black: the mark is drawn around it, not over it.
        for (int y = circle.top; y < circle.bottom; ++y)
            for (int x = circle.left; x < circle.right; ++x)
                ASSERT_EQ(small.pixel(x, y), qRgb(0, 0, 0)) << "scale " << scale;
        // One unit outside stays clear and two units outside is accent. At scale 2 that is pixel
        // 38 clear and pixel 36 accent.
        const int gap = circle.left - scale;  // the unit just outside stays clear
        EXPECT_EQ(small.pixel(gap, gap), qRgb(0, 0, 0));
        EXPECT_EQ(small.pixel(circle.left - 2 * scale, circle.top - 2 * scale), accent);
        // The bounds grow by two units on each side; at scale 1 they are {18, 18, 37, 37}.
        EXPECT_EQ(FocusMarkBounds(circle, scale),
                  circle.shrunk(-2 * scale, -2 * scale, -2 * scale, -2 * scale));
    }
}

TEST(DialogKeys, EscapeIsTheCancelButtonAndEnterTheConfirmButtonUnlessAControlHasTheKeys) {
    UiState ui;
    TestDlg dlg{ui};
    CImageButton* other = nullptr;
    dlg.create = [&](TestDlg& d) {
        other = d.AddControl(std::make_unique<CImageButton>(&d, 300, Rect{10, 10, 60, 30}, "O"));
        d.AddControl(
            std::make_unique<CImageButton>(&d, CDlgBase::kConfirmId, Rect{10, 50, 60, 70}, "OK"));
        d.AddControl(
            std::make_unique<CImageButton>(&d, CDlgBase::kCancelId, Rect{80, 50, 130, 70}, "X"));
    };
    dlg.Open();
    // With no control focused, Enter clicks the confirm button.
    Tap(dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.Count(CDlgBase::kConfirmId, ev::kClicked), 1);

    // The Tab lands on `other`, which lies above the two dialog buttons (top 10 against 50).
    Tap(dlg, Qt::Key_Tab);
    ASSERT_EQ(dlg.FocusedControl(), other);
    // With a control focused, Enter presses that control and the confirm count stays at one.
    Tap(dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.Count(300, ev::kClicked), 1) << "Enter on a focused control presses it";
    EXPECT_EQ(dlg.Count(CDlgBase::kConfirmId, ev::kClicked), 1);

    // If Escape failed to end the modal loop, this ends it after five seconds with 99, so the
    // check below fails instead of hanging.
    QTimer::singleShot(5000, &dlg, [&] { dlg.EndDialog(99); });  // safety net
    // A zero timer fires only once DoModal's loop is running, so Escape reaches the modal dialog.
    QTimer::singleShot(0, &dlg, [&] { Tap(dlg, Qt::Key_Escape); });
    // Escape clicks the cancel button, and that ends the dialog with kIdCancel.
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
    EXPECT_EQ(dlg.Count(CDlgBase::kCancelId, ev::kClicked), 1);
}

TEST(SliderKeys, ArrowsStepOneStopWithTheNotificationsOfAClickOnTheTrack) {
    UiState ui;
    TestDlg dlg{ui, 400, 100};
    CSliderControl* slider = nullptr;
    dlg.create = [&](TestDlg& d) {
        slider = d.AddControl(
            std::make_unique<CSliderControl>(&d, 400, Rect{10, 10, 210, 30}, 5, 5, 5, ""));
    };
    dlg.Open();
    // The slider starts at stop 2 so that a click at stop 3's x is one step right.
    slider->SetPos(2);
    const int stop3 = slider->Stops()[3];
    Click(&dlg, {stop3, 20});
    // These are the messages of a pointer click at stop 3. The position is then reset to 2 and the
    // pointer moved away, so that Right starts from the same state.
    const std::vector<Message> byPointer = dlg.messages;
    slider->SetPos(2);
    dlg.messages.clear();
    Move(&dlg, {390, 90});

    // The slider is the only stop, so one Tab focuses it.
    Tap(dlg, Qt::Key_Tab);
    Tap(dlg, Qt::Key_Right);
    EXPECT_EQ(slider->GetPos(), 3);
    EXPECT_EQ(dlg.messages, byPointer);
    // End reaches 4, the last stop.
    Tap(dlg, Qt::Key_End);
    EXPECT_EQ(slider->GetPos(), 4);
    dlg.messages.clear();
    // Up at the last stop keeps the position and sends nothing.
    Tap(dlg, Qt::Key_Up);
    EXPECT_EQ(slider->GetPos(), 4);
    EXPECT_TRUE(dlg.messages.empty()) << "at the end nothing is sent";
    // Home goes to 0, and Left at 0 stays there.
    Tap(dlg, Qt::Key_Home);
    Tap(dlg, Qt::Key_Left);
    EXPECT_EQ(slider->GetPos(), 0);
    dlg.messages.clear();
    Tap(dlg, Qt::Key_Space);
    EXPECT_TRUE(dlg.messages.empty()) << "a slider has no click of its own";
}

TEST(SliderKeys, ALevelBarStepsByLevelsAndADisplayBarClicks) {
    UiState ui;
    TestDlg dlg{ui, 400, 300};
    CVerticalSliderControl* bar = nullptr;
    CDPIValueShowControl* shown = nullptr;
    dlg.create = [&](TestDlg& d) {
        bar = d.AddControl(
            std::make_unique<CVerticalSliderControl>(&d, 500, Rect{10, 10, 30, 210}, 8, 0, 0, ""));
        shown = d.AddControl(
            std::make_unique<CDPIValueShowControl>(&d, 501, Rect{50, 10, 70, 210}, 8, 0, 0, ""));
    };
    dlg.Open();
    // For each of the 8 levels, the height YOfLevel gives maps back to that level, so a key's
    // click lands where it means to.
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(bar->LevelAt(bar->YOfLevel(level)), level);
    dlg.SetFocusedControl(bar);
    // Two Ups from level 0 give level 2, and each sends its own click notification.
    Tap(dlg, Qt::Key_Up);
    Tap(dlg, Qt::Key_Up);
    EXPECT_EQ(bar->level, 2);
    EXPECT_EQ(dlg.Count(500, ev::kClicked), 2);
    Tap(dlg, Qt::Key_Down);
    EXPECT_EQ(bar->level, 1);

    dlg.SetFocusedControl(shown);
    // The display bar is not draggable, so arrows do nothing; Space activates it with a click.
    Tap(dlg, Qt::Key_Up);
    EXPECT_EQ(dlg.Count(501, ev::kClicked), 0) << "a display bar takes no arrows";
    Tap(dlg, Qt::Key_Space);
    EXPECT_EQ(dlg.Count(501, ev::kClicked), 1);
}

TEST(RadioKeys, ArrowsMoveTheSelectionAndTheFocusWithinTheGroupOnly) {
    UiState ui;
    TestDlg dlg{ui, 400, 100};
    const RadioGroup group(0, {600, 601, 602});
    std::vector<CRadioButton*> radios;
    dlg.create = [&](TestDlg& d) {
        for (int i = 0; i < 3; ++i)
            radios.push_back(d.AddControl(std::make_unique<CRadioButton>(
                &d, 600 + i, Rect{10 + 60 * i, 10, 60 + 60 * i, 30}, "", group)));
        d.AddControl(std::make_unique<CImageButton>(&d, 700, Rect{200, 10, 260, 30}, "B"));
    };
    dlg.Open();
    // Radio 0 is selected and focused before the arrows.
    radios[0]->Activate();
    dlg.SetFocusedControl(radios[0]);
    // Right moves both the focus and the selection to radio 1 and sends its click once.
    Tap(dlg, Qt::Key_Right);
    EXPECT_EQ(dlg.FocusedControl(), radios[1]);
    EXPECT_TRUE(radios[1]->IsSelected());
    EXPECT_FALSE(radios[0]->IsSelected());
    EXPECT_EQ(dlg.Count(601, ev::kClicked), 1);
    // From radio 1, Left gives radio 0 and then wraps to radio 2. Button 700 is a stop, but not in
    // the group, so the arrows never reach it.
    Tap(dlg, Qt::Key_Left);
    Tap(dlg, Qt::Key_Left);
    EXPECT_EQ(dlg.FocusedControl(), radios[2]) << "wraps within the group, skipping the button";
    EXPECT_TRUE(radios[2]->IsSelected());
}

TEST(ComboKeys, DownOpensTheComboAsAClickDoes) {
    UiState ui;
    TestDlg dlg{ui, 400, 100};
    CComboButton* combo = nullptr;
    dlg.create = [&](TestDlg& d) {
        combo = d.AddControl(
            std::make_unique<CComboButton>(&d, 1100, 800, Rect{10, 10, 110, 30}, "", "x"));
    };
    dlg.Open();
    dlg.SetFocusedControl(combo);
    // Down sends the same click notification as pressing the combo with the pointer.
    Tap(dlg, Qt::Key_Down);
    EXPECT_EQ(dlg.Count(1100, ev::kClicked), 1);
    // Afterwards the combo has no hover or pressed look, because the pointer is not over it.
    EXPECT_EQ(combo->state(), 0) << "at rest: the pointer is elsewhere";
}

TEST(TabKeys, TheMenuKeyIsARightClickOnTheTab) {
    UiState ui;
    TestDlg dlg{ui, 400, 100};
    CTabControl* tab = nullptr;
    dlg.create = [&](TestDlg& d) {
        tab = d.AddControl(std::make_unique<CTabControl>(&d, 900, Rect{10, 10, 110, 30}, "P1",
                                                         TabChoice{TabChoice::kProfileSlot, 1}));
    };
    dlg.Open();
    dlg.SetFocusedControl(tab);
    // The menu key sends the right-click message, with the control's id as both of its first two
    // fields.
    Tap(dlg, Qt::Key_Menu);
    EXPECT_EQ(dlg.messages.back(), (Message{900, 900, ev::kRightClicked}));
    // Space picks the tab's choice, profile slot 1.
    Tap(dlg, Qt::Key_Space);
    EXPECT_EQ(ui.profileSelection, 1);
}

TEST(NativeStops, AnEditBoxTakesItsTurnByPositionAndGivesTheKeysBack) {
    UiState ui;
    TestDlg dlg{ui, 400, 200};
    QLineEdit* edit = nullptr;
    CImageButton* below = nullptr;
    dlg.create = [&](TestDlg& d) {
        below = d.AddControl(std::make_unique<CImageButton>(&d, 300, Rect{10, 100, 60, 130}, "B"));
        // A native Qt widget joins the Tab order by its position; at top 10 it comes before the
        // button at top 100.
        edit = new QLineEdit(&d);
        edit->setGeometry(10, 10, 200, 24);
    };
    dlg.Open();
    dlg.activateWindow();
    edit->setFocus();
    ASSERT_EQ(dlg.focusWidget(), edit);
    // Tab inside the edit box moves the focus to the button and takes Qt's keyboard focus away
    // from the edit box.
    Tap(*edit, Qt::Key_Tab);
    EXPECT_EQ(dlg.FocusedControl(), below);
    EXPECT_NE(dlg.focusWidget(), edit) << "the keys come back to the window";
    // Tab from the last stop wraps to the edit box; Qt's focus goes there and the toolkit's own
    // focus becomes empty.
    Tap(dlg, Qt::Key_Tab);
    EXPECT_EQ(dlg.focusWidget(), edit);
    EXPECT_EQ(dlg.FocusedControl(), nullptr);

    // Qt moving the focus on its own (the edit box disabled while it has
    // it) is no Tab: no control takes the focus and no mark shows.
    dlg.ShowFocusMark(false);
    edit->setEnabled(false);
    EXPECT_EQ(dlg.FocusedControl(), nullptr);
    EXPECT_FALSE(dlg.FocusMarkShown());
}

TEST(ListKeys, ArrowsSelectRowsScrollingThemIntoViewAndEnterIsADoubleClick) {
    UiState ui;
    TestDlg dlg{ui, 400, 300};
    CEditShowList* list = nullptr;
    dlg.create = [&](TestDlg& d) {
        // Five whole rows of 20 pixels.
        list = d.AddControl(std::make_unique<CEditShowList>(&d, Rect{10, 10, 110, 110}));
        // The bound data has 12 rows, and each cell shows its row number.
        list->Bind({[](int) { return 12; }, [](int, int row) { return QString::number(row); }});
    };
    dlg.Open();
    int scrolled = 0;
    list->onScrolled = [&] { ++scrolled; };
    dlg.SetFocusedControl(list);
    // The first Down selects row 0 as a click on the row would, with both press and click messages
    // under id 2015.
    Tap(dlg, Qt::Key_Down);
    EXPECT_EQ(list->selectedRow, 0);
    EXPECT_EQ(dlg.Count(2015, ev::kPressed), 1) << "the row is clicked";
    EXPECT_EQ(dlg.Count(2015, ev::kClicked), 1);
    // Five more Downs reach row 5, past the five visible rows 0..4, so the list scrolls by one and
    // reports one scroll.
    for (int i = 0; i < 5; ++i)
        Tap(dlg, Qt::Key_Down);
    EXPECT_EQ(list->selectedRow, 5);
    EXPECT_EQ(list->firstVisible, 1) << "the row scrolled into view";
    EXPECT_EQ(scrolled, 1);
    // End selects row 11 and scrolls to first row 7, which is 12 rows less the 5 shown.
    Tap(dlg, Qt::Key_End);
    EXPECT_EQ(list->selectedRow, 11);
    EXPECT_EQ(list->firstVisible, 7);
    Tap(dlg, Qt::Key_Home);
    EXPECT_EQ(list->selectedRow, 0);
    EXPECT_EQ(list->firstVisible, 0);
    // Enter on the selected row sends a double-click.
    Tap(dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.Count(2015, ev::kDoubleClicked), 1);
}

// A popup whose items carry 3 bytes each, built from the item's code.
class KeysPopup : public CItemPopup {
public:
    KeysPopup(UiState& ui, unsigned closeMessage)
        : CItemPopup(ui, 3, closeMessage, PopupLayout{161}) {}

protected:
    // The item's code goes in the first byte and the rest are zero, so "second" (code 2) gives {2,
    // 0, 0}.
    std::array<std::uint8_t, 3> BytesForCode(int code) const override {
        return {static_cast<std::uint8_t>(code), 0, 0};
    }
};

TEST(PopupKeys, ArrowsSkipSeparatorsAndWrapEnterChoosesAsAClickAndEscapeDismisses) {
    UiState ui;
    TestDlg owner{ui, 300, 200};
    owner.Open();
    auto* p = new KeysPopup(ui, 1045);
    // The rows are 0 "first", 1 separator and 2 "second".
    p->AddItem("first", 1);
    p->AddSeparator();
    p->AddItem("second", 2);
    // 1100 and 7 are what the owner receives as the first two fields when an item is chosen.
    p->Create(&owner, {50, 50, 100, 100}, 1100, 7);
    std::vector<int> rows;
    // The static observer hears each row the keys highlight; it is reset before the check.
    CItemPopup::SetCurrentItemObserver([&](CItemPopup&, int row) { rows.push_back(row); });

    // The first Down from nothing highlights row 0, the next skips the separator to row 2, the
    // third wraps to 0, and Up wraps back to 2.
    Tap(*p, Qt::Key_Down);
    EXPECT_EQ(p->Hovered(), 0);
    Tap(*p, Qt::Key_Down);
    EXPECT_EQ(p->Hovered(), 2) << "the separator is skipped";
    Tap(*p, Qt::Key_Down);
    EXPECT_EQ(p->Hovered(), 0) << "wraps";
    Tap(*p, Qt::Key_Up);
    EXPECT_EQ(p->Hovered(), 2);
    CItemPopup::SetCurrentItemObserver({});
    EXPECT_EQ(rows, (std::vector<int>{0, 2, 0, 2}));

    // Enter chooses the highlighted row 2 exactly as a click would: one message, plus the item's
    // text and bytes.
    Tap(*p, Qt::Key_Return);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], (Message{1100, 7, 0}));
    EXPECT_EQ(owner.selections[0]->text, "second");
    EXPECT_EQ(owner.selections[0]->bytes, (std::array<std::uint8_t, 3>{2, 0, 0}));

    // QPointer turns null once the popup is deleted, which is checked at the end.
    QPointer<CWndPopup> alive(p);
    // Registered under slot 3, the popup's Escape reaches the owner as the close message 1045 with
    // 3.
    owner.SetPopup(3, p);
    Tap(*p, Qt::Key_Escape);
    EXPECT_EQ(owner.Count(1045, 3), 1) << "told as a click elsewhere tells it";
    EXPECT_EQ(owner.Count(1100, 0), 1) << "nothing more was chosen";
    // Closing through the owner deletes the popup later, so the check waits up to five seconds.
    owner.ClosePopup(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
}

// Waits until `w` is the active window.
bool Active(QWidget* w) {
    // Activation arrives through the window system, so this polls for up to five seconds instead
    // of checking once.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
}

TEST(PopupKeys, RightEntersTheOpenSubmenuAndLeftLeavesItEvenOneThatTookTheKeysByItself) {
    UiState ui;
    TestDlg owner{ui, 300, 200};
    owner.Open();
    auto* menu = new KeysPopup(ui, 1045);
    menu->AddItem("first", 1);
    // The third argument marks "more" (row 1) as a row with a submenu.
    menu->AddItem("more", 2, true);
    menu->AddItem("last", 3);
    menu->Create(&owner, {50, 50, 100, 100}, 1100, 7);
    // The owner opens a submenu beside "more" when that row is highlighted,
    // as the button page does; the submenu takes the activation on opening.
    QPointer<KeysPopup> submenu;
    const auto openSubmenu = [&] {
        submenu = new KeysPopup(ui, 1045);
        submenu->AddItem("inner 1", 4);
        submenu->AddItem("inner 2", 5);
        submenu->Create(&owner, {110, 60, 160, 100}, 1101, 8);
    };
    // Highlighting row 1 opens the submenu, at most once while it exists, the way an owner page
    // would.
    CItemPopup::SetCurrentItemObserver([&](CItemPopup& p, int row) {
        if (&p == menu && row == 1 && submenu.isNull())
            openSubmenu();
    });
    // Down twice gives row 0 and then row 1, which opens the submenu after the highlight.
    Tap(*menu, Qt::Key_Down);
    Tap(*menu, Qt::Key_Down);
    ASSERT_EQ(menu->Hovered(), 1);
    ASSERT_FALSE(submenu.isNull());
    // It opened after the highlight (as the page's does on X11) and took the
    // activation: the keys stay with the menu all the same.
    EXPECT_TRUE(Active(menu)) << "the submenu took the keys";

    // Right moves the keys into the submenu and highlights its first row.
    Tap(*menu, Qt::Key_Right);
    EXPECT_TRUE(Active(submenu.data()));
    EXPECT_EQ(submenu->Hovered(), 0) << "Right enters on the first row";
    Tap(*submenu, Qt::Key_Down);
    EXPECT_EQ(submenu->Hovered(), 1);
    EXPECT_EQ(menu->Hovered(), 1) << "the menu's row stays";
    // Left gives the keys back to the menu, and the menu's row 1 is still highlighted.
    Tap(*submenu, Qt::Key_Left);
    EXPECT_TRUE(Active(menu));
    CItemPopup::SetCurrentItemObserver({});

    // A submenu the pointer opened took the keys without Right: Left still
    // leaves it.
    delete submenu.data();
    QTest::mouseMove(menu, QPoint(10, 5));
    openSubmenu();
    submenu->activateWindow();
    EXPECT_TRUE(Active(submenu.data()));
    // Left works even though Right never entered the submenu.
    Tap(*submenu, Qt::Key_Left);
    EXPECT_TRUE(Active(menu));
    // End reaches the menu's last row, 2, showing that the menu has its keys again.
    Tap(*menu, Qt::Key_End);
    EXPECT_EQ(menu->Hovered(), 2) << "the keys move the menu again";
    delete submenu.data();
    delete menu;
}

}  // namespace
}  // namespace vantor
