// The button page on the virtual mouse: the function menu of a box, its
// submenus and the macro lists driven with real pointer events, the two
// dialogs behind the menu, and what reaches the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "device/protocol_constants.h"
#include "device/setting_groups.h"
#include "dialogs/attention_dlg.h"
#include "dialogs/fire_key_dlg.h"
#include "dialogs/shortcut_dlg.h"
#include "edit/button_rules.h"
#include "macro/macro_library_file.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/function_menu.h"
#include "mainwnd/testing/modal_dialogs.h"
#include "mainwnd/testing/window_harness.h"
#include "platform/edit_box.h"
#include "platform/keyboard_hook.h"
#include "platform/keyboard_hook_test_keys.h"
#include "platform/test_events.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::WindowHarness;

// The application folder from the build definition with a slash appended; every harness in this
// file is started on it.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

// Builds the library used by the macro tests: set "Games" holding Burst (three actions) and Reload
// (one), then set "Work" holding Sign. The tests depend on this order: in the library popup, Games
// is entry 2 and Work entry 3, after the create entry and the separator. They also depend on Burst
// having three actions (usedCount 3, later 5 once two are added).
MacroLibrary TwoSets() {
    MacroLibrary library;
    MacroSet& games = library.appendSet(u"Games");
    Macro& burst = games.appendMacro(u"Burst");
    burst.appendAction(MacroAction{{0x41, 0x04, 0, 0}});
    burst.appendAction(MacroAction{{0x03, 0x00, 0x00, 0x32}});
    burst.appendAction(MacroAction{{0x41, 0x84, 0, 0}});
    games.appendMacro(u"Reload").appendAction(MacroAction{{0x41, 0x15, 0, 0}});
    library.appendSet(u"Work").appendMacro(u"Sign").appendAction(MacroAction{{0x41, 0x16, 0, 0}});
    return library;
}

