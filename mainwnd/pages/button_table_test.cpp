// The button page across every function and every road to it: each fixed
// entry of the function menu, each entry of its DPI, multimedia, office and
// Windows submenus, each macro of the list, rapid fire and key combinations
// from their dialogs. Each row is assigned to one of buttons 2-7 (stored,
// shown, sent), then to button 1, which holds the only left click: that is
// refused everywhere, with the notice, nothing stored and nothing sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/setting_groups.h"
#include "dialogs/fire_key_dlg.h"
#include "dialogs/shortcut_dlg.h"
#include "macro/macro_library.h"
#include "mainwnd/testing/modal_dialogs.h"
#include "mainwnd/testing/page_fixture.h"
#include "mainwnd/text_entries.h"
#include "platform/edit_box.h"
#include "platform/keyboard_hook.h"
#include "platform/keyboard_hook_test_keys.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"

namespace vantor {
namespace {

using namespace mainwnd;

constexpr KeyCode kLeftClick{0x10, 0x01, 0x00};
// What buttons 2-7 hold at the start: a key combination no row assigns, so
// that every row changes its button.
constexpr KeyCode kPlaceholder{0x70, 0x06, 0x1C};

// The function menu's entries by code (1-15) that open a submenu.
constexpr int kDpiEntry = 6;
constexpr int kRapidFireEntry = 7;
constexpr int kMacroEntry = 9;
constexpr int kKeyCombinationEntry = 10;

// One entry of a menu with the code it stores and its language entry.
struct MenuRow {
    int index;  // 0-based place in its menu
    KeyCode code;
    int nameEntry;
};

// The main menu's fixed entries, the left click aside (tested on its own).
const std::vector<MenuRow> kMainMenu = {{1, {0x10, 0x02, 0x00}, 21}, {2, {0x10, 0x04, 0x00}, 22},
                                        {3, {0x10, 0x10, 0x00}, 23}, {4, {0x10, 0x08, 0x00}, 24},
                                        {7, {0x30, 0x32, 0x03}, 27}, {13, {0x60, 0x04, 0x00}, 33},
                                        {14, {0x00, 0x00, 0x00}, 34}};
const std::vector<MenuRow> kDpiMenu = {
    {0, {0x40, 0x02, 0x00}, 40}, {1, {0x40, 0x03, 0x00}, 41}, {2, {0x40, 0x01, 0x00}, 42}};
const std::vector<MenuRow> kMultimediaMenu = {
    {0, {0x80, 0x83, 0x01}, 43}, {1, {0x80, 0xB6, 0x00}, 44}, {2, {0x80, 0xB5, 0x00}, 45},
    {3, {0x80, 0xB7, 0x00}, 46}, {4, {0x80, 0xCD, 0x00}, 47}, {5, {0x80, 0xE2, 0x00}, 48},
    {6, {0x80, 0xE9, 0x00}, 49}, {7, {0x80, 0xEA, 0x00}, 50}, {8, {0x80, 0x8A, 0x01}, 51},
    {9, {0x80, 0x92, 0x01}, 52}};
const std::vector<MenuRow> kOfficeMenu = {
    {0, {0x70, 0x01, 0x06}, 53}, {1, {0x70, 0x01, 0x19}, 54}, {2, {0x70, 0x01, 0x1B}, 55},
    {3, {0x70, 0x01, 0x04}, 56}, {4, {0x70, 0x01, 0x11}, 57}, {5, {0x70, 0x01, 0x16}, 58},
    {6, {0x70, 0x01, 0x13}, 59}, {7, {0x70, 0x08, 0x08}, 60}, {8, {0x70, 0x01, 0x1D}, 61}};
const std::vector<MenuRow> kWindowsMenu = {
    {0, {0x80, 0x94, 0x01}, 62}, {1, {0x70, 0x04, 0x3D}, 63}, {2, {0x70, 0x08, 0x07}, 64},
    {3, {0x70, 0x08, 0x15}, 65}, {4, {0x70, 0x08, 0x51}, 66}, {5, {0x70, 0x08, 0x52}, 67}};

// A macro library whose first set holds three macros of one, two and three
// actions, and a second set.
MacroLibrary Library() {
    MacroLibrary library;
    MacroSet& first = library.appendSet(u"Games");
    const char16_t* names[] = {u"One", u"Two", u"Three"};
    for (int m = 0; m < 3; ++m) {
        Macro& macro = first.appendMacro(names[m]);
        for (int a = 0; a <= m; ++a)
            macro.appendAction(MacroAction{{0x41, static_cast<std::uint8_t>(0x04 + a), 0, 0}});
    }
    library.appendSet(u"Work").appendMacro(u"Sign").appendAction(MacroAction{{0x41, 0x16, 0, 0}});
    return library;
}

class ButtonTable : public test::PageFixture {
protected:
    // One way to give a button a function: `choose` does it for button 1-7;
    // `code` is what the slot then holds (a macro's is checked by its name
    // and actions instead), `name` what the box shows.
    struct Row {
        std::string label;
        std::function<void(int button)> choose;
        std::optional<KeyCode> code;
        std::u16string name;
        int macroActions = 0;
    };

