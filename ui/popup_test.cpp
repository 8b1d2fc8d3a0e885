#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "platform/draw_text.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"
#include "ui/test_dialog.h"

namespace vantor {
namespace {

using namespace vantor::test;

class BytesPopup : public CItemPopup {
public:
    BytesPopup(UiState& ui, int kind, unsigned closeMessage)
        : CItemPopup(ui, kind, closeMessage, PopupLayout{161}) {}

protected:
    std::array<std::uint8_t, 3> BytesForCode(int code) const override {
        return {static_cast<std::uint8_t>(code), 0x11, 0x22};
    }
};

struct PopupTest : ::testing::Test {
    UiState ui;
    TestDlg owner{ui, 300, 200};
    PopupSelection chosen;

    void SetUp() override { owner.Open(); }
    template <typename P>
    P* Show(P* popup) {
        popup->Create(&owner, {50, 50, 100, 100}, 1100, 7);
        return popup;
    }
    // Centre of item i.
    static QPoint At(const CItemPopup* p, int i) {
        const Rect r = p->Items()[static_cast<std::size_t>(i)].rect;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(PopupTest, LayoutOfRowsSeparatorsAndTheWindow) {
    auto* p = new BytesPopup(ui, 3, 1045);
    p->AddItem("a", 1);
    p->AddSeparator();
    p->AddItem("b", 2);
    Show(p);
    EXPECT_EQ(p->Items()[0].rect, (Rect{1, 1, 161, 23}));
    EXPECT_EQ(p->Items()[1].rect, (Rect{1, 25, 161, 26}));
    EXPECT_EQ(p->Items()[2].rect, (Rect{1, 27, 161, 49}));
    EXPECT_EQ(p->size(), QSize(162, 50));
    EXPECT_EQ(p->pos(), QPoint(50, 50));
    EXPECT_EQ(QColor(p->Surface().pixel(80, 25)), QColor(53, 160, 222)) << "separator";

    CComboProfilePopup profiles(ui, 1126, "first", "last");
    EXPECT_EQ(profiles.Items()[0].rect, (Rect{0, 1, 230, 26}));
    EXPECT_EQ(profiles.Items()[3].text, "defaultProfile3");
}

// Whether row i has any drawn pixel (text) in the columns from x on,
// compared with the row's background at its right end.
bool RowDrawnFrom(CItemPopup* p, int i, int x) {
    const QImage image = p->Surface();
    const Rect r = p->Items()[static_cast<std::size_t>(i)].rect;
    const QRgb background = image.pixel(r.right - 1, (r.top + r.bottom) / 2);
    for (int column = x; column < r.right - 1; ++column)
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            if (image.pixel(column, y) != background)
                return true;
    return false;
}

TEST_F(PopupTest, ASubmenuRowKeepsItsTextOffTheArrowByDrawingItCondensed) {
    // A text that fits a plain row but would reach into the arrow's room.
    const QFontMetrics metrics(MakeFont(ui.font));
    QString text = QStringLiteral("Windows Functions");
    while (metrics.horizontalAdvance(text) < 160 - 2 * 10)
        text += QLatin1Char('s');
    ASSERT_LT(metrics.horizontalAdvance(text), 156) << "the plain row must still hold it";
    auto* p = new BytesPopup(ui, 3, 1045);
    p->AddItem(text, 1);
    p->AddItem(text, 2, true);
    Show(p);
    // The arrow takes the last 12 units; the text keeps 2 more clear.
    const int clearFrom = p->Items()[1].rect.right - (CItemPopup::kSubmenuArrowRoom - 2);
    EXPECT_TRUE(RowDrawnFrom(p, 0, clearFrom)) << "the plain row uses its whole width";
    EXPECT_FALSE(RowDrawnFrom(p, 1, clearFrom)) << "the submenu row's text runs into the arrow";
    EXPECT_TRUE(RowDrawnFrom(p, 1, 40)) << "the text is still drawn";
}

// Whether row i shows text-coloured (grey) ink from column x to its right end.
bool TextInkFrom(CItemPopup* p, int i, int x) {
    const QImage image = p->Surface();
    const Rect r = p->Items()[static_cast<std::size_t>(i)].rect;
    for (int column = x; column < r.right; ++column)
        for (int y = r.top; y < r.bottom; ++y) {
            const QColor c(image.pixel(column, y));
            if (c.red() > 50 && std::abs(c.red() - c.green()) < 30 &&
                std::abs(c.green() - c.blue()) < 30)
                return true;
        }
    return false;
}

TEST_F(PopupTest, ALongProfileNameStaysOffTheMarkerAndShowsWholeAsATooltip) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        ui.scale = scale;
        ui.font.height = 12 * scale;  // as the language loader sets it
        auto* p = new CComboProfilePopup(ui, 1126, "first", "last");
        const QString name = QStringLiteral("The profile for long evenings of strategy games");
        p->SetItemText(2, name);
        p->SetMarked(2);
        Show(p);
        const Rect row = p->Items()[2].rect;
        const int marker = row.right - (CComboProfilePopup::kMarkerRoom - 2) * scale;
        EXPECT_FALSE(TextInkFrom(p, 2, marker)) << "the name runs over the marker";
        EXPECT_TRUE(TextInkFrom(p, 2, row.left + 30 * scale)) << "the name is drawn";

        QHelpEvent onLong(QEvent::ToolTip, At(p, 2), p->mapToGlobal(At(p, 2)));
        QApplication::sendEvent(p, &onLong);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), name);
        QToolTip::hideText();  // it takes a moment to go
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        QHelpEvent onShort(QEvent::ToolTip, At(p, 1), p->mapToGlobal(At(p, 1)));
        QApplication::sendEvent(p, &onShort);
        EXPECT_FALSE(QToolTip::isVisible()) << "a name that shows whole has no tooltip";
        p->SendMessage(kWmClose);
        QToolTip::hideText();
    }
}