// Each test calls Start before touching h. The helpers take the window's button numbers 1-7 and
// add 2012 to get the box control ids 2013-2019.
class ButtonPageTest : public ::testing::Test {
protected:
    // Opens the window on a fresh harness and waits until the monitor reports the mouse online. It
    // then waits out the first write, so each test starts with no apply timer running. Because
    // ASSERT inside a void helper returns only from the helper, a failed start does not stop the
    // calling test by itself.
    void Start(int scale = 1, MacroLibrary macros = {}) {
        test::HarnessOptions options;
        options.scale = scale;
        options.macros = std::move(macros);
        h = std::make_unique<WindowHarness>(kAppFolder, options);
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        WaitForWrite();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(VANTOR_RENDER_DIR)));
    }
    CVantorDlg& window() { return h->window(); }
    CComboButton* Box(int button) { return window().Control<CComboButton>(2012 + button); }
    // dynamic_cast yields null both when the function-menu slot is empty and when it holds a popup
    // of another type.
    CComboPopup* Menu() {
        return dynamic_cast<CComboPopup*>(window().Popup(popup_slot::kFunctionMenu));
    }
    CItemPopup* Submenu() {
        return dynamic_cast<CItemPopup*>(window().Popup(popup_slot::kFunctionSubmenu));
    }

    // Clicks the box of button 1-7 and returns its menu.
    CComboPopup* OpenMenu(int button) {
        // Ten turns of the event loop give the popup time to be created and shown before Menu() is
        // read.
        h->Click(2012 + button);
        h->Pump(10);
        return Menu();
    }
    // Entry rectangles are in the popup's own coordinates and indexes are 0-based. The
    // function-menu codes used by the tests are 1-based, hence the many `code - 1` at call sites;
    // for example, office code 12 is entry 11.
    static QPoint EntryCentre(const CItemPopup* popup, int index) {
        return popup->Items()[static_cast<std::size_t>(index)].rect.toQRect().center();
    }
    // The pointer comes to rest on entry `index` of a popup.
    void Hover(CItemPopup* popup, int index) {
        test::Move(popup, EntryCentre(popup, index));
        h->Pump(10);
    }
    void ClickEntry(CItemPopup* popup, int index) {
        test::Click(popup, EntryCentre(popup, index));
        h->Pump(10);
    }
    // Entry `index` (0-based) of the submenu opened from function-menu entry `code`.
    void ChooseFromSubmenu(int button, int code, int index) {
        CComboPopup* menu = OpenMenu(button);
        ASSERT_NE(menu, nullptr);
        Hover(menu, code - 1);
        CItemPopup* sub = Submenu();
        ASSERT_NE(sub, nullptr);
        ClickEntry(sub, index);
    }
    void WaitForWrite() {
        // A pending write to the mouse is marked by the apply timer. Once it has gone, Settle
        // runs, so the mouse's settings are read after the write has been handled.
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    bool MenusGone() {
        // True only once both popup slots are empty; a submenu left open on its own counts as not
        // gone. False if PumpUntil gives up first.
        return h->PumpUntil([&] { return Menu() == nullptr && Submenu() == nullptr; });
    }
    KeyCode Slot(int button) {
        // Profile keys are 0-based: button 4 reads keys[3].
        return h->profile().keys[static_cast<std::size_t>(button - 1)].code;
    }
    // What the mouse holds for the window's button 1-7 (the device numbers
    // two of them the other way round).
    KeyCode OnMouse(int button) {
        // The index goes through deviceButtonKey before indexing the device's keys, so Slot(n) and
        // OnMouse(n) compare the same physical button even where the numbering differs.
        const int deviceButton = deviceButtonKey(button - 1);
        return h->mouse().settings().keys[static_cast<std::size_t>(deviceButton)];
    }
    // Display texts are compared against the loaded language table rather than against literal
    // strings.
    std::u16string Text(int entry) { return h->language()[entry]; }
    // Once a modal dialog of class T runs, `act` is called with it.
    template <typename T>
    void WhenDialogRuns(std::function<void(T&)> act) {
        // The callback must be registered before the click that leads to the dialog, because the
        // dialog is modal and runs later, after the menus have gone.
        test::WhenModal<T>(&window(), std::move(act));
    }

    std::unique_ptr<WindowHarness> h;
};

// The function menu has 15 entries, and its office entry (index 11) shows language text 31. It
// opens at (box.left + 161, box.bottom - 20). Resting on entry 11 opens the nine-entry office
// submenu at the menu's right edge, level with the hovered entry's top. Choosing its first entry
// closes both popups and clears the box's mark. The box then shows text 53, and exactly one
// key-assignment frame is sent.
TEST_F(ButtonPageTest, OfficeCopyOnButtonFourSendsOneKeyFrame) {
    Start();
    CComboPopup* menu = OpenMenu(4);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Box(4)->popupOpen);
    ASSERT_EQ(menu->Items().size(), 15u);
    EXPECT_EQ(menu->Items()[11].text, QString::fromStdU16String(Text(31)));
    // Its left edge 161 right of the box's left, its top 20 above the box's bottom.
    const Rect box = Box(4)->GetRect();
    EXPECT_EQ(menu->pos(), window().mapToGlobal(QPoint(box.left + 161, box.bottom - 20)));

    Hover(menu, 11);
    CItemPopup* office = Submenu();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->kind(), COfficePopup::kKind);
    ASSERT_EQ(office->Items().size(), 9u);
    EXPECT_EQ(office->pos(), menu->mapToGlobal(QPoint(menu->width(), menu->Items()[11].rect.top)));

    // Counting before the click shows the choice adds one key frame, not a resend of every button.
    const int keyFrames = h->FramesWritten(proto::kCmdKeyAssignment);
    ClickEntry(office, 0);
    EXPECT_TRUE(MenusGone());
    EXPECT_FALSE(Box(4)->popupOpen);
    EXPECT_EQ(Box(4)->displayText, QString::fromStdU16String(Text(53)));
    WaitForWrite();
    EXPECT_EQ(h->FramesWritten(proto::kCmdKeyAssignment), keyFrames + 1);
    EXPECT_EQ(Slot(4), (KeyCode{0x70, 0x01, 0x06}));
    EXPECT_EQ(OnMouse(4), (KeyCode{0x70, 0x01, 0x06}));
}

