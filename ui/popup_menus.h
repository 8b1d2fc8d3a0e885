// The program's popup menus. Each fixes its kind (the last parameter of its
// close notification) and its row width; the owner that opens one gives its
// message numbers, fills the item texts and codes (AddItem/AddSeparator
// before Create, or BuildItems overrides) and the three bytes per code
// (BytesForCode). CComboPopup, the key-function category menu, also tells its
// owner which category is under the pointer so the owner can open the
// matching submenu.
#pragma once

#include <QPointer>
#include <QStringList>
#include <vector>

#include "ui/item_popup.h"

namespace vantor {

// The messages of the category menu, all given by its owner. Resting on a
// category sends (its hover message, notify param, code); the categories
// with a submenu have a message each, so the owner opens that submenu beside
// the menu (the macros' sends 1 instead of its code).
struct CategoryMenuMessages {
    unsigned closed = 0;                // losing the focus; also closes the menu
    unsigned hovered = 0;               // a category without a submenu
    unsigned dpiHovered = 0;            // code 6
    unsigned macrosHovered = 0;         // code 9
    unsigned multimediaHovered = 0;     // code 11
    unsigned officeHovered = 0;         // code 12
    unsigned windowsHovered = 0;        // code 13
    unsigned rapidFireChosen = 0;       // code 7, (message, notify param, 0)
    unsigned keyCombinationChosen = 0;  // code 10, (message, notify param, 0)
};

class CComboPopup : public CItemPopup {
public:
    static constexpr int kKind = 0;
    // texts: the fifteen category names, codes 1-15.
    CComboPopup(UiState& ui, const QStringList& texts, const CategoryMenuMessages& messages);

protected:
    bool OnMove(int x, int y) override;
    bool OnPress(int x, int y) override;
    bool OnRelease(int x, int y) override;

private:
    CategoryMenuMessages messages_;
};

#define VANTOR_SIMPLE_POPUP(Name, kindValue, ...)                                  \
    class Name : public CItemPopup {                                               \
    public:                                                                        \
        static constexpr int kKind = kindValue;                                    \
        Name(UiState& ui, unsigned closeMessage)                                   \
            : CItemPopup(ui, kindValue, closeMessage, PopupLayout{__VA_ARGS__}) {} \
    };

VANTOR_SIMPLE_POPUP(CDPIPopup, 2, 161)
VANTOR_SIMPLE_POPUP(CMultimediaPopup, 3, 161)
VANTOR_SIMPLE_POPUP(CMacroSetListPopup, 5, 161)
VANTOR_SIMPLE_POPUP(CComboPollingRatePopup, 8, 188)
VANTOR_SIMPLE_POPUP(CComboLightingPopup, 9, 188)
VANTOR_SIMPLE_POPUP(CWindowsManagePopup, 11, 161)
VANTOR_SIMPLE_POPUP(COfficePopup, 12, 161)
VANTOR_SIMPLE_POPUP(CProfileRKeyPopup, 13, 161)
VANTOR_SIMPLE_POPUP(CComboActionInsertPopup, 14, 117)
#undef VANTOR_SIMPLE_POPUP

// The profile list: 25-unit rows from x = 0, 230 wide. Seven entries: the
// first text, five profile names (replaced by the owner with SetItemText on
// codes 1-5), the last text; codes 0-6. A release on an entry sends the
// notify message with the action (2 left, 11 right) and the entry number
// 1-7, so the owner can open a menu for the entry as well as choose it.
class CComboProfilePopup : public CItemPopup {
public:
    static constexpr int kKind = 7;
    // Room at each end of a row's text (layout units): the current profile's
    // marker takes the last 18 of its row, and the names stay centred.
    static constexpr int kMarkerRoom = 20;
    CComboProfilePopup(UiState& ui, unsigned closeMessage, const QString& firstText,
                       const QString& lastText);
    // Marks the entry with this code (the current profile); -1 for none.
    void SetMarked(int code) { marked_ = code; }
    int Marked() const { return marked_; }

protected:
    bool OnRelease(int x, int y) override;
    bool OnRightRelease(int x, int y) override;
    void DrawItems(QPainter& p, const Rect& client) override;

private:
    bool Report(int x, int y, int action);
    int marked_ = -1;
};

// The macros of one macro set: kind 100 + the set's index; item code m is
// macro m. A choice sends the macro's name and the bytes 90, set, macro.
class CMacroSetPopup : public CItemPopup {
public:
    CMacroSetPopup(UiState& ui, int setIndex, unsigned closeMessage)
        : CItemPopup(ui, 100 + setIndex, closeMessage, PopupLayout{161}) {}
    int SetIndex() const { return kind() - 100; }

protected:
    std::array<std::uint8_t, 3> BytesForCode(int code) const override;
};

// The messages of the macro library menu and its set lists, given by its owner.
struct MacroLibraryMessages {
    unsigned closed = 0;         // the menu's close message
    unsigned setListClosed = 0;  // a set list's close message
    unsigned macroChosen = 0;    // a set list's choice
    unsigned managerChosen = 0;  // the "Create New Macro Set" entry
};

// The macro library menu of the button page: "Create New Macro Set" (code 0,
// reported with the manager message), a separator, then one entry per set
// (code set + 1). Resting on a set opens its CMacroSetPopup beside the
// entry, owned by this menu's owner and reporting a choice to it with the
// macro message and this menu's notify parameter; only one set list is open
// at a time and it closes with this menu.
class CMacroLibraryPopup : public CItemPopup {
public:
    static constexpr int kKind = 4;
    static constexpr int kCreateSetCode = 0;

    CMacroLibraryPopup(UiState& ui, const MacroLibraryMessages& messages)
        : CItemPopup(ui, kKind, messages.closed, PopupLayout{161}), messages_(messages) {}
    // Fills the menu: the manager entry's text, then each set's name with the
    // names of its macros.
    struct SetEntry {
        QString name;
        QStringList macros;
    };
    void SetLibrary(const QString& createText, const std::vector<SetEntry>& sets);
    // The set list open beside the menu, or null.
    CMacroSetPopup* OpenSetList() const { return setList_.data(); }

protected:
    bool OnMove(int x, int y) override;
    bool OnRelease(int x, int y) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;

private:
    void OpenSetListFor(int index);
    void CloseSetList();

    MacroLibraryMessages messages_;
    std::vector<QStringList> macroNames_;
    QPointer<CMacroSetPopup> setList_;
};

}  // namespace vantor