TEST_F(PopupTest, ChoiceOnReleaseAndReleaseOutsideOnlyClearsTheHighlight) {
    auto* p = new BytesPopup(ui, 3, 1045);
    p->AddItem("first", 1);
    p->AddSeparator();
    p->AddItem("second", 2);
    Show(p);

    Move(p, At(p, 1));
    EXPECT_EQ(p->Hovered(), -1) << "a separator is never highlighted";
    Move(p, At(p, 2));
    EXPECT_EQ(p->Hovered(), 2);
    Press(p, At(p, 2));
    Release(p, {80, 200});
    EXPECT_EQ(p->Hovered(), -1);
    EXPECT_EQ(owner.Count(1100, 0), 0);
    EXPECT_TRUE(owner.messages.empty());

    Move(p, At(p, 2));
    Press(p, At(p, 2));
    Release(p, At(p, 2));
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].msg, 1100u);
    EXPECT_EQ(owner.messages[0].first, 7);
    const auto* sel = &*owner.selections[0];
    EXPECT_EQ(sel->text, "second");
    EXPECT_EQ(sel->bytes, (std::array<std::uint8_t, 3>{2, 0x11, 0x22}));
}

TEST_F(PopupTest, APopupOpenedUnderAStillPointerTakesThePressedRow) {
    auto* p = new BytesPopup(ui, 3, 1045);
    p->AddItem("first", 1);
    p->AddItem("second", 2);
    Show(p);
    Press(p, At(p, 1));
    Release(p, At(p, 1));
    ASSERT_EQ(owner.messages.size(), 1u) << "the click without a move chose nothing";
    EXPECT_EQ(owner.selections[0]->text, "second");
}