// For each submenu, the test picks the function-menu code that opens it. DPI uses entry::kDpi,
// multimedia 11, office 12, and anything else 13. Every entry of that submenu's function table is
// then chosen on button 5, and the mouse must hold the table's code.
TEST_F(ButtonPageTest, EverySubmenuEntryReachesTheMouseWithItsTableCode) {
    Start();
    for (const SubmenuMessages& m : kSubmenus) {
        const int code = m.menu == edit::FunctionMenu::Dpi          ? entry::kDpi
                         : m.menu == edit::FunctionMenu::Multimedia ? 11
                         : m.menu == edit::FunctionMenu::Office     ? 12
                                                                    : 13;
        const auto functions = edit::menuFunctions(m.menu);
        for (std::size_t i = 0; i < functions.size(); ++i) {
            // Button 5 is reused throughout. Waiting for the write after each choice ties each
            // mouse reading to that one choice.
            ChooseFromSubmenu(5, code, static_cast<int>(i));
            WaitForWrite();
            EXPECT_EQ(OnMouse(5), functions[i].code) << functions[i].key;
        }
    }
    // And the main menu's own fixed entries.
    for (int code : {2, 3, 4, 5, 8, 14, 15, 1}) {
        ClickEntry(OpenMenu(5), code - 1);
        WaitForWrite();
        EXPECT_EQ(OnMouse(5), MenuEntryFunction(code)->code) << code;
    }
}

// Hovering the DPI entry opens the DPI submenu. Hovering entry 10 then replaces it with the
// multimedia one, and hovering entry 2 closes it. Clicking any submenu entry changes neither the
// open menu, nor the box's mark, nor the profile.
TEST_F(ButtonPageTest, SubmenusOpenOnHoverOneAtATimeAndTheirEntriesDoNothingWhenClicked) {
    Start();
    const ProfileSettings before = h->profile();
    CComboPopup* menu = OpenMenu(3);
    ASSERT_NE(menu, nullptr);
    Hover(menu, entry::kDpi - 1);
    // A QPointer becomes null when its popup object is destroyed. That is how the test sees the
    // old submenu removed rather than merely hidden.
    QPointer<CItemPopup> dpi = Submenu();
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(dpi->kind(), CDPIPopup::kKind);
    Hover(menu, 10);
    ASSERT_TRUE(h->PumpUntil([&] { return dpi.isNull(); }));
    ASSERT_NE(Submenu(), nullptr);
    EXPECT_EQ(Submenu()->kind(), CMultimediaPopup::kKind);
    // Resting on an entry without a submenu closes the open one.
    QPointer<CItemPopup> media = Submenu();
    Hover(menu, 2);
    ASSERT_TRUE(h->PumpUntil([&] { return media.isNull(); }));
    EXPECT_EQ(Submenu(), nullptr);

    for (int code : {6, 9, 11, 12, 13})
        ClickEntry(menu, code - 1);
    EXPECT_EQ(Menu(), menu) << "entries with a submenu are not choices";
    EXPECT_TRUE(Box(3)->popupOpen);
    EXPECT_EQ(h->profile(), before);
}

