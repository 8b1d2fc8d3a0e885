// The button page: each of the boxes 2013-2019 opens the function menu of its
// button; resting on entries 6, 11, 12 and 13 opens the DPI, multimedia,
// office and Windows submenus, on entry 9 the macro library with a list of
// macros per set; entries 7 and 10 open the rapid-fire and key-combination
// dialogs once the menus have gone. Every choice is stored through the button
// rules of edit/ (the ones vantorctl calls): a choice that would leave no
// button with the left click is refused, the box shows its slot again and a
// notice follows from timer 20; nothing is sent then.
//
// Only one function menu and one submenu are open at a time. They close when
// a choice is made, when the window is pressed, and when none of them has the
// focus any more (the user went to another window); the box then loses its
// menu-open mark.
#include <QApplication>
#include <QTimer>

#include "dialogs/fire_key_dlg.h"
#include "dialogs/shortcut_dlg.h"
#include "edit/button_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/function_menu.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "ui/combo_button.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr unsigned kMenuResult = 1027;
constexpr unsigned kMenuDismissed = 1029;
constexpr unsigned kPlainEntryHovered = 1033;
constexpr unsigned kOpenShortcutDialog = 1034;
constexpr unsigned kKeyCombinationChosen = 1035;
constexpr unsigned kMacroLibraryDismissed = 1047;
constexpr unsigned kMacroLibraryOpen = 1048;
constexpr unsigned kMacroSetDismissed = 1050;
constexpr unsigned kOpenRapidFireDialog = 1061;
constexpr unsigned kRapidFireChosen = 1062;

// The function menu opens right of the box, its top above the box's bottom;
// when that much menu would pass the screen's bottom it moves up.
constexpr int kMenuLeftOfBox = 161;
constexpr int kMenuTopAboveBoxBottom = 20;
constexpr int kMenuHeight = 314;
constexpr int kMenuWidth = 162;

void LoadMenuImages(CItemPopup* popup) {
    popup->LoadItemImages(Skin(QStringLiteral("menu_nr.png")), Skin(QStringLiteral("menu_ov.png")),
                          Skin(QStringLiteral("menusub_nr.png")),
                          Skin(QStringLiteral("menusub_ov.png")));
}

int SlotOfBox(int box) {
    const int slot = box - id::kFirstFunctionBox;
    return slot >= 0 && slot < kButtonCount ? slot : -1;
}

}  // namespace