TEST_F(PopupTest, DeactivationReportsTheKindsCloseMessageAndTheOwnerClosesIt) {
    auto* p = Show(new BytesPopup(ui, 9, 1146));
    QApplication::setActiveWindow(p);
    QApplication::setActiveWindow(nullptr);  // another program took the focus
    ASSERT_FALSE(p->isActiveWindow());
    EXPECT_EQ(owner.Count(1146, 9), 1);
    EXPECT_TRUE(p->isVisible()) << "the popup waits for its owner";

    QPointer<CWndPopup> alive(p);
    owner.SetPopup(3, p);
    owner.ClosePopup(3);
    EXPECT_EQ(owner.Popup(3), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
    EXPECT_EQ(owner.Count(CWndPopup::kClosedMessage, 0), 1);
}

// Some X window managers give the focus straight back to the owner of a
// popup that took it. Before any input reached the popup that is no loss:
// it asks for the focus again and speaks once the focus moves on. After a
// press in the owner the same change is the user's, and a loss.
TEST_F(PopupTest, AFocusHandedStraightBackToTheOwnerIsNoLossUntilTheFocusMovesOn) {
    QPointer<BytesPopup> p = Show(new BytesPopup(ui, 9, 1146));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }));
    bool ownerHadFocus = false;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focused) {
            ownerHadFocus = ownerHadFocus || focused == owner.windowHandle();
        });
    owner.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ownerHadFocus && !p.isNull() && QApplication::activeWindow() == p; }));
    QObject::disconnect(watch);
    EXPECT_EQ(owner.Count(1146, 9), 0);
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());

    QWidget elsewhere;  // another program's window, as far as the popup knows
    elsewhere.setGeometry(400, 300, 50, 50);
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Count(1146, 9) == 1; }));
    elsewhere.hide();
    p->SendMessage(kWmClose);

    QPointer<BytesPopup> q = Show(new BytesPopup(ui, 8, 1136));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == q; }));
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, {250, 150});
    QApplication::setActiveWindow(&owner);
    EXPECT_EQ(owner.Count(1136, 8), 1) << "a press in the owner moved the focus";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }));
    q->SendMessage(kWmClose);
}

// Moves the X keyboard focus to `window`, or to nowhere, as when the window
// that had it closed or the user pressed outside the program. Set here at the
// server's current time: Qt's own activation stamps the request with the last
// event time it saw, which can be older than a focus change made here, and
// the server then ignores it.
void SetXFocus(xcb_window_t window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "the program runs on X";
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

void FocusNowhere() {
    SetXFocus(XCB_NONE);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
}

// Where popups take no focus, the program going without the focus is the
// popup's loss. When the window that had the focus has closed (a dialog, the
// progress bar), the window manager is handing the focus on, however long it
// takes on a loaded machine: the popup stays open. From a window still shown
// the focus went to another program.
TEST_F(PopupTest, AFocusLeftByAClosingWindowOfTheProgramIsNoLoss) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "moves the X keyboard focus (runs in ui_toolkit_tests.xvfb)";
    QWidget dialog;
    dialog.setGeometry(400, 300, 80, 60);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));

    SetPopupStyleForTests(PopupStyle::OwnerFocused);
    QPointer<CWndPopup> p = Show(new BytesPopup(ui, 9, 1146));
    SetPopupStyleForTests(std::nullopt);
    dialog.hide();
    FocusNowhere();
    // Well past the moment a program without the focus is given to get it back.
    QTest::qWait(750);
    EXPECT_EQ(owner.Count(1146, 9), 0) << "the closed dialog's focus is on its way";
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());

    SetXFocus(static_cast<xcb_window_t>(owner.winId()));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    FocusNowhere();
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Count(1146, 9) == 1; }))
        << "the owner, still shown, lost the focus";

    owner.SetPopup(3, p);
    owner.ClosePopup(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 5000));
}

// A Wayland compositor ends a popup when the user presses outside it: the
// owner hears of it as a loss of focus, so it closes the popup its own way
// (and draws its control closed), and the popup waits for that.
TEST_F(PopupTest, TheWindowSystemClosingAPopupIsALossOfFocusTheOwnerActsOn) {
    for (PopupStyle style : {PopupStyle::Anchored, PopupStyle::FocusTaking}) {
        SCOPED_TRACE(static_cast<int>(style));
        owner.messages.clear();
        SetPopupStyleForTests(style);
        QPointer<CWndPopup> p = Show(new BytesPopup(ui, 9, 1146));
        SetPopupStyleForTests(std::nullopt);
        // What Qt does when the compositor ends the popup.
        p->windowHandle()->close();
        EXPECT_EQ(owner.Count(1146, 9), 1);
        EXPECT_EQ(owner.Count(CWndPopup::kClosedMessage, 0), 0);
        ASSERT_FALSE(p.isNull());
        EXPECT_TRUE(p->isVisible()) << "the popup waits for its owner";

        owner.SetPopup(3, p);
        owner.ClosePopup(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 5000));
        EXPECT_EQ(owner.Count(CWndPopup::kClosedMessage, 0), 1);
    }
}