// Button 1 holds the only primary click, so choosing entry 14 on it is refused. The slot and the
// box text (language 20) stay, nothing is queued or sent, and the notice carries language text
// 151. Once entry 0 moves the primary click to button 2, the same choice on button 1 goes through
// and leaves it empty. The primary click count stays at one.
TEST_F(ButtonPageTest, TheOnlyLeftClickIsRestoredWithANoticeAndNothingSent) {
    Start();
    ASSERT_EQ(Slot(1), kPrimaryClick);
    const int frames = h->FramesWritten();
    // Set before the choice, because the notice only comes after the menus have gone.
    CAttentionDlg::SetNextAnswer(kIdOk);
    ClickEntry(OpenMenu(1), 14);  // disable
    EXPECT_TRUE(MenusGone());
    EXPECT_EQ(Slot(1), kPrimaryClick);
    EXPECT_EQ(Box(1)->displayText, QString::fromStdU16String(Text(20)));
    // No apply timer means nothing was queued for the mouse. The frame count after Settle confirms
    // that no frame left either.
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    // The notice's text is read only after the window's timer 20 has gone.
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(20); }));
    EXPECT_EQ(CAttentionDlg::LastMessage(), QString::fromStdU16String(Text(151)));
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), frames);

    // With the left click moved to button 2 first, button 1 may change.
    ClickEntry(OpenMenu(2), 0);
    WaitForWrite();
    ClickEntry(OpenMenu(1), 14);
    WaitForWrite();
    EXPECT_EQ(OnMouse(1), (KeyCode{}));
    EXPECT_EQ(OnMouse(2), kPrimaryClick);
    EXPECT_EQ(edit::primaryClickCount(h->profile()), 1);
}

TEST_F(ButtonPageTest, LeavingTheMenusClosesThemAndLeavesTheSlot) {
    Start();
    const KeyCode before = Slot(6);
    CComboPopup* menu = OpenMenu(6);
    ASSERT_NE(menu, nullptr);
    Hover(menu, 11);
    ASSERT_NE(Submenu(), nullptr);
    // The focus goes to another program: every menu goes and the box loses
    // its mark.
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(MenusGone());
    EXPECT_FALSE(Box(6)->popupOpen);
    EXPECT_EQ(Slot(6), before);

    // A press on the window closes the menu; its release does not open it again.
    ASSERT_NE(OpenMenu(6), nullptr);
    // One press and release on box 6. The press closes the open menu, and the release then opens
    // none. The next click, on box 7, shows the suppression lasts for that one release only.
    h->Click(2012 + 6);
    EXPECT_TRUE(MenusGone());
    EXPECT_FALSE(Box(6)->popupOpen);
    EXPECT_NE(OpenMenu(7), nullptr) << "the next click opens a menu again";
    EXPECT_TRUE(Box(7)->popupOpen);
    EXPECT_FALSE(Box(6)->popupOpen);
    EXPECT_EQ(Slot(6), before);
}

// After the menu takes the focus, the main window is activated. The test requires the focus to
// have really passed through the main window, and the same menu to end up active again with box 2
// still marked.
TEST_F(ButtonPageTest, AFocusHandedStraightBackToTheWindowLeavesTheMenuOpen) {
    Start();
    QPointer<CComboPopup> menu = OpenMenu(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(h->PumpUntil([&] { return QApplication::activeWindow() == menu; }));
    // Before anything reached the menu, the window system gives the focus
    // back to the main window (sway's Xwayland does): the menu stays open
    // and asks for the focus again.
    bool windowHadFocus = false;
    // Records whether the focus ever reached the main window's handle. Without it, the test would
    // also pass if activateWindow had no effect at all.
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* focused) {
            windowHadFocus = windowHadFocus || focused == window().windowHandle();
        });
    window().activateWindow();
    EXPECT_TRUE(h->PumpUntil(
        [&] { return windowHadFocus && !menu.isNull() && QApplication::activeWindow() == menu; }));
    // Disconnected so later focus changes in this test no longer run the lambda.
    QObject::disconnect(watch);
    EXPECT_TRUE(windowHadFocus);
    EXPECT_EQ(Menu(), menu);
    EXPECT_TRUE(Box(2)->popupOpen);

    // A press on the window still closes it.
    h->Click(2012 + 2);
    EXPECT_TRUE(MenusGone());
    EXPECT_FALSE(Box(2)->popupOpen);
}

