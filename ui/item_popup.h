// CItemPopup: the item machinery every list popup shares: the rows and
// separators with their layout, the highlight that follows the pointer, the
// choice on release with the selection record, and the drawing of the rows
// from the menu pictures.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/skin_images.h"
#include "ui/wnd_popup.h"

namespace vantor {

struct PopupItem {
    bool separator = false;
    int code = 0;
    QImage icon;
    QString text;
    Rect rect;
    bool hasSubmenu = false;
    bool textCut = false;  // the last drawing could not show all of text
};

// What a choice sends, by address, with the notify message.
struct PopupSelection {
    QString text;
    std::array<std::uint8_t, 3> bytes{};
    int code = 0;  // the chosen item's code
};

// Row geometry of one popup family, in layout units.
struct PopupLayout {
    int width = 161;         // item right edge
    int itemLeft = 1;        // item and separator left edge
    int rowHeight = 22;      // item height
    int separatorRight = 0;  // 0: same as width
    int textInset = 0;       // room kept free at both ends of every row's text
};

class CItemPopup : public CWndPopup {
public:
    static constexpr Colour kSeparatorColour = makeColour(53, 160, 222);
    static constexpr Colour kTextNormal = makeColour(180, 180, 180);
    // Room at the right end of a row that opens a submenu, in layout units:
    // the submenu pictures draw their arrow in the last 12, and 4 more keep
    // the text clear of it.
    static constexpr int kSubmenuArrowRoom = 16;

    CItemPopup(UiState& ui, int kind, unsigned closeMessage, PopupLayout layout);

    void AddItem(const QString& text, int code, bool hasSubmenu = false);
    void AddSeparator();
    void ClearItems();
    // Replaces the text of the item with this code (profile names etc.).
    bool SetItemText(int code, const QString& text);
    void SetItemIcon(int index, const QImage& icon);
    // Menu pictures: normal, hover, normal with submenu, hover with submenu.
    void LoadItemImages(const QString& normal, const QString& hover, const QString& subNormal,
                        const QString& subHover);
    // The menu pictures of another popup, for a submenu drawn like its parent.
    void CopyItemImages(const CItemPopup& from);

    const std::vector<PopupItem>& Items() const { return items_; }
    // The highlighted row, the current row of the keyboard too; -1: none.
    int Hovered() const { return hovered_; }
    // Highlights row `index` as the pointer resting on it does (a menu
    // entry with a submenu opens it) and keeps the keys here. False for a
    // separator or an index out of range.
    bool SetCurrentItem(int index);
    // Chooses row `index` as a click on it does: a press and a release at
    // its centre. A row with a submenu opens it and moves the keys there.
    bool ChooseItem(int index);
    // Told when the keys move the current row of any popup: (popup, row).
    using CurrentItemObserver = std::function<void(CItemPopup&, int)>;
    static CurrentItemObserver SetCurrentItemObserver(CurrentItemObserver observer);
    const PopupSelection& Selection() const { return selection_; }
    const PopupLayout& Layout() const { return layout_; }

protected:
    // The three bytes a choice of this code sends; the menus' tables fill it.
    virtual std::array<std::uint8_t, 3> BytesForCode(int code) const;
    // Sends the choice of item index: fills the selection record and sends
    // (notify message, notify param, address of the record).
    void SendChoice(int index);
    int ItemAt(int x, int y) const;

    void DrawItems(QPainter& p, const Rect& client) override;
    void DrawIcons(QPainter& p, const Rect& client) override;
    QString ToolTipAt(QPoint pos, QRect* area) const override;
    bool OnMove(int x, int y) override;
    bool OnPress(int x, int y) override;
    bool OnRelease(int x, int y) override;
    // Up and Down (wrapping, over separators), Home, End, Enter and Space
    // choose, Right enters a submenu, Left and Escape in a submenu go back
    // to the menu that opened it, Escape elsewhere dismisses.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;
    void LayoutWindow() override { LayoutItems(); }
    // A submenu that becomes active without Right, beside a row the keys
    // highlighted (it opened after the highlight, as the page opens it),
    // hands the activation back: the keys stay with its menu.
    void OnActivate(bool active) override;
    void OnMouseMove(unsigned flags, int x, int y) override;

    std::vector<PopupItem> items_;
    int hovered_ = -1;
    PopupSelection selection_;
    SkinImages images_;

private:
    void LayoutItems();
    // The row `step` rows on from `from` that is no separator (wrapping).
    int NextRow(int from, int step) const;
    // The submenu this popup opened for its current row, if one is up.
    CItemPopup* OpenSubmenu() const;
    bool EnterSubmenu();
    // The menu whose submenu this is: the one the keys came in from, else
    // the newest menu of the same owner opened before this one (a submenu
    // that opened by itself beside the current row as its menu opened, and
    // took the keys). Null for a menu of its own.
    CItemPopup* ParentMenu() const;
    QPointer<CItemPopup> keyParent_;
    // The keys moved the highlight last (not the pointer).
    bool keysDrive_ = false;
    PopupLayout layout_;
};

}  // namespace vantor
