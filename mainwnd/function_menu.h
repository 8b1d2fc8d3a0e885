// The button page's menus, filled from the fixed function tables of edit/:
// the fifteen-entry function menu and its DPI, multimedia, office and
// Windows submenus, each choice carrying the entry's action code. The
// dialogs and the macro lists behind entries 7, 9 and 10 are the page's.
#pragma once

#include <QStringList>
#include <array>
#include <optional>

#include "app/language_table.h"
#include "edit/function_tables.h"
#include "ui/popup_menus.h"

namespace vantor::mainwnd {

// Entries of the function menu by code (1-15); the texts are language
// entries 20-34 in the same order.
namespace entry {
inline constexpr int kDpi = 6;
inline constexpr int kRapidFire = 7;
inline constexpr int kMacros = 9;
inline constexpr int kKeyCombination = 10;
inline constexpr int kCount = 15;
}  // namespace entry
inline constexpr int kFirstMenuTextEntry = 20;

QStringList FunctionMenuTexts(const LanguageTable& language);

// The fixed function of a function-menu entry (1-5, 8, 14, 15), else null.
const edit::FunctionEntry* MenuEntryFunction(int code);
// Entry `code` (1 = first) of a submenu, else null.
const edit::FunctionEntry* SubmenuFunction(edit::FunctionMenu menu, int code);

// The messages of one submenu: the function menu asks for it with `open`,
// it reports a choice with `result` and losing the focus with `dismissed`.
struct SubmenuMessages {
    edit::FunctionMenu menu;
    unsigned open;
    unsigned result;
    unsigned dismissed;
};
inline constexpr std::array<SubmenuMessages, 4> kSubmenus = {{
    {edit::FunctionMenu::Dpi, 1040, 1041, 1042},
    {edit::FunctionMenu::Multimedia, 1043, 1044, 1045},
    {edit::FunctionMenu::Office, 1160, 1161, 1162},
    {edit::FunctionMenu::Windows, 1157, 1158, 1159},
}};
std::optional<edit::FunctionMenu> SubmenuOfResult(unsigned resultMessage);
// The messages of submenu `menu` (one of the four of kSubmenus).
constexpr const SubmenuMessages& SubmenuMessagesOf(edit::FunctionMenu menu) {
    for (const SubmenuMessages& m : kSubmenus)
        if (m.menu == menu)
            return m;
    return kSubmenus[0];
}

// The function menu: CComboPopup whose fixed entries send their codes.
class CFunctionMenuPopup : public CComboPopup {
public:
    CFunctionMenuPopup(UiState& ui, const LanguageTable& language,
                       const CategoryMenuMessages& messages);

protected:
    std::array<std::uint8_t, 3> BytesForCode(int code) const override;
};

// A submenu of one function table, of the popup class (and so the kind)
// that table's menu has, closing with the table's dismissed message.
CItemPopup* NewFunctionSubmenu(UiState& ui, edit::FunctionMenu menu, const LanguageTable& language);

}  // namespace vantor::mainwnd