// Worked example at scale 1: with the box's bottom at global 900 and a screen bottom of 1079, top
// = 880 and overflow = 880 + 314 - 1079 = 115. The expected y is 880 - 115 - 20 = 745. With height
// 332 (15 × 22 + 2), the geometry's bottom is 1076, within the screen.
TEST_F(ButtonPageTest, NearTheScreensBottomTheMenuMovesUp) {
    Start();
    const QRect screen = window().screen()->geometry();
    // Puts box 7's bottom near the screen's bottom, so the menu cannot fit below the box.
    window().move(window().x(), screen.bottom() - Box(7)->GetRect().bottom);
    h->Pump(20);
    CComboPopup* menu = OpenMenu(7);
    ASSERT_NE(menu, nullptr);
    const Rect box = Box(7)->GetRect();
    const int top = window().mapToGlobal(QPoint(0, box.bottom - 20)).y();
    const int overflow = top + 314 - screen.bottom();
    ASSERT_GT(overflow, 0);
    EXPECT_EQ(menu->y(), top - overflow - 20);
    EXPECT_LE(menu->geometry().bottom(), screen.bottom());
}

// The dialog is filled with interval 5 and count 0 and confirmed. The interval shows up as the
// slot's second byte. The box's text becomes "Rapid Fire".
TEST_F(ButtonPageTest, RapidFireFromTheMenuIsStoredAndSent) {
    Start();
    WhenDialogRuns<CFireKeyDlg>([](CFireKeyDlg& dlg) {
        dlg.IntervalBox()->SetText(QStringLiteral("5"));
        dlg.CountBox()->SetText(QStringLiteral("0"));
        const CControlBase* ok = dlg.GetControl(CDlgBase::kConfirmId);
        test::Click(&dlg, ok->GetRect().toQRect().center());
    });
    ClickEntry(OpenMenu(3), entry::kRapidFire - 1);
    EXPECT_TRUE(MenusGone());
    // Polled rather than checked at once: the dialog runs only after the menus have gone, so the
    // slot changes later than the click.
    ASSERT_TRUE(h->PumpUntil([&] { return Slot(3) == KeyCode{0x30, 5, 0}; }));
    WaitForWrite();
    EXPECT_EQ(OnMouse(3), (KeyCode{0x30, 5, 0}));
    EXPECT_EQ(Box(3)->displayText, QStringLiteral("Rapid Fire"));
}

// In the dialog, Shift is ticked, then left Shift and A are tapped. The slot stores the
// combination's code under the name "Shift+A", and the mouse receives the same code.
TEST_F(ButtonPageTest, AKeyCombinationFromTheShortcutDialogIsStoredAndSent) {
    Start();
    WhenDialogRuns<CShortcutDlg>([](CShortcutDlg& dlg) {
        auto* shift = static_cast<CCheckButton*>(dlg.GetControl(CShortcutDlg::kShiftId));
        test::Click(&dlg, shift->GetRect().toQRect().center());
        // Shift itself (ignored), then A, typed into the dialog.
        test::TapNativeKey(&dlg, test::kXKeyShiftL);
        test::TapNativeKey(&dlg, test::kXKeyA);
        const CControlBase* ok = dlg.GetControl(CDlgBase::kConfirmId);
        test::Click(&dlg, ok->GetRect().toQRect().center());
    });
    ClickEntry(OpenMenu(6), entry::kKeyCombination - 1);
    // The wait is for the combination's type byte, because the dialog runs after the click has
    // returned.
    ASSERT_TRUE(h->PumpUntil([&] { return Slot(6).type == 0x70; }));
    EXPECT_EQ(Slot(6), (KeyCode{0x70, 0x02, 0x04}));
    EXPECT_EQ(h->profile().keys[5].name, u"Shift+A");
    WaitForWrite();
    EXPECT_EQ(OnMouse(6), (KeyCode{0x70, 0x02, 0x04}));
}

