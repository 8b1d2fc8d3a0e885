// The button page: each of the boxes 2013-2019 opens the function menu of its
// button; resting on entries 6, 11, 12 and 13 opens the DPI, multimedia,
// office and Windows submenus, on entry 9 the macro library with a list of
// macros per set; entries 7 and 10 open the rapid-fire and key-combination
// dialogs once the menus have gone. Every choice is stored through the button
// rules of edit/ (the ones vantorctl calls) and committed: a choice that
// would leave no button with the left click is refused, the box shows its
// slot again and a notice follows once the menus have gone.
//
// Only one function menu and one submenu are open at a time. They close when
// a choice is made, when the window is pressed, and when none of them has the
// focus any more (the user went to another window); the box then loses its
// menu-open mark.
#pragma once

#include <functional>

#include "edit/function_tables.h"
#include "mainwnd/pages/page_host.h"

namespace vantor {
class CWndPopup;
struct PopupSelection;
}  // namespace vantor

namespace vantor::mainwnd {

class ButtonPage {
public:
    explicit ButtonPage(PageHost& host);

    void Refresh();
    // A press anywhere in the window closes the menus first; its release
    // then opens none.
    void OnWindowPressed();

private:
    void RouteMenus();
    void RouteMacroLibrary();
    void RouteDialogs();
    void OnMenuResult(int box, const PopupSelection* chosen);
    void OpenMenu(int box);
    void OpenSubmenu(edit::FunctionMenu menu);
    void OpenMacroLibrary();
    void ShowBesideHoveredEntry(CWndPopup* submenu, unsigned resultMessage);
    void CloseSubmenu();
    void CloseMenus();
    bool MenuOpen() const;
    // The function menu, its submenu or the library's list of a set.
    bool IsMenu(const QWidget* window) const;
    bool MenusHaveFocus() const;
    void OnMenuFocusLost();
    // Closes the menus unless one of them holds the focus; with `mayWait`,
    // a focus that is elsewhere is given until it next moves (or a short
    // grace) to land on a menu.
    void CloseMenusWithoutFocus(bool mayWait);
    void Store(int box, const std::function<edit::EditResult(int slot)>& rule);
    void StoreNamedFunction(int box, const edit::FunctionEntry* entry);
    void RunRapidFireDialog();
    void RunShortcutDialog();

    PageHost& host_;
    int menuBox_ = 0;                // the box whose menu or dialog is open
    bool pressClosedMenus_ = false;  // the last press closed the menus
};

}  // namespace vantor::mainwnd