// Where popups take no focus the owner keeps the keyboard: its key presses
// reach the newest popup as they would reach a focused one on X11.
TEST_F(PopupTest, APopupWithoutTheFocusGetsTheKeysTypedIntoItsOwner) {
    for (PopupStyle style : {PopupStyle::OwnerFocused, PopupStyle::Anchored}) {
        SCOPED_TRACE(static_cast<int>(style));
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }));
        owner.messages.clear();
        owner.selections.clear();
        SetPopupStyleForTests(style);
        auto* p = new BytesPopup(ui, 3, 1045);
        for (const char* text : {"first", "second", "third"})
            p->AddItem(text, p->Items().empty() ? 1 : static_cast<int>(p->Items().size()) + 1);
        Show(p);
        SetPopupStyleForTests(std::nullopt);
        EXPECT_EQ(QApplication::activeWindow(), &owner) << "the popup took the focus";
        EXPECT_TRUE(p->HasKeys());
        EXPECT_EQ(CWndPopup::WithKeys(), p);

        QTest::keyClick(owner.windowHandle(), Qt::Key_Down);
        QTest::keyClick(owner.windowHandle(), Qt::Key_Down);
        EXPECT_EQ(p->Hovered(), 1);
        QTest::keyClick(owner.windowHandle(), Qt::Key_Return);
        ASSERT_EQ(owner.Count(1100, 0), 1);
        ASSERT_FALSE(owner.selections.empty());
        ASSERT_TRUE(owner.selections.back().has_value());
        EXPECT_EQ(owner.selections.back()->text, "second");
        QTest::keyClick(owner.windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(owner.Count(1045, 3), 1) << "Escape dismisses";
        EXPECT_FALSE(p->HasKeys());

        QPointer<CWndPopup> alive(p);
        owner.SetPopup(3, p);
        owner.ClosePopup(3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
        EXPECT_EQ(CWndPopup::WithKeys(), nullptr);
    }
}