// The library popup lists the create entry, a separator, Games and Work. Resting on Games opens
// its two-macro list, and choosing Burst names button 5 with language text 190 followed by
// "Burst". Burst keeps three actions, and its data frames are sent. A macro from Work on button 6
// is refused: the profile stays unchanged, and the notice names Games.
TEST_F(ButtonPageTest, AMacroOfTheFirstSetIsDownloadedAndOtherSetsAreRefused) {
    Start(1, TwoSets());
    CComboPopup* menu = OpenMenu(5);
    ASSERT_NE(menu, nullptr);
    Hover(menu, entry::kMacros - 1);
    auto* library = dynamic_cast<CMacroLibraryPopup*>(Submenu());
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->Items().size(), 4u);
    EXPECT_EQ(library->Items()[0].text, QStringLiteral("Create New Macro Set"));
    EXPECT_TRUE(library->Items()[1].separator);
    EXPECT_EQ(library->Items()[3].text, QStringLiteral("Work"));
    Hover(library, 2);
    // The set list is reached through the library popup, not through a window popup slot.
    CMacroSetPopup* set = library->OpenSetList();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Items().size(), 2u);
    EXPECT_EQ(set->Items()[1].text, QStringLiteral("Reload"));

    ClickEntry(set, 0);
    EXPECT_TRUE(MenusGone());
    // keys[4] is button 5.
    EXPECT_EQ(h->profile().keys[4].name, Text(190) + u"Burst");
    EXPECT_EQ(h->profile().keys[4].macro.usedCount(), 3);
    WaitForWrite();
    // Sent as the first downloaded macro (loop type 2, count 1) with its image.
    EXPECT_EQ(OnMouse(5), (KeyCode{0x90, 0x21, 0x01}));
    ASSERT_TRUE(h->mouse().settings().macros[0].has_value());
    EXPECT_GE(h->FramesWritten(proto::kCmdMacroData), 1);

    // A macro of the second set is refused: the slot keeps the first one.
    const ProfileSettings before = h->profile();
    menu = OpenMenu(6);
    Hover(menu, entry::kMacros - 1);
    library = dynamic_cast<CMacroLibraryPopup*>(Submenu());
    ASSERT_NE(library, nullptr);
    Hover(library, 3);
    ASSERT_NE(library->OpenSetList(), nullptr);
    ClickEntry(library->OpenSetList(), 0);
    EXPECT_TRUE(MenusGone());
    EXPECT_EQ(h->profile(), before);
    EXPECT_TRUE(CAttentionDlg::LastMessage().contains(QStringLiteral("Games")))
        << CAttentionDlg::LastMessage().toStdString();
}

// The manager callback counts its runs and records whether any popup was still open when it ran.
// Choosing the create entry must run it exactly once, after both popups have gone, with box 2 no
// longer marked.
TEST_F(ButtonPageTest, CreateNewMacroSetOpensTheManagerAfterTheMenusHaveGone) {
    Start(1, TwoSets());
    int runs = 0;
    bool menusOpenDuringRun = true;
    window().SetMacroManager([&] {
        ++runs;
        menusOpenDuringRun = Menu() != nullptr || Submenu() != nullptr;
        return false;
    });
    CComboPopup* menu = OpenMenu(2);
    Hover(menu, entry::kMacros - 1);
    ASSERT_NE(Submenu(), nullptr);
    ClickEntry(Submenu(), 0);
    ASSERT_TRUE(h->PumpUntil([&] { return runs == 1; }));
    EXPECT_FALSE(menusOpenDuringRun);
    EXPECT_FALSE(Box(2)->popupOpen);
}

