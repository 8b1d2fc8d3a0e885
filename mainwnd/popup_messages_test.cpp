// The message numbers the main window gives the popups it opens: each menu
// closes with the message its handler listens to, whatever the toolkit's
// classes are. Driven with real pointer events on the virtual mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "mainwnd/control_ids.h"
#include "mainwnd/function_menu.h"
#include "mainwnd/testing/window_harness.h"
#include "platform/test_events.h"
#include "ui/popup_menus.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::WindowHarness;

// The harness takes the bin folder with a trailing slash; the folder comes from the compile-time
// string macro, joined to the slash literal.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

// One set holding one macro with a single action, so the macro library submenu has a set to rest
// on.
MacroLibrary OneSet() {
    MacroLibrary library;
    library.appendSet(u"Games").appendMacro(u"Burst").appendAction(MacroAction{{0x41, 4, 0, 0}});
    return library;
}

class PopupMessagesTest : public ::testing::Test {
protected:
    // Each test gets a fresh window on this library. It waits until the monitor reports the
    // virtual mouse online and then settles, so the start-up writes are done before any click.
    void SetUp() override {
        test::HarnessOptions options;
        options.macros = OneSet();
        h = std::make_unique<WindowHarness>(kAppFolder, options);
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        h->Settle();
    }
    CVantorDlg& window() { return h->window(); }
    template <typename P>
    P* In(int slot) {
        // The dynamic_cast yields null both for an empty slot and for a popup of another class, so
        // one ASSERT_NE covers both cases.
        return dynamic_cast<P*>(window().Popup(slot));
    }
    // Items() is zero-based. The pointer moves to the entry's centre and the loop runs 10 ms so
    // the popup handles the hover.
    void Hover(CItemPopup* popup, int index) {
        test::Move(popup, popup->Items()[static_cast<std::size_t>(index)].rect.toQRect().center());
        h->Pump(10);
    }
    void ClickEntry(CItemPopup* popup, int index, Qt::MouseButton button) {
        test::Click(popup, popup->Items()[static_cast<std::size_t>(index)].rect.toQRect().center(),
                    button);
        h->Pump(10);
    }
    std::unique_ptr<WindowHarness> h;
};

TEST_F(PopupMessagesTest, TheFunctionMenuAndItsSubmenusCloseWithTheirOwnMessages) {
    h->Click(id::kFirstFunctionBox + 2);
    h->Pump(10);
    auto* menu = In<CComboPopup>(popup_slot::kFunctionMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->kind(), CComboPopup::kKind);
    EXPECT_EQ(menu->CloseMessage(), 1029u);

    // Each row gives the entry code, the submenu class expected, and its close message.
    const struct {
        int code;
        int kind;
        unsigned close;
    } submenus[] = {{entry::kDpi, CDPIPopup::kKind, 1042},
                    {11, CMultimediaPopup::kKind, 1045},
                    {12, COfficePopup::kKind, 1162},
                    {13, CWindowsManagePopup::kKind, 1159},
                    {entry::kMacros, CMacroLibraryPopup::kKind, 1047}};
    for (const auto& s : submenus) {
        SCOPED_TRACE(s.code);
        // Entry codes count from 1 and Items() from 0: code 11 rests on item 10.
        Hover(menu, s.code - 1);
        // Checking the kind, not only non-null, keeps the submenu from the previous row from
        // passing.
        ASSERT_TRUE(h->PumpUntil([&] {
            const CWndPopup* open = In<CItemPopup>(popup_slot::kFunctionSubmenu);
            return open != nullptr && open->kind() == s.kind;
        }));
        // The dereference relies on the wait above having found a popup in the slot.
        EXPECT_EQ(In<CItemPopup>(popup_slot::kFunctionSubmenu)->CloseMessage(), s.close);
    }

    // The macro library's set list, opened by resting on the set.
    auto* library = In<CMacroLibraryPopup>(popup_slot::kFunctionSubmenu);
    // The loop ends on the macros row, so the submenu slot still holds the library popup.
    ASSERT_NE(library, nullptr);
    Hover(library, 2);
    // QPointer nulls itself if the set list is deleted, so a list that closed at once fails here.
    QPointer<CMacroSetPopup> list = library->OpenSetList();
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(list->kind(), 100);
    EXPECT_EQ(list->CloseMessage(), 1050u);
}

TEST_F(PopupMessagesTest, TheEffectProfileListAndSlotMenusCloseWithTheirOwnMessages) {
    // There is no pump after this click, so the effect menu must be in its slot as soon as the
    // click returns.
    h->Click(id::kEffect);
    auto* effects = In<CComboLightingPopup>(popup_slot::kEffectMenu);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->CloseMessage(), 1146u);
    // Losing the focus reaches the window's handler, which closes the menu.
    QPointer<CWndPopup> alive(effects);
    // Activating the menu and then clearing the active window makes the menu lose the focus.
    QApplication::setActiveWindow(effects);
    QApplication::setActiveWindow(nullptr);  // another program took the focus
    // Waits until the menu object itself is destroyed, not merely hidden.
    ASSERT_TRUE(h->PumpUntil([&] { return alive.isNull(); }));
    EXPECT_EQ(window().Popup(popup_slot::kEffectMenu), nullptr);

    h->Click(id::kProfileList);
    auto* profiles = In<CComboProfilePopup>(popup_slot::kProfileList);
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->CloseMessage(), 1126u);
    // A right click, not a left one, on an entry asks for the slot menu.
    ClickEntry(profiles, 1, Qt::RightButton);
    auto* slot = In<CProfileRKeyPopup>(popup_slot::kProfileSlotMenu);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->CloseMessage(), 1165u);
}

}  // namespace
}  // namespace vantor
