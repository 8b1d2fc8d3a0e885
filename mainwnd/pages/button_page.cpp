/*
 * Runs the function boxes of the buttons page. Clicking a box opens a function popup beside it,
 * and resting on a category opens its submenu or the macro library in the window's submenu slot. A
 * choice becomes an edit rule, applied to the box's slot and committed through the host. The
 * constructor registers every handler on the PageHost. menuBox_ keeps the box while the rapid-fire
 * or shortcut dialog opens from a posted message. pressClosedMenus_ stops the release of a press
 * that closed the menus from opening a new one. Lost focus is rechecked after a grace timer, so
 * moving between menu and submenu leaves them open.
 */
#include "mainwnd/pages/button_page.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "dialogs/fire_key_dlg.h"
#include "dialogs/shortcut_dlg.h"
#include "edit/button_rules.h"
#include "macrownd/macro_manager_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/function_menu.h"
#include "mainwnd/skin_name.h"
#include "ui/combo_button.h"

namespace vantor::mainwnd {

namespace {

// Message numbers the page routes on its host; each handler below is registered for one of them.
constexpr unsigned kMenuResult = 1027;
constexpr unsigned kMenuDismissed = 1029;
constexpr unsigned kPlainEntryHovered = 1033;
constexpr unsigned kOpenShortcutDialog = 1034;
constexpr unsigned kKeyCombinationChosen = 1035;
constexpr unsigned kMacroLibraryDismissed = 1047;
constexpr unsigned kMacroLibraryOpen = 1048;
constexpr unsigned kMacroSetDismissed = 1050;
constexpr unsigned kMacroChosen = 1052;
constexpr unsigned kMacroManagerChosen = 1053;
constexpr unsigned kOpenRapidFireDialog = 1061;
constexpr unsigned kRapidFireChosen = 1062;

// What the function menu and the macro library menu send; resting on a
// category with a submenu asks for that submenu with its open message.
constexpr CategoryMenuMessages kFunctionMenuMessages{
    .closed = kMenuDismissed,
    .hovered = kPlainEntryHovered,
    .dpiHovered = SubmenuMessagesOf(edit::FunctionMenu::Dpi).open,
    .macrosHovered = kMacroLibraryOpen,
    .multimediaHovered = SubmenuMessagesOf(edit::FunctionMenu::Multimedia).open,
    .officeHovered = SubmenuMessagesOf(edit::FunctionMenu::Office).open,
    .windowsHovered = SubmenuMessagesOf(edit::FunctionMenu::Windows).open,
    .rapidFireChosen = kRapidFireChosen,
    .keyCombinationChosen = kKeyCombinationChosen,
};
// Closing the library or its set list leads to the focus check, choosing a macro stores it, and
// choosing the manager opens the macro manager.
constexpr MacroLibraryMessages kMacroLibraryMessages{
    .closed = kMacroLibraryDismissed,
    .setListClosed = kMacroSetDismissed,
    .macroChosen = kMacroChosen,
    .managerChosen = kMacroManagerChosen,
};

// The function menu opens right of the box, its top above the box's bottom;
// when that much menu would pass the screen's bottom it moves up.
constexpr int kMenuLeftOfBox = 161;
// These are layout units; OpenMenu multiplies them by the window's scale.
constexpr int kMenuTopAboveBoxBottom = 20;
constexpr int kMenuHeight = 314;
constexpr int kMenuWidth = 162;

// Loads the same four skin images into every popup the page opens, so the function menu, the
// submenus and the library look alike.
void LoadMenuImages(CItemPopup* popup) {
    popup->LoadItemImages(Skin(QStringLiteral("menu_nr.png")), Skin(QStringLiteral("menu_ov.png")),
                          Skin(QStringLiteral("menusub_nr.png")),
                          Skin(QStringLiteral("menusub_ov.png")));
}

// Maps a function box id to its button slot. kFirstFunctionBox + 2 gives 2; any id outside 0 to
// kButtonCount - 1 gives -1, which callers treat as no slot.
int SlotOfBox(int box) {
    const int slot = box - id::kFirstFunctionBox;
    return slot >= 0 && slot < kButtonCount ? slot : -1;
}

}  // namespace

// The handlers capture `this`, so the page must outlive any dispatch the host can still make to
// them.
ButtonPage::ButtonPage(PageHost& host) : host_(host) {
    RouteMenus();
    RouteMacroLibrary();
    RouteDialogs();
}

void ButtonPage::RouteMenus() {
    host_.Route(msg::kFunctionBox, [this](WParam box, LParam action) {
        // The press that closed a menu does not open one with its release.
        if (action == ev::kClicked && !pressClosedMenus_)
            OpenMenu(static_cast<int>(box));
    });
    // The box arrives in WParam because OpenMenu passes it as the popup's notify parameter.
    host_.RouteTyped<PopupSelection>(kMenuResult, [this](WParam box, const PopupSelection* chosen) {
        OnMenuResult(static_cast<int>(box), chosen);
    });
    // Each submenu gets three handlers: its open message opens it beside the hovered entry, its
    // result stores the chosen function for the box, and its dismissal starts the focus check.
    for (const SubmenuMessages& m : kSubmenus) {
        host_.Route(m.open, [this, menu = m.menu](WParam, LParam) { OpenSubmenu(menu); });
        host_.RouteTyped<PopupSelection>(
            m.result, [this, menu = m.menu](WParam box, const PopupSelection* chosen) {
                if (chosen != nullptr)
                    StoreNamedFunction(static_cast<int>(box), SubmenuFunction(menu, chosen->code));
            });
        host_.Route(m.dismissed, [this](WParam, LParam) { OnMenuFocusLost(); });
    }
    for (unsigned dismissed : {kMenuDismissed, kMacroLibraryDismissed, kMacroSetDismissed})
        host_.Route(dismissed, [this](WParam, LParam) { OnMenuFocusLost(); });
    // Resting on an entry without a submenu closes any submenu that is open.
    host_.Route(kPlainEntryHovered, [this](WParam, LParam) { CloseSubmenu(); });
}

void ButtonPage::RouteMacroLibrary() {
    host_.Route(kMacroLibraryOpen, [this](WParam, LParam) { OpenMacroLibrary(); });
    host_.RouteTyped<PopupSelection>(
        kMacroChosen, [this](WParam box, const PopupSelection* chosen) {
            if (chosen == nullptr)
                return;
            const MainWindowContext& ctx = host_.Context();
            // Store closes the menus before the rule runs, so the menus are gone even when the box
            // has no slot.
            Store(static_cast<int>(box), [&](int slot) {
                return edit::assignLibraryMacro(host_.Profile(), slot, ctx.macros.library(),
                                                chosen->bytes[1], chosen->code, ctx.language);
            });
        });
    host_.Route(kMacroManagerChosen, [this](WParam, LParam) {
        // The manager runs modally: not inside the menu's own mouse handling,
        // whose window goes away meanwhile.
        CloseMenus();
        // With the window as context, Qt drops the call if the window is destroyed first;
        // otherwise it runs once control returns to the event loop.
        QTimer::singleShot(0, &host_.Window(), [this] { host_.OpenMacroManager(); });
    });
}

void ButtonPage::RouteDialogs() {
    // Rapid fire and key combination: the box is remembered, the menus close
    // and the dialog opens from the posted message.
    auto deferDialog = [this](unsigned dialogMessage) {
        return [this, dialogMessage](WParam box, LParam) {
            // The box is saved because the dialog runs later from the posted message, and Store
            // then uses menuBox_.
            menuBox_ = static_cast<int>(box);
            CloseMenus();
            // Posting lets the menus close before the modal dialog starts its own loop.
            host_.Window().PostMessage(dialogMessage);
        };
    };
    host_.Route(kRapidFireChosen, deferDialog(kOpenRapidFireDialog));
    host_.Route(kKeyCombinationChosen, deferDialog(kOpenShortcutDialog));
    host_.Route(kOpenRapidFireDialog, [this](WParam, LParam) { RunRapidFireDialog(); });
    host_.Route(kOpenShortcutDialog, [this](WParam, LParam) { RunShortcutDialog(); });
}

void ButtonPage::OnMenuResult(int box, const PopupSelection* chosen) {
    // A box value of 0 is not a function box, so nothing is stored; both popup slots are raised if
    // they hold a popup.
    if (box == 0) {
        // Pressed on one of the first entries: keep the menus in front.
        for (int slot : {popup_slot::kFunctionMenu, popup_slot::kFunctionSubmenu})
            if (CWndPopup* popup = host_.Window().Popup(slot))
                popup->raise();
        return;
    }
    if (chosen != nullptr)
        StoreNamedFunction(box, MenuEntryFunction(chosen->code));
}

void ButtonPage::OpenMenu(int box) {
    auto* combo = host_.Control<CComboButton>(box);
    // A missing control or an id outside the function boxes opens nothing.
    if (combo == nullptr || SlotOfBox(box) < 0)
        return;
    // Any earlier menu and its submenu are closed first, so only one function menu is open at a
    // time.
    CloseMenus();
    combo->popupOpen = true;
    combo->Invalidate();
    menuBox_ = box;

    CDlgBase& window = host_.Window();
    auto* menu =
        new CFunctionMenuPopup(host_.Ui(), host_.Context().language, kFunctionMenuMessages);
    LoadMenuImages(menu);
    const Rect b = combo->GetRect();
    const int s = window.scale();
    // The menu starts to the right of the box and above its bottom. At scale 2 that is b.left +
    // 322 and b.bottom - 40, in window pixels mapped to the screen.
    QPoint topLeft = window.mapToGlobal(
        QPoint(b.left + kMenuLeftOfBox * s, b.bottom - kMenuTopAboveBoxBottom * s));
    topLeft.setY(PopupTopOnScreen(topLeft.y(), kMenuHeight * s, window.screen(), 20 * s));
    menu->Create(
        &window,
        {topLeft.x(), topLeft.y(), topLeft.x() + kMenuWidth * s, topLeft.y() + kMenuHeight * s},
        kMenuResult, static_cast<WParam>(box));
    window.SetPopup(popup_slot::kFunctionMenu, menu);
}

void ButtonPage::ShowBesideHoveredEntry(CWndPopup* submenu, unsigned resultMessage) {
    CDlgBase& window = host_.Window();
    auto* menu = dynamic_cast<CItemPopup*>(window.Popup(popup_slot::kFunctionMenu));
    // Ownership of `submenu` passes to this method, so it is deleted when there is no function
    // menu or no hovered entry to place it beside.
    if (menu == nullptr || menu->Hovered() < 0) {
        delete submenu;
        return;
    }
    const Rect item = menu->Items()[static_cast<std::size_t>(menu->Hovered())].rect;
    // Its top-left is the menu's right edge at the hovered item's top, and the top is moved only
    // to keep the submenu on screen.
    QPoint topLeft = menu->mapToGlobal(QPoint(menu->width(), item.top));
    const int height = submenu->height();
    topLeft.setY(PopupTopOnScreen(topLeft.y(), height, menu->screen(), 0));
    submenu->Create(
        &window, {topLeft.x(), topLeft.y(), topLeft.x() + submenu->width(), topLeft.y() + height},
        resultMessage, menu->NotifyParam());
    window.SetPopup(popup_slot::kFunctionSubmenu, submenu);
}

void ButtonPage::OpenSubmenu(edit::FunctionMenu which) {
    // Any submenu already open is closed first; a menu with no entry in kSubmenus creates nothing.
    CloseSubmenu();
    for (const SubmenuMessages& m : kSubmenus) {
        if (m.menu != which)
            continue;
        CItemPopup* submenu = NewFunctionSubmenu(host_.Ui(), which, host_.Context().language);
        LoadMenuImages(submenu);
        ShowBesideHoveredEntry(submenu, m.result);
    }
}

void ButtonPage::OpenMacroLibrary() {
    CloseSubmenu();
    auto* library = new CMacroLibraryPopup(host_.Ui(), kMacroLibraryMessages);
    LoadMenuImages(library);
    std::vector<CMacroLibraryPopup::SetEntry> sets;
    for (const MacroSet& set : host_.Context().macros.library().sets()) {
        // Each set's entry lists its macro names in the library's order.
        CMacroLibraryPopup::SetEntry entry{QString::fromStdU16String(set.name), {}};
        for (const Macro& macro : set.macros())
            entry.macros << QString::fromStdU16String(macro.name);
        sets.push_back(std::move(entry));
    }
    // The extra first text is given with the sets; a choice reaches the kMacroChosen handler.
    library->SetLibrary(QStringLiteral("Create New Macro Set"), sets);
    ShowBesideHoveredEntry(library, kMacroChosen);
}

void ButtonPage::CloseSubmenu() {
    CDlgBase& window = host_.Window();
    if (window.Popup(popup_slot::kFunctionSubmenu) == nullptr)
        return;
    // The function menu takes the keys back before the submenu goes, so
    // leaving the menus later still tells the window.
    if (CWndPopup* menu = window.Popup(popup_slot::kFunctionMenu);
        menu != nullptr && IsMenu(CWndPopup::WithKeys()))
        menu->TakeKeys();
    window.ClosePopup(popup_slot::kFunctionSubmenu);
}

void ButtonPage::CloseMenus() {
    // The submenu is closed before the menu it hangs from; then the popupOpen mark is cleared on
    // every box that has it, and that box is redrawn.
    host_.Window().ClosePopup(popup_slot::kFunctionSubmenu);
    host_.Window().ClosePopup(popup_slot::kFunctionMenu);
    for (int i = 0; i < kButtonCount; ++i)
        if (auto* box = host_.Control<CComboButton>(id::kFirstFunctionBox + i);
            box != nullptr && box->popupOpen) {
            box->popupOpen = false;
            box->Invalidate();
        }
}

bool ButtonPage::MenuOpen() const {
    const CDlgBase& window = host_.Window();
    return window.Popup(popup_slot::kFunctionMenu) != nullptr ||
           window.Popup(popup_slot::kFunctionSubmenu) != nullptr;
}

// The open set list of the macro library also counts as one of the menus, since it hangs from the
// library in the submenu slot.
bool ButtonPage::IsMenu(const QWidget* window) const {
    if (window == nullptr)
        return false;
    const CDlgBase& owner = host_.Window();
    CWndPopup* submenu = owner.Popup(popup_slot::kFunctionSubmenu);
    if (window == owner.Popup(popup_slot::kFunctionMenu) || window == submenu)
        return true;
    const auto* library = dynamic_cast<CMacroLibraryPopup*>(submenu);
    return library != nullptr && window == library->OpenSetList();
}

bool ButtonPage::MenusHaveFocus() const {
    return IsMenu(QApplication::activeWindow());
}

void ButtonPage::OnMenuFocusLost() {
    // One menu loses the focus to another when a submenu opens: look again
    // once the activation has settled.
    QTimer::singleShot(0, &host_.Window(), [this] { CloseMenusWithoutFocus(true); });
}

// With mayWait false, menus without focus are closed at once; the grace timer uses that path.
void ButtonPage::CloseMenusWithoutFocus(bool mayWait) {
    if (!MenuOpen() || MenusHaveFocus())
        return;
    if (!mayWait) {
        CloseMenus();
        return;
    }
    // A busy window system may report the old menu's loss well before the new
    // submenu's gain: decide at the next move of the focus, or after a grace
    // when the focus has gone to another program and stays there.
    constexpr int kFocusGraceMs = 250;
    // Parented to the window and deleted after firing, so an unfired timer goes with the window.
    auto* grace = new QTimer(&host_.Window());
    grace->setSingleShot(true);
    QObject::connect(grace, &QTimer::timeout, grace, [this, grace] {
        grace->deleteLater();
        CloseMenusWithoutFocus(false);
    });
    // The focus moved: decide now rather than at the end of the grace.
    QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, grace, [grace] { grace->start(0); },
        Qt::QueuedConnection);
    grace->start(kFocusGraceMs);
}