// Burst is first put on button 7. The manager callback then reloads the library file, appends two
// actions to Burst and saves it. Clicking the manager control must resend macro 0 changed, show
// Burst with five actions in the window's library, and leave button 7's code as it was.
TEST_F(ButtonPageTest, AMacroEditedInTheManagerReachesTheMouseAfterItCloses) {
    Start(1, TwoSets());
    CComboPopup* menu = OpenMenu(7);
    Hover(menu, entry::kMacros - 1);
    auto* library = dynamic_cast<CMacroLibraryPopup*>(Submenu());
    ASSERT_NE(library, nullptr);
    Hover(library, 2);
    ASSERT_NE(library->OpenSetList(), nullptr);
    ClickEntry(library->OpenSetList(), 0);
    WaitForWrite();
    const auto before = h->mouse().settings().macros[0];
    ASSERT_TRUE(before.has_value());

    // The manager saves a longer Burst to the library file.
    const auto file = h->dataFolder() / "MacroLibraryFile.mlf";
    window().SetMacroManager([&] {
        MacroLibrary edited;
        EXPECT_TRUE(static_cast<bool>(loadMacroLibrary(edited, file)));
        Macro* burst = edited.setAt(0)->macroAt(0);
        burst->appendAction(MacroAction{{0x41, 0x05, 0, 0}});
        burst->appendAction(MacroAction{{0x41, 0x85, 0, 0}});
        EXPECT_TRUE(saveMacroLibrary(edited, file));
        return true;
    });
    h->Click(id::kMacroManager);
    WaitForWrite();
    const auto after = h->mouse().settings().macros[0];
    ASSERT_TRUE(after.has_value());
    EXPECT_NE(after, before);
    EXPECT_EQ((*after)[3], 4) << "four commands now";
    EXPECT_EQ(h->macros().setAt(0)->macroAt(0)->usedCount(), 5);
    EXPECT_EQ(OnMouse(7), (KeyCode{0x90, 0x21, 0x01}));
}

// At scales 1 and 2, the menu must measure 162 × 332 and 324 × 664. Each popup's surface is saved
// to the render folder with the suffix @1x.png or @2x.png, along with a render of the whole
// window.
TEST_F(ButtonPageTest, MenusAndListsRenderAtScaleOneAndTwo) {
    for (int scale : {1, 2}) {
        Start(scale, TwoSets());
        const QString suffix = QStringLiteral("@%1x.png").arg(scale);
        auto save = [&](CWndPopup* popup, const char* name) {
            EXPECT_TRUE(popup->Surface().save(QStringLiteral(VANTOR_RENDER_DIR "/") +
                                              QLatin1String(name) + suffix));
        };
        // A submenu opens once the pointer rests on its entry; a loaded
        // machine may take more than one turn of the event loop for that.
        auto submenuOf = [&](CItemPopup* menu, int index) -> CItemPopup* {
            Hover(menu, index);
            h->PumpUntil([&] { return Submenu() != nullptr; });
            return Submenu();
        };
        CComboPopup* menu = OpenMenu(1);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->width(), 162 * scale);
        EXPECT_EQ(menu->height(), (15 * 22 + 2) * scale);
        Hover(menu, 2);
        save(menu, "button-menu");
        const std::pair<int, const char*> subs[] = {{entry::kDpi, "button-menu-dpi"},
                                                    {11, "button-menu-multimedia"},
                                                    {12, "button-menu-office"},
                                                    {13, "button-menu-windows"}};
        for (const auto& [code, name] : subs) {
            CItemPopup* sub = submenuOf(menu, code - 1);
            ASSERT_NE(sub, nullptr)
                << name << (Menu() == nullptr ? ": the menu closed" : ": the menu is open");
            save(sub, name);
        }
        auto* library = dynamic_cast<CMacroLibraryPopup*>(submenuOf(menu, entry::kMacros - 1));
        ASSERT_NE(library, nullptr);
        Hover(library, 2);
        // The PumpUntil result is not checked here; the ASSERT that follows reports a list that
        // never opened.
        h->PumpUntil([&] { return library->OpenSetList() != nullptr; });
        ASSERT_NE(library->OpenSetList(), nullptr);
        save(library, "button-menu-macro-library");
        save(library->OpenSetList(), "button-menu-macro-set");
        window().RenderWindow().save(QStringLiteral(VANTOR_RENDER_DIR "/button-menu-box") + suffix);
        // Destroys the harness at the end of each pass, so the next scale's Start builds a fresh
        // window.
        h.reset();
    }
}

}  // namespace
}  // namespace vantor