// X11 (and offscreen) popups bypass the window manager, so a tiling one
// (or Xwayland under sway) leaves them where they were placed; on Xwayland
// they leave the focus with their owner; on Wayland they are xdg_popups of
// their owner.
TEST_F(PopupTest, EachWindowSystemGetsPopupsItPlacesAtTheirControls) {
    EXPECT_EQ(PopupStyleFor(QStringLiteral("wayland"), true), PopupStyle::Anchored);
    EXPECT_EQ(PopupStyleFor(QStringLiteral("wayland-egl"), true), PopupStyle::Anchored);
    EXPECT_EQ(PopupStyleFor(QStringLiteral("xcb"), false), PopupStyle::FocusTaking);
    EXPECT_EQ(PopupStyleFor(QStringLiteral("xcb"), true), PopupStyle::OwnerFocused);
    EXPECT_EQ(PopupStyleFor(QStringLiteral("offscreen"), false), PopupStyle::FocusTaking);

    auto* x11 = Show(new BytesPopup(ui, 9, 1146));
    EXPECT_EQ(x11->windowType(), Qt::Tool);
    EXPECT_TRUE(x11->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(x11->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(x11->windowHandle(), nullptr);
    EXPECT_EQ(x11->windowHandle()->transientParent(), owner.windowHandle());
    x11->deleteLater();

    SetPopupStyleForTests(PopupStyle::Anchored);
    auto* anchored = Show(new BytesPopup(ui, 9, 1146));
    SetPopupStyleForTests(std::nullopt);
    EXPECT_EQ(anchored->windowType(), Qt::ToolTip);
    ASSERT_NE(anchored->windowHandle(), nullptr);
    EXPECT_EQ(anchored->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(anchored->pos(), QPoint(50, 50));
    anchored->deleteLater();

    SetPopupStyleForTests(PopupStyle::OwnerFocused);
    auto* xwayland = Show(new BytesPopup(ui, 9, 1146));
    SetPopupStyleForTests(std::nullopt);
    EXPECT_TRUE(xwayland->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(xwayland->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_NE(QApplication::activeWindow(), xwayland);
    xwayland->deleteLater();
}

// An anchored popup never has the focus: a press in another of the
// program's windows is its loss of focus, told once per press; a press in
// a popup is not, and once the owner closes it nothing more is said.
TEST_F(PopupTest, AnAnchoredPopupTreatsAPressElsewhereAsItsLossOfFocus) {
    SetPopupStyleForTests(PopupStyle::Anchored);
    auto* p = Show(new BytesPopup(ui, 9, 1146));
    auto* other = Show(new BytesPopup(ui, 8, 1136));
    SetPopupStyleForTests(std::nullopt);
    p->AddItem("a", 1);
    EXPECT_EQ(owner.Count(1146, 9), 0) << "opening is no loss of focus";

    // Presses as the window system delivers them: to the window first.
    const auto press = [](QWidget* w, QPoint at) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
    };
    press(p, {20, 10});
    press(other, {20, 10});
    EXPECT_EQ(owner.Count(1146, 9), 0) << "a press in a popup";

    press(&owner, {250, 150});
    EXPECT_EQ(owner.Count(1146, 9), 1);
    EXPECT_EQ(owner.Count(1136, 8), 1);
    EXPECT_TRUE(p->isVisible()) << "the popup waits for its owner";

    // The program without the focus for a moment (Xwayland, between two of
    // its windows) has not lost it: the popup looks again later.
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(owner.Count(1146, 9), 1);

    QPointer<CWndPopup> alive(p);
    owner.SetPopup(3, p);
    owner.ClosePopup(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
    press(&owner, {250, 150});
    EXPECT_EQ(owner.Count(1146, 9), 1);
    other->deleteLater();
}

TEST_F(PopupTest, KindsWithoutACloseMessageSayNothingWhenDeactivated) {
    auto* p = Show(new BytesPopup(ui, 20, 0));
    QApplication::setActiveWindow(p);
    QApplication::setActiveWindow(&owner);
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(p->CloseMessage(), 0u);

    // The owner can still close it.
    QPointer<CWndPopup> alive(p);
    owner.AddPopupToList(p);
    owner.ClosePopupAt(0);
    EXPECT_EQ(owner.PopupListSize(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
}

TEST_F(PopupTest, CategoryMenuTellsTheOwnerWhichItemIsUnderThePointer) {
    QStringList texts;
    for (int i = 1; i <= 15; ++i)
        texts << QString("cat %1").arg(i);
    const CategoryMenuMessages messages{.closed = 1029,
                                        .hovered = 1033,
                                        .dpiHovered = 1040,
                                        .macrosHovered = 1048,
                                        .multimediaHovered = 1043,
                                        .officeHovered = 1160,
                                        .windowsHovered = 1157,
                                        .rapidFireChosen = 1062,
                                        .keyCombinationChosen = 1035};
    auto* p = Show(new CComboPopup(ui, texts, messages));
    const std::pair<int, Message> expected[] = {
        {8, {1048, 7, 1}},   {5, {1040, 7, 6}},   {10, {1043, 7, 11}},
        {11, {1160, 7, 12}}, {12, {1157, 7, 13}}, {2, {1033, 7, 3}},
    };
    for (const auto& [index, message] : expected) {
        owner.messages.clear();
        Move(p, At(p, index));
        Move(p, At(p, index) + QPoint(1, 0));  // same item: nothing new
        ASSERT_EQ(owner.messages.size(), 1u) << "index " << index;
        EXPECT_EQ(owner.messages[0], message) << "index " << index;
    }

    // Items with submenus choose nothing; 7 and 10 have their own messages.
    owner.messages.clear();
    Click(p, At(p, 5));
    EXPECT_EQ(owner.Count(1100, 0), 0);
    owner.messages.clear();
    Click(p, At(p, 6));
    EXPECT_EQ(owner.messages.back(), (Message{1062, 7, 0}));
    Click(p, At(p, 9));
    EXPECT_EQ(owner.messages.back(), (Message{1035, 7, 0}));
    owner.messages.clear();
    Move(p, At(p, 1));
    Press(p, At(p, 1));
    EXPECT_EQ(owner.messages.back(), (Message{1100, 0, 0})) << "a press on codes 1-4";
    Release(p, At(p, 1));
    EXPECT_EQ(owner.messages.back().msg, 1100u);
    EXPECT_EQ(owner.selections.back()->text, "cat 2");
}

// The library menu hands the owner's messages on: its set lists close and
// report with the numbers the owner gave the menu, as kind 100 + set.
TEST_F(PopupTest, MacroLibraryMenuGivesItsSetListsTheOwnersMessages) {
    auto* library = new CMacroLibraryPopup(
        ui, {.closed = 1201, .setListClosed = 1202, .macroChosen = 1203, .managerChosen = 1204});
    library->SetLibrary("Create", {{"Games", {"Burst", "Reload"}}, {"Work", {"Sign"}}});
    Show(library);
    EXPECT_EQ(library->CloseMessage(), 1201u);

    Move(library, At(library, 3));  // the second set
    QPointer<CMacroSetPopup> list = library->OpenSetList();
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(list->kind(), 101);
    EXPECT_EQ(list->SetIndex(), 1);
    EXPECT_EQ(list->CloseMessage(), 1202u);
    Click(list.data(), At(list.data(), 0));
    ASSERT_FALSE(owner.messages.empty());
    EXPECT_EQ(owner.messages.back().msg, 1203u);
    EXPECT_EQ(owner.messages.back().first, 7) << "the menu's notify parameter";
    ASSERT_TRUE(owner.selections.back().has_value());
    EXPECT_EQ(owner.selections.back()->bytes, (std::array<std::uint8_t, 3>{0x90, 1, 0}));

    Move(library, At(library, 0));
    Click(library, At(library, 0));
    EXPECT_EQ(owner.messages.back(), (Message{1204, 7, 0}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list.isNull(); }, 5000));  // leaving the set closed its list
    library->SendMessage(kWmClose);
}

// Eats the leave events a window is sent, as a compositor that loses them.
struct LostLeaves : QObject {
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Leave; }
};

// A box's hover look (drawn as its open look) follows the pointer even when
// its window never hears the pointer leave, as under sway's Xwayland: once
// its menu has closed, and without a menu half a second after the pointer
// left. With the pointer still on it, the box stays lit.
TEST(PopupHoverTest, ABoxLooksAtRestOnceThePointerLeftThoughNoLeaveCame) {
    UiState ui;
    TestDlg owner{ui, 300, 200};
    CComboButton* box = owner.AddControl(
        std::make_unique<CComboButton>(&owner, 1030, 2100, Rect{10, 10, 110, 40}, "", "Left"));
    owner.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    LostLeaves lostLeaves;
    owner.installEventFilter(&lostLeaves);
    const QPoint onBox{60, 25};
    const QPoint offWindow = owner.mapToGlobal(QPoint(owner.width() + 40, owner.height() + 40));
    auto openMenu = [&] {
        Move(&owner, onBox);
        EXPECT_EQ(box->state(), 1) << "lit under the pointer";
        SetPopupStyleForTests(PopupStyle::OwnerFocused);
        auto* menu = new BytesPopup(ui, 9, 1146);
        const QPoint at = owner.mapToGlobal(QPoint(owner.width() + 60, 0));
        menu->Create(&owner, {at.x(), at.y(), at.x() + 100, at.y() + 100}, 1100, 7);
        SetPopupStyleForTests(std::nullopt);
        box->popupOpen = true;
        owner.SetPopup(3, menu);
        return QPointer<CWndPopup>(menu);
    };
    auto closeMenu = [&](QPointer<CWndPopup> menu) {
        box->popupOpen = false;
        owner.ClosePopup(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }));
    };

    // The pointer stays on the box while the menu is up and goes.
    closeMenu(openMenu());
    EXPECT_EQ(box->state(), 1);

    // The pointer went to the desktop and no leave came: the closing menu
    // puts the box at rest at once.
    QPointer<CWndPopup> menu = openMenu();
    QCursor::setPos(offWindow);
    closeMenu(menu);
    EXPECT_EQ(box->state(), 0) << "the box still looks hovered (and so open)";

    // Without a menu the watch over a hovered control finds it.
    Move(&owner, onBox);
    ASSERT_EQ(box->state(), 1);
    QCursor::setPos(offWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->state() == 0; }, 2000))
        << "the hover look outlived the pointer leaving the window";
    owner.removeEventFilter(&lostLeaves);
}

}  // namespace
}  // namespace vantor