void CVantorDlg::InstallButtonHandlers() {
    SetHandler(msg::kFunctionBox, [this](WParam box, LParam action) -> LResult {
        // The press that closed a menu does not open one with its release.
        if (action == ev::kClicked && !pressClosedMenus_)
            OpenFunctionMenu(static_cast<int>(box));
        return 0;
    });
    SetHandler(kMenuResult, [this](WParam box, LParam) -> LResult {
        if (box == 0) {
            // Pressed on one of the first entries: keep the menus in front.
            for (int slot : {popup_slot::kFunctionMenu, popup_slot::kFunctionSubmenu})
                if (CWndPopup* popup = Popup(slot))
                    popup->raise();
            return 0;
        }
        const PopupSelection* chosen = Payload<PopupSelection>();
        const edit::FunctionEntry* entry = chosen ? MenuEntryFunction(chosen->code) : nullptr;
        if (entry != nullptr)
            StoreButtonFunction(static_cast<int>(box), [&](int slot) {
                return edit::assignButton(CurrentProfile(), slot,
                                          edit::namedFunction(*entry, ctx_.language));
            });
        return 0;
    });
    for (const SubmenuMessages& m : kSubmenus) {
        SetHandler(m.open, [this, menu = m.menu](WParam, LParam) -> LResult {
            OpenFunctionSubmenu(menu);
            return 0;
        });
        SetHandler(m.result, [this, menu = m.menu](WParam box, LParam) -> LResult {
            const PopupSelection* chosen = Payload<PopupSelection>();
            const edit::FunctionEntry* entry =
                chosen ? SubmenuFunction(menu, chosen->code) : nullptr;
            if (entry != nullptr)
                StoreButtonFunction(static_cast<int>(box), [&](int slot) {
                    return edit::assignButton(CurrentProfile(), slot,
                                              edit::namedFunction(*entry, ctx_.language));
                });
            return 0;
        });
        SetHandler(m.dismissed, [this](WParam, LParam) -> LResult {
            OnFunctionMenuFocusLost();
            return 0;
        });
    }
    for (unsigned dismissed : {kMenuDismissed, kMacroLibraryDismissed, kMacroSetDismissed})
        SetHandler(dismissed, [this](WParam, LParam) -> LResult {
            OnFunctionMenuFocusLost();
            return 0;
        });
    SetHandler(kPlainEntryHovered, [this](WParam, LParam) -> LResult {
        CloseFunctionSubmenu();
        return 0;
    });
    SetHandler(kMacroLibraryOpen, [this](WParam, LParam) -> LResult {
        OpenMacroLibraryMenu();
        return 0;
    });
    SetHandler(CMacroLibraryPopup::kMacroChosenMessage, [this](WParam box, LParam) -> LResult {
        const PopupSelection* chosen = Payload<PopupSelection>();
        if (chosen != nullptr)
            StoreButtonFunction(static_cast<int>(box), [&](int slot) {
                return edit::assignLibraryMacro(CurrentProfile(), slot, ctx_.macros,
                                                chosen->bytes[1], chosen->code, ctx_.language);
            });
        return 0;
    });
    SetHandler(CMacroLibraryPopup::kManagerMessage, [this](WParam, LParam) -> LResult {
        // The manager runs modally: not inside the menu's own mouse handling,
        // whose window goes away meanwhile.
        CloseFunctionMenus();
        QTimer::singleShot(0, this, [this] { OpenMacroManager(); });
        return 0;
    });

    // Rapid fire and key combination: the box is remembered, the menus close
    // and the dialog opens from the posted message.
    auto deferDialog = [this](unsigned dialogMessage) {
        return [this, dialogMessage](WParam box, LParam) -> LResult {
            menuBox_ = static_cast<int>(box);
            CloseFunctionMenus();
            PostMessage(dialogMessage);
            return 0;
        };
    };
    SetHandler(kRapidFireChosen, deferDialog(kOpenRapidFireDialog));
    SetHandler(kKeyCombinationChosen, deferDialog(kOpenShortcutDialog));
    SetHandler(kOpenRapidFireDialog, [this](WParam, LParam) -> LResult {
        RunRapidFireDialog();
        return 0;
    });
    SetHandler(kOpenShortcutDialog, [this](WParam, LParam) -> LResult {
        RunShortcutDialog();
        return 0;
    });
    SetHandler(CFireKeyDlg::kResultMessage, [this](WParam, LParam) -> LResult {
        const auto* record = Payload<NamedKeyCode>();
        if (record != nullptr)
            StoreButtonFunction(menuBox_, [&](int slot) {
                return edit::assignRapidFire(CurrentProfile(), slot, record->code.data1,
                                             record->code.data2, ctx_.language);
            });
        return 0;
    });
    SetHandler(CShortcutDlg::kResultMessage, [this](WParam, LParam) -> LResult {
        const auto* record = Payload<NamedKeyCode>();
        if (record != nullptr && shortcutDlg_ != nullptr)
            StoreButtonFunction(menuBox_, [&](int slot) {
                return edit::assignKeyCombination(CurrentProfile(), slot, record->code.data1,
                                                  shortcutDlg_->CapturedKey());
            });
        return 0;
    });
}

void CVantorDlg::OpenFunctionMenu(int box) {
    auto* combo = Control<CComboButton>(box);
    if (combo == nullptr || SlotOfBox(box) < 0)
        return;
    CloseFunctionMenus();
    combo->popupOpen = true;
    combo->Invalidate();
    menuBox_ = box;

    auto* menu = new CFunctionMenuPopup(ui(), ctx_.language);
    LoadMenuImages(menu);
    const Rect b = combo->GetRect();
    const int s = scale();
    QPoint topLeft =
        mapToGlobal(QPoint(b.left + kMenuLeftOfBox * s, b.bottom - kMenuTopAboveBoxBottom * s));
    topLeft.setY(PopupTopOnScreen(topLeft.y(), kMenuHeight * s, screen(), 20 * s));
    menu->Create(
        this,
        {topLeft.x(), topLeft.y(), topLeft.x() + kMenuWidth * s, topLeft.y() + kMenuHeight * s},
        kMenuResult, static_cast<WParam>(box));
    SetPopup(popup_slot::kFunctionMenu, menu);
}

void CVantorDlg::ShowBesideHoveredEntry(CWndPopup* submenu, unsigned resultMessage) {
    auto* menu = dynamic_cast<CItemPopup*>(Popup(popup_slot::kFunctionMenu));
    if (menu == nullptr || menu->Hovered() < 0) {
        delete submenu;
        return;
    }
    const Rect item = menu->Items()[static_cast<std::size_t>(menu->Hovered())].rect;
    QPoint topLeft = menu->mapToGlobal(QPoint(menu->width(), item.top));
    const int height = submenu->height();
    topLeft.setY(PopupTopOnScreen(topLeft.y(), height, menu->screen(), 0));
    submenu->Create(
        this, {topLeft.x(), topLeft.y(), topLeft.x() + submenu->width(), topLeft.y() + height},
        resultMessage, menu->NotifyParam());
    SetPopup(popup_slot::kFunctionSubmenu, submenu);
}

