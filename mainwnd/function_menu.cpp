/*
 * Builds the button page's function menu and its four submenus, and turns a chosen item code back
 * into the three action bytes of a function entry. The main menu takes its fifteen texts from
 * consecutive language entries. It resolves only its fixed codes, through a small code-to-key
 * table. Each submenu numbers its items from 1 in the order of its function table, so the same
 * number indexes back into that table. Both menu kinds answer BytesForCode with zero bytes when a
 * code has no function, and NewFunctionSubmenu picks the popup class for each table.
 */
#include "mainwnd/function_menu.h"

#include <string_view>

namespace vantor::mainwnd {

namespace {

// The function menu's fixed entries by code; the others open a submenu or
// a dialog.
struct FixedEntry {
    // Function-menu code in the range 1-15; codes missing from the table have no fixed function.
    int code;
    std::string_view key;
};
// Codes 6, 7 and 9-13 are absent, so MenuEntryFunction gives null for them; each key is looked up
// with edit::findFunction on every call.
constexpr std::array<FixedEntry, 8> kFixedEntries = {{{1, "left"},
                                                      {2, "right"},
                                                      {3, "middle"},
                                                      {4, "forward"},
                                                      {5, "back"},
                                                      {8, "triple-click"},
                                                      {14, "polling-switch"},
                                                      {15, "disable"}}};

std::array<std::uint8_t, 3> BytesOf(const edit::FunctionEntry* entry) {
    // A code with no function yields three zero bytes rather than failing.
    if (entry == nullptr)
        return {0, 0, 0};
    return {entry->code.type, entry->code.data1, entry->code.data2};
}

// A submenu popup class with its items and codes from one function table.
template <typename Popup>
class CFunctionSubmenu : public Popup {
public:
    CFunctionSubmenu(UiState& ui, edit::FunctionMenu menu, const LanguageTable& language)
        : Popup(ui, SubmenuMessagesOf(menu).dismissed), menu_(menu) {
        // Items are numbered from 1 in table order, so BytesForCode's SubmenuFunction(menu_, code)
        // lands on the same entry: the third item, code 3, is entries[2].
        int code = 1;
        for (const edit::FunctionEntry& e : edit::menuFunctions(menu))
            this->AddItem(QString::fromStdU16String(language[e.languageEntry]), code++);
    }

protected:
    std::array<std::uint8_t, 3> BytesForCode(int code) const override {
        return BytesOf(SubmenuFunction(menu_, code));
    }

private:
    edit::FunctionMenu menu_;
};

}  // namespace

QStringList FunctionMenuTexts(const LanguageTable& language) {
    QStringList texts;
    // Code 1 takes language entry 20 and code 15 takes entry 34.
    for (int code = 1; code <= entry::kCount; ++code)
        texts << QString::fromStdU16String(language[kFirstMenuTextEntry + code - 1]);
    return texts;
}

const edit::FunctionEntry* MenuEntryFunction(int code) {
    for (const FixedEntry& e : kFixedEntries)
        if (e.code == code)
            return edit::findFunction(e.key);
    return nullptr;
}

const edit::FunctionEntry* SubmenuFunction(edit::FunctionMenu menu, int code) {
    const auto entries = edit::menuFunctions(menu);
    // Code 0, a negative code or one past the table's size gives null.
    if (code < 1 || code > static_cast<int>(entries.size()))
        return nullptr;
    return &entries[static_cast<std::size_t>(code - 1)];
}

std::optional<edit::FunctionMenu> SubmenuOfResult(unsigned resultMessage) {
    // For example, result 1044 maps to Multimedia; messages not in kSubmenus give nullopt.
    for (const SubmenuMessages& m : kSubmenus)
        if (m.result == resultMessage)
            return m.menu;
    return std::nullopt;
}

CFunctionMenuPopup::CFunctionMenuPopup(UiState& ui, const LanguageTable& language,
                                       const CategoryMenuMessages& messages)
    : CComboPopup(ui, FunctionMenuTexts(language), messages) {}

std::array<std::uint8_t, 3> CFunctionMenuPopup::BytesForCode(int code) const {
    return BytesOf(MenuEntryFunction(code));
}

CItemPopup* NewFunctionSubmenu(UiState& ui, edit::FunctionMenu menu,
                               const LanguageTable& language) {
    switch (menu) {
        case edit::FunctionMenu::Dpi:
            return new CFunctionSubmenu<CDPIPopup>(ui, menu, language);
        case edit::FunctionMenu::Multimedia:
            return new CFunctionSubmenu<CMultimediaPopup>(ui, menu, language);
        case edit::FunctionMenu::Office:
            return new CFunctionSubmenu<COfficePopup>(ui, menu, language);
        case edit::FunctionMenu::Windows:
            return new CFunctionSubmenu<CWindowsManagePopup>(ui, menu, language);
        // The main table has no submenu of its own, so it falls through to null.
        case edit::FunctionMenu::Main:
            break;
    }
    return nullptr;
}

}  // namespace vantor::mainwnd