    void StartWithPlaceholders() {
        test::HarnessOptions options;
        options.macros = Library();
        Start(options, [](SettingsModel& model) {
            ProfileSettings& p = model.store.current();
            p.keys[0].code = kLeftClick;
            for (int k = 1; k < kButtonCount; ++k)
                p.keys[static_cast<std::size_t>(k)] =
                    KeyAssignment{u"Placeholder", kPlaceholder, {}};
        });
    }

    CComboButton* Box(int button) {
        return window().Control<CComboButton>(id::kFirstFunctionBox + button - 1);
    }
    CItemPopup* Menu() {
        return dynamic_cast<CItemPopup*>(window().Popup(popup_slot::kFunctionMenu));
    }
    CItemPopup* Submenu() {
        return dynamic_cast<CItemPopup*>(window().Popup(popup_slot::kFunctionSubmenu));
    }
    CItemPopup* OpenMenu(int button) {
        h->Click(id::kFirstFunctionBox + button - 1);
        h->PumpUntil([&] { return Menu() != nullptr; }, 2000);
        return Menu();
    }
    void Hover(CItemPopup* popup, int index) {
        test::Move(popup, popup->Items()[static_cast<std::size_t>(index)].rect.toQRect().center());
        QCoreApplication::processEvents();
    }
    void ClickEntry(CItemPopup* popup, int index) {
        test::Click(popup, popup->Items()[static_cast<std::size_t>(index)].rect.toQRect().center());
        QCoreApplication::processEvents();
    }
    bool MenusGone() {
        return h->PumpUntil([&] { return Menu() == nullptr && Submenu() == nullptr; });
    }
    const KeyAssignment& Slot(int button) {
        return h->profile().keys[static_cast<std::size_t>(button - 1)];
    }
    KeyCode OnMouse(int button) {
        return h->mouse().settings().keys[static_cast<std::size_t>(deviceButtonKey(button - 1))];
    }