void CVantorDlg::OpenFunctionSubmenu(edit::FunctionMenu which) {
    CloseFunctionSubmenu();
    for (const SubmenuMessages& m : kSubmenus) {
        if (m.menu != which)
            continue;
        CItemPopup* submenu = NewFunctionSubmenu(ui(), which, ctx_.language);
        LoadMenuImages(submenu);
        ShowBesideHoveredEntry(submenu, m.result);
    }
}

void CVantorDlg::OpenMacroLibraryMenu() {
    CloseFunctionSubmenu();
    auto* library = new CMacroLibraryPopup(ui());
    LoadMenuImages(library);
    std::vector<CMacroLibraryPopup::SetEntry> sets;
    for (const MacroSet& set : ctx_.macros.sets()) {
        CMacroLibraryPopup::SetEntry entry{QString::fromStdU16String(set.name), {}};
        for (const Macro& macro : set.macros())
            entry.macros << QString::fromStdU16String(macro.name);
        sets.push_back(std::move(entry));
    }
    library->SetLibrary(QStringLiteral("Create New Macro Set"), sets);
    ShowBesideHoveredEntry(library, CMacroLibraryPopup::kMacroChosenMessage);
}

void CVantorDlg::CloseFunctionSubmenu() {
    CWndPopup* submenu = Popup(popup_slot::kFunctionSubmenu);
    if (submenu == nullptr)
        return;
    // The function menu takes the focus back before the submenu goes, so
    // leaving the menus later still tells the window.
    if (CWndPopup* menu = Popup(popup_slot::kFunctionMenu);
        menu != nullptr && FunctionMenusHaveFocus())
        menu->activateWindow();
    ClosePopup(popup_slot::kFunctionSubmenu);
}

void CVantorDlg::CloseFunctionMenus() {
    ClosePopup(popup_slot::kFunctionSubmenu);
    ClosePopup(popup_slot::kFunctionMenu);
    for (int i = 0; i < kButtonCount; ++i)
        if (auto* box = Control<CComboButton>(id::kFirstFunctionBox + i);
            box != nullptr && box->popupOpen) {
            box->popupOpen = false;
            box->Invalidate();
        }
}

bool CVantorDlg::FunctionMenuOpen() const {
    return Popup(popup_slot::kFunctionMenu) != nullptr ||
           Popup(popup_slot::kFunctionSubmenu) != nullptr;
}

bool CVantorDlg::FunctionMenusHaveFocus() const {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr)
        return false;
    if (active == Popup(popup_slot::kFunctionMenu) || active == Popup(popup_slot::kFunctionSubmenu))
        return true;
    const auto* library = dynamic_cast<CMacroLibraryPopup*>(Popup(popup_slot::kFunctionSubmenu));
    return library != nullptr && active == library->OpenSetList();
}

void CVantorDlg::OnFunctionMenuFocusLost() {
    // One menu loses the focus to another when a submenu opens: look again
    // once the activation has settled.
    QTimer::singleShot(0, this, [this] {
        if (FunctionMenuOpen() && !FunctionMenusHaveFocus())
            CloseFunctionMenus();
    });
}

void CVantorDlg::OnLButtonDown(unsigned flags, int x, int y) {
    pressClosedMenus_ = FunctionMenuOpen();
    if (pressClosedMenus_)
        CloseFunctionMenus();
    CDlgBase::OnLButtonDown(flags, x, y);
}

void CVantorDlg::StoreButtonFunction(int box,
                                     const std::function<edit::EditResult(int slot)>& rule) {
    CloseFunctionMenus();
    const int slot = SlotOfBox(box);
    if (slot < 0)
        return;
    const MacroSet* first = ctx_.macros.setAt(0);
    Commit(rule(slot),
           {.firstMacroSet = first ? QString::fromStdU16String(first->name) : QString()});
}

void CVantorDlg::RunRapidFireDialog() {
    CFireKeyDlg dialog(ui(), ctx_.language, this, &ctx_.openWindows);
    dialog.DoModal();
}

void CVantorDlg::RunShortcutDialog() {
    CShortcutDlg dialog(ui(), ctx_.language, this, &ctx_.openWindows);
    shortcutDlg_ = &dialog;
    dialog.DoModal();
    shortcutDlg_ = nullptr;
}

}  // namespace vantor