// Runs for a press on the window: it records whether this press closed the menus, and the
// kFunctionBox click handler reads that on release.
void ButtonPage::OnWindowPressed() {
    pressClosedMenus_ = MenuOpen();
    if (pressClosedMenus_)
        CloseMenus();
}

// The rule gets the slot of the box; the name of the first macro set, or an empty string when the
// library has none, goes with the result to Commit.
void ButtonPage::Store(int box, const std::function<edit::EditResult(int slot)>& rule) {
    CloseMenus();
    const int slot = SlotOfBox(box);
    if (slot < 0)
        return;
    const MacroSet* first = host_.Context().macros.library().setAt(0);
    host_.Commit(rule(slot),
                 {.firstMacroSet = first ? QString::fromStdU16String(first->name) : QString()});
}

// A null entry, a code that names no function, stores nothing.
void ButtonPage::StoreNamedFunction(int box, const edit::FunctionEntry* entry) {
    if (entry == nullptr)
        return;
    Store(box, [&](int slot) {
        return edit::assignButton(host_.Profile(), slot,
                                  edit::namedFunction(*entry, host_.Context().language));
    });
}

void ButtonPage::RunRapidFireDialog() {
    const MainWindowContext& ctx = host_.Context();
    CFireKeyDlg dialog(host_.Ui(), ctx.language, &host_.Window(), &ctx.openWindows);
    // Choose runs the dialog modally; no choice leaves the box unchanged.
    const std::optional<NamedKeyCode> chosen = dialog.Choose();
    if (!chosen)
        return;
    Store(menuBox_, [&](int slot) {
        return edit::assignRapidFire(host_.Profile(), slot, chosen->code.data1, chosen->code.data2,
                                     ctx.language);
    });
}

void ButtonPage::RunShortcutDialog() {
    const MainWindowContext& ctx = host_.Context();
    CShortcutDlg dialog(host_.Ui(), ctx.language, &host_.Window(), &ctx.openWindows);
    const std::optional<CShortcutDlg::Combination> chosen = dialog.Choose();
    if (!chosen)
        return;
    Store(menuBox_, [&](int slot) {
        return edit::assignKeyCombination(host_.Profile(), slot, chosen->modifiers, chosen->key);
    });
}

// Copies each slot's function name from the profile into its box's display text; a box with no
// control is skipped.
void ButtonPage::Refresh() {
    const ProfileSettings& p = host_.Profile();
    for (int i = 0; i < kButtonCount; ++i)
        if (auto* box = host_.Control<CComboButton>(id::kFirstFunctionBox + i))
            box->displayText = QString::fromStdU16String(p.keys[static_cast<std::size_t>(i)].name);
}

}  // namespace vantor::mainwnd