    // Rows of a menu: entry `menuEntry` (0 for the main menu's own entries)
    // with each of its submenu's rows.
    std::vector<Row> MenuRows(int menuEntry, const std::vector<MenuRow>& rows) {
        std::vector<Row> out;
        for (const MenuRow& r : rows)
            out.push_back(
                {"menu " + std::to_string(menuEntry) + " entry " + std::to_string(r.index + 1),
                 [this, menuEntry, index = r.index](int button) {
                     CItemPopup* menu = OpenMenu(button);
                     ASSERT_NE(menu, nullptr);
                     if (menuEntry == 0) {
                         ClickEntry(menu, index);
                     } else {
                         Hover(menu, menuEntry - 1);
                         ASSERT_TRUE(h->PumpUntil([&] { return Submenu() != nullptr; }));
                         ClickEntry(Submenu(), index);
                     }
                     EXPECT_TRUE(MenusGone());
                 },
                 r.code, Text(r.nameEntry)});
        return out;
    }
    std::vector<Row> MacroRows() {
        std::vector<Row> out;
        const char16_t* names[] = {u"One", u"Two", u"Three"};
        for (int m = 0; m < 3; ++m)
            out.push_back({"macro " + std::to_string(m + 1),
                           [this, m](int button) {
                               CItemPopup* menu = OpenMenu(button);
                               ASSERT_NE(menu, nullptr);
                               Hover(menu, kMacroEntry - 1);
                               ASSERT_TRUE(h->PumpUntil([&] { return Submenu() != nullptr; }));
                               auto* library = dynamic_cast<CMacroLibraryPopup*>(Submenu());
                               ASSERT_NE(library, nullptr);
                               Hover(library, 2);  // the first set, below "new" and a separator
                               ASSERT_TRUE(
                                   h->PumpUntil([&] { return library->OpenSetList() != nullptr; }));
                               ClickEntry(library->OpenSetList(), m);
                               EXPECT_TRUE(MenusGone());
                           },
                           std::nullopt, Text(190) + names[m], m + 1});
        return out;
    }
    // Function-menu entry `entry` of `button` opens dialog T, which `drive`
    // fills in and confirms; returns once the dialog has ended.
    template <typename T>
    void ThroughDialog(int button, int entry, std::function<void(T&)> drive) {
        auto ran = std::make_shared<bool>(false);
        WhenModal<T>([ran, drive](T& dlg) {
            *ran = true;
            drive(dlg);
        });
        CItemPopup* menu = OpenMenu(button);
        ASSERT_NE(menu, nullptr);
        ClickEntry(menu, entry - 1);
        EXPECT_TRUE(MenusGone());
        ASSERT_TRUE(h->PumpUntil([&] { return *ran && !DialogRuns<T>(); }));
    }
    template <typename T>
    static bool DialogRuns() {
        return test::RunningModal<T>() != nullptr;
    }
    std::vector<Row> RapidFireRows() {
        std::vector<Row> out;
        std::u16string name = Text(26);
        if (!name.empty() && name.back() == u'+')
            name.pop_back();
        for (const auto& [interval, count] : {std::pair{5, 0}, {255, 255}, {40, 3}})
            out.push_back({"rapid fire " + std::to_string(interval) + "/" + std::to_string(count),
                           [this, interval, count](int button) {
                               ThroughDialog<CFireKeyDlg>(
                                   button, kRapidFireEntry, [interval, count](CFireKeyDlg& dlg) {
                                       dlg.IntervalBox()->SetText(QString::number(interval));
                                       dlg.CountBox()->SetText(QString::number(count));
                                       ClickIn(dlg, CDlgBase::kConfirmId);
                                   });
                           },
                           KeyCode{0x30, static_cast<std::uint8_t>(interval),
                                   static_cast<std::uint8_t>(count)},
                           name});
        return out;
    }
    std::vector<Row> KeyCombinationRows() {
        // The key is typed into the dialog, by its X keycode.
        struct Combination {
            std::vector<int> boxes;
            std::uint32_t xKeycode;
            KeyCode code;
        };
        const Combination combinations[] = {
            {{CShortcutDlg::kShiftId}, 38 /* A */, {0x70, 0x02, 0x04}},
            {{CShortcutDlg::kCtrlId, CShortcutDlg::kAltId}, 56 /* B */, {0x70, 0x05, 0x05}},
            {{CShortcutDlg::kWinId}, 71 /* F5 */, {0x70, 0x08, 0x3E}},
        };
        std::vector<Row> out;
        for (const Combination& c : combinations)
            out.push_back({"key combination " + std::to_string(c.code.data1) + "/" +
                               std::to_string(c.code.data2),
                           [this, c](int button) {
                               ThroughDialog<CShortcutDlg>(button, kKeyCombinationEntry,
                                                           [c](CShortcutDlg& dlg) {
                                                               for (int box : c.boxes)
                                                                   ClickIn(dlg, box);
                                                               test::TapNativeKey(&dlg, c.xKeycode);
                                                               ClickIn(dlg, CDlgBase::kConfirmId);
                                                           });
                           },
                           c.code, u""});
        return out;
    }

    // Assigns each row to one of buttons 2-7 in turn, then tries it on
    // button 1, the only one with the left click.
    void WalkRows(const std::vector<Row>& rows) {
        for (std::size_t j = 0; j < rows.size(); ++j) {
            const Row& row = rows[j];
            const int button = 2 + static_cast<int>(j % 6);
            {
                SCOPED_TRACE(row.label + " on button " + std::to_string(button));
                const FrameMark mark = MarkFrames(proto::kCmdKeyAssignment);
                const KeyAssignment before = Slot(button);
                row.choose(button);
                ASSERT_TRUE(h->PumpUntil([&] { return !(Slot(button) == before); }));
                if (row.code) {
                    EXPECT_EQ(Slot(button).code, *row.code);
                } else {
                    EXPECT_EQ(Slot(button).code.type, 0x90);
                    EXPECT_EQ(Slot(button).macro.usedCount(), row.macroActions);
                }
                if (!row.name.empty()) {
                    EXPECT_EQ(Slot(button).name, row.name);
                }
                EXPECT_EQ(Box(button)->displayText.toStdU16String(), Slot(button).name);
                EXPECT_FALSE(Box(button)->popupOpen);
                WaitForWrite();
                if (row.code) {
                    ExpectOneFrameSince(mark);
                    EXPECT_EQ(OnMouse(button), *row.code);
                } else {
                    EXPECT_EQ(OnMouse(button).type, 0x90);
                    EXPECT_GE(h->FramesWritten(proto::kCmdKeyAssignment) - mark.ofCommand, 1);
                }
            }
            ExpectRefusedOnTheOnlyLeftClick(row, 1);
        }
        EXPECT_EQ(h->mouse().totalViolations(), 0);
    }
    void ExpectRefusedOnTheOnlyLeftClick(const Row& row, int button) {
        SCOPED_TRACE(row.label + " on button " + std::to_string(button) + ", the only left click");
        WaitForWrite();
        const auto keys = h->profile().keys;
        const QString shown = Box(button)->displayText;
        const FrameMark mark = MarkFrames(proto::kCmdKeyAssignment);
        row.choose(button);
        EXPECT_TRUE(NoticeSays(text::kKeepPrimaryClick));
        EXPECT_EQ(h->profile().keys, keys);
        EXPECT_EQ(Box(button)->displayText, shown);
        EXPECT_FALSE(Box(button)->popupOpen);
        EXPECT_FALSE(window().HasTimer(timer::kApply));
        h->Settle();
        ExpectNothingSentSince(mark);
        EXPECT_EQ(OnMouse(button), kLeftClick);
    }
};

TEST_F(ButtonTable, EveryFixedEntryOfTheFunctionMenu) {
    StartWithPlaceholders();
    WalkRows(MenuRows(0, kMainMenu));
}

TEST_F(ButtonTable, EveryEntryOfTheDpiSubmenu) {
    StartWithPlaceholders();
    WalkRows(MenuRows(kDpiEntry, kDpiMenu));
}

TEST_F(ButtonTable, EveryEntryOfTheMultimediaSubmenu) {
    StartWithPlaceholders();
    WalkRows(MenuRows(11, kMultimediaMenu));
}

TEST_F(ButtonTable, EveryEntryOfTheOfficeSubmenu) {
    StartWithPlaceholders();
    WalkRows(MenuRows(12, kOfficeMenu));
}

TEST_F(ButtonTable, EveryEntryOfTheWindowsSubmenu) {
    StartWithPlaceholders();
    WalkRows(MenuRows(13, kWindowsMenu));
}

TEST_F(ButtonTable, EveryMacroOfTheFirstSet) {
    StartWithPlaceholders();
    WalkRows(MacroRows());
}

TEST_F(ButtonTable, RapidFireFromItsDialog) {
    StartWithPlaceholders();
    WalkRows(RapidFireRows());
}

TEST_F(ButtonTable, KeyCombinationsFromTheirDialog) {
    StartWithPlaceholders();
    WalkRows(KeyCombinationRows());
}

// The left click moves from button to button through the menu; whichever
// button holds it last cannot give it away, and the one it left may change.
TEST_F(ButtonTable, TheLeftClickMovesToEveryButtonAndTheLastOneKeepsIt) {
    StartWithPlaceholders();
    const std::vector<Row> disable = MenuRows(0, {{14, {0, 0, 0}, 34}});
    const std::vector<Row> left = MenuRows(0, {{0, kLeftClick, 20}});
    for (int button = 1; button <= kButtonCount; ++button) {
        SCOPED_TRACE(testing::Message() << "left click on button " << button);
        if (button > 1) {
            left[0].choose(button);
            ASSERT_TRUE(h->PumpUntil([&] { return Slot(button).code == kLeftClick; }));
            EXPECT_EQ(Box(button)->displayText.toStdU16String(), Text(20));
            WaitForWrite();
            disable[0].choose(button - 1);
            ASSERT_TRUE(h->PumpUntil([&] { return Slot(button - 1).code == KeyCode{}; }));
            WaitForWrite();
            EXPECT_EQ(OnMouse(button - 1), KeyCode{});
        }
        // Choosing the left click again where it is changes nothing.
        left[0].choose(button);
        EXPECT_EQ(Slot(button).code, kLeftClick);
        WaitForWrite();
        EXPECT_EQ(OnMouse(button), kLeftClick);
        ExpectRefusedOnTheOnlyLeftClick(disable[0], button);
    }
}

}  // namespace
}  // namespace vantor
