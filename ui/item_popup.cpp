/*
 * Implements the rows of a list popup. It lays them out from PopupLayout scaled to pixels and
 * tracks a single highlight, hovered_, which both the pointer handlers and the keys move. A
 * release on the highlighted row fills selection_ and sends it to the owner. Submenus and parent
 * menus are found among the visible top-level CItemPopups by comparing Serial values. keyParent_
 * and keysDrive_ record how the keys passed between menus, so activation and Left or Escape can
 * return the keys to the right menu.
 */
#include "ui/item_popup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/draw_text.h"
#include "platform/image_load.h"

namespace vantor {
namespace {
// These are slots in images_. The submenu pictures sit two above the plain ones, and hover is one
// above normal, which DrawItems adds for the highlighted row.
enum { kNormal = 0, kHover = 1, kSubNormal = 2, kSubHover = 3 };
}

CItemPopup::CItemPopup(UiState& ui, int kind, unsigned closeMessage, PopupLayout layout)
    : CWndPopup(ui, kind, closeMessage), layout_(layout) {
    // A separatorRight of 0 means separators end where the items do.
    if (layout_.separatorRight == 0)
        layout_.separatorRight = layout_.width;
}

void CItemPopup::AddItem(const QString& text, int code, bool hasSubmenu) {
    PopupItem item;
    item.text = text;
    item.code = code;
    item.hasSubmenu = hasSubmenu;
    items_.push_back(item);
    // Every add lays out again and resizes the window, so building n rows lays out n times.
    LayoutItems();
}

void CItemPopup::AddSeparator() {
    PopupItem item;
    item.separator = true;
    items_.push_back(item);
    LayoutItems();
}

void CItemPopup::ClearItems() {
    items_.clear();
    // Clearing the highlight here keeps hovered_ from indexing into the emptied vector.
    hovered_ = -1;
    LayoutItems();
}

bool CItemPopup::SetItemText(int code, const QString& text) {
    for (PopupItem& item : items_) {
        // Separators are skipped because their code is the default 0. Only the first matching item
        // changes.
        if (!item.separator && item.code == code) {
            item.text = text;
            return true;
        }
    }
    return false;
}

void CItemPopup::SetItemIcon(int index, const QImage& icon) {
    // The index counts separators too. An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(items_.size()))
        items_[static_cast<std::size_t>(index)].icon = icon;
}

void CItemPopup::LoadItemImages(const QString& normal, const QString& hover,
                                const QString& subNormal, const QString& subHover) {
    images_.LoadFile(kNormal, ui().appFolder, normal, scale());
    images_.LoadFile(kHover, ui().appFolder, hover, scale());
    images_.LoadFile(kSubNormal, ui().appFolder, subNormal, scale());
    images_.LoadFile(kSubHover, ui().appFolder, subHover, scale());
}

void CItemPopup::CopyItemImages(const CItemPopup& from) {
    // Only slots that the source has loaded are shared; the others stay as they were.
    for (int slot : {kNormal, kHover, kSubNormal, kSubHover})
        if (from.images_.HasFile(slot))
            images_.ShareFile(slot, from.images_);
}

void CItemPopup::LayoutItems() {
    const int s = scale();
    int y = 1 * s;
    for (PopupItem& item : items_) {
        if (item.separator) {
            item.rect = {layout_.itemLeft * s, y + 2 * s, layout_.separatorRight * s, y + 3 * s};
            y += 4 * s;
        } else {
            item.rect = {layout_.itemLeft * s, y, layout_.width * s, y + layout_.rowHeight * s};
            y += layout_.rowHeight * s;
        }
    }
    resize((layout_.width + 1) * s, y + 1 * s);
}

std::array<std::uint8_t, 3> CItemPopup::BytesForCode(int) const {
    // The base sends zeros; subclasses override this with their tables.
    return {0, 0, 0};
}

int CItemPopup::ItemAt(int x, int y) const {
    // The first non-separator row containing the point wins, so a point on a separator finds no
    // row.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].separator && items_[i].rect.contains(x, y))
            return static_cast<int>(i);
    return -1;
}

bool CItemPopup::OnMove(int x, int y) {
    // Moving within the highlighted row changes nothing. The return value says whether the
    // highlight changed, and so whether a redraw is needed.
    if (hovered_ >= 0 && items_[static_cast<std::size_t>(hovered_)].rect.contains(x, y))
        return false;
    const int old = hovered_;
    hovered_ = ItemAt(x, y);
    return hovered_ != old;
}

bool CItemPopup::OnPress(int x, int y) {
    // A popup that opened under a still pointer has no highlight yet: the
    // press finds its row by position.
    if (hovered_ < 0)
        return OnMove(x, y);
    // A press off the highlighted row drops the highlight, so the release that follows chooses
    // nothing.
    if (!items_[static_cast<std::size_t>(hovered_)].rect.contains(x, y))
        hovered_ = -1;
    return false;
}

bool CItemPopup::OnRelease(int x, int y) {
    if (hovered_ < 0)
        return false;
    // A release off the row clears the highlight and asks for a redraw. A release on it sends the
    // choice and keeps the highlight.
    if (!items_[static_cast<std::size_t>(hovered_)].rect.contains(x, y)) {
        hovered_ = -1;
        return true;
    }
    SendChoice(hovered_);
    return false;
}

namespace {

CItemPopup::CurrentItemObserver& ItemObserver() {
    // One function-local observer is shared by every popup.
    static CItemPopup::CurrentItemObserver observer;
    return observer;
}

QPoint CentreOf(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

CItemPopup::CurrentItemObserver CItemPopup::SetCurrentItemObserver(CurrentItemObserver observer) {
    // Swapping hands back the previous observer, so a caller can put it back later.
    std::swap(ItemObserver(), observer);
    return observer;
}

bool CItemPopup::SetCurrentItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()) ||
        items_[static_cast<std::size_t>(index)].separator)
        return false;
    // The row is reached by replaying pointer moves at its centre, so a subclass's OnMove reacts
    // exactly as it does to the pointer.
    const QPoint c = CentreOf(items_[static_cast<std::size_t>(index)].rect);
    // Off the old row first, so a row that was highlighted by the pointer
    // and is chosen again still tells the owner (a submenu reopens).
    if (hovered_ != index)
        OnMove(-1, -1);
    OnMove(c.x(), c.y());
    // The index is set after the moves so it becomes current whatever the moves did to hovered_.
    hovered_ = index;
    Redraw();
    // A submenu that opened beside the row took the keys; they stay with
    // this menu until Right moves them there.
    if (isVisible() && !HasKeys())
        TakeKeys();
    // The observer runs only after the highlight and key ownership have settled.
    if (ItemObserver())
        ItemObserver()(*this, index);
    return true;
}

bool CItemPopup::ChooseItem(int index) {
    if (!SetCurrentItem(index))
        return false;
    if (items_[static_cast<std::size_t>(index)].hasSubmenu)
        return EnterSubmenu();
    const QPoint c = CentreOf(items_[static_cast<std::size_t>(index)].rect);
    // The synthesised press keeps the highlight set above, and the release then sends the choice.
    // A redraw is done only if either step asked for one and the popup is showing.
    bool redraw = OnPress(c.x(), c.y());
    redraw = OnRelease(c.x(), c.y()) || redraw;
    if (redraw && isVisible())
        Redraw();
    return true;
}

int CItemPopup::NextRow(int from, int step) const {
    const int n = static_cast<int>(items_.size());
    int row = from;
    for (int i = 0; i < n; ++i) {
        // A negative from starts at the first row going down or the last going up. After that,
        // adding n keeps the modulo non-negative: with n=4, from 0 and step -1 gives (0-1+4)%4 =
        // 3. The result is -1 for an empty list or one made only of separators.
        row = from < 0 && i == 0 ? (step > 0 ? 0 : n - 1) : (row + step + n) % n;
        if (!items_[static_cast<std::size_t>(row)].separator)
            return row;
    }
    return -1;
}

CItemPopup* CItemPopup::OpenSubmenu() const {
    CItemPopup* newest = nullptr;
    // The newest visible popup opened after this one is taken as its submenu.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* p = dynamic_cast<CItemPopup*>(w);
        if (p != nullptr && p != this && p->isVisible() && p->Serial() > Serial() &&
            (newest == nullptr || p->Serial() > newest->Serial()))
            newest = p;
    }
    return newest;
}

CItemPopup* CItemPopup::ParentMenu() const {
    // keyParent_ is a QPointer, so it reads null once that menu is destroyed; it is also used only
    // while that menu is showing.
    if (!keyParent_.isNull() && keyParent_->isVisible())
        return keyParent_.data();
    CItemPopup* parent = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* p = dynamic_cast<CItemPopup*>(w);
        // Otherwise the parent is the newest visible popup of the same owner that is older than
        // this one.
        if (p != nullptr && p != this && p->isVisible() && p->Owner() == Owner() &&
            p->Serial() < Serial() && (parent == nullptr || p->Serial() > parent->Serial()))
            parent = p;
    }
    return parent;
}

bool CItemPopup::EnterSubmenu() {
    // A row opens its submenu when it is highlighted (a macro set its list
    // too, without the submenu picture): the newest popup up is it.
    if (hovered_ < 0)
        return false;
    CItemPopup* submenu = OpenSubmenu();
    if (submenu == nullptr)
        return false;
    // Recording the parent lets Left and Escape return the keys there. If the submenu has no
    // highlight yet, its first row is highlighted.
    submenu->keyParent_ = this;
    submenu->TakeKeys();
    if (submenu->Hovered() < 0)
        submenu->SetCurrentItem(submenu->NextRow(-1, 1));
    return true;
}

void CItemPopup::OnActivate(bool active) {
    if (active && keyParent_.isNull())
        if (CItemPopup* parent = ParentMenu(); parent != nullptr && parent->keysDrive_) {
            parent->TakeKeys();
            return;
        }
    CWndPopup::OnActivate(active);
}

void CItemPopup::OnMouseMove(unsigned flags, int x, int y) {
    // Moving the pointer gives control of the highlight back to the pointer.
    keysDrive_ = false;
    CWndPopup::OnMouseMove(flags, x, y);
}

bool CItemPopup::OnKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    keysDrive_ = true;
    switch (qtKey) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // With no highlight, Down starts at the first row and Up at the last.
            const int row = NextRow(hovered_, qtKey == Qt::Key_Down ? 1 : -1);
            if (row >= 0)
                SetCurrentItem(row);
            return true;
        }
        case Qt::Key_Home:
        case Qt::Key_End: {
            const int row = NextRow(-1, qtKey == Qt::Key_Home ? 1 : -1);
            if (row >= 0)
                SetCurrentItem(row);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (hovered_ >= 0)
                ChooseItem(hovered_);
            return true;
        case Qt::Key_Right:
            EnterSubmenu();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Escape:
            // From a submenu, both keys return to the parent. In a top menu, Left goes unhandled
            // and Escape goes to the base popup.
            if (CItemPopup* parent = ParentMenu()) {
                parent->TakeKeys();
                return true;
            }
            return qtKey == Qt::Key_Escape && CWndPopup::OnKey(qtKey, modifiers);
        default:
            return false;
    }
}

void CItemPopup::SendChoice(int index) {
    // The index must be a valid non-separator row; OnRelease passes hovered_.
    const PopupItem& item = items_[static_cast<std::size_t>(index)];
    selection_.text = item.text;
    selection_.bytes = BytesForCode(item.code);
    selection_.code = item.code;
    SendPayloadToOwner(NotifyMessage(), NotifyParam(), selection_);
}

void CItemPopup::DrawItems(QPainter& p, const Rect&) {
    const int s = scale();
    p.save();
    p.setFont(font_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        PopupItem& item = items_[i];
        if (item.separator) {
            p.fillRect(item.rect.toQRect(), ToQColor(kSeparatorColour));
            continue;
        }
        const bool hot = static_cast<int>(i) == hovered_;
        const int slot = (item.hasSubmenu ? kSubNormal : kNormal) + (hot ? 1 : 0);
        images_.DrawFile(p, item.rect, slot);
        // The highlighted row's text is white.
        p.setPen(ToQColor(hot ? makeColour(255, 255, 255) : kTextNormal));
        // A submenu row keeps its text off the arrow, on both sides so that
        // the text stays centred under the other rows' texts.
        const int side =
            std::max(item.hasSubmenu ? kSubmenuArrowRoom * s : 2, layout_.textInset * s);
        const Rect textRect = item.rect.shrunk(side, 0, side, 0);
        // A text wider than its room ("[--]Delete a Macro Set" in a wide
        // face, "Windows Functions" beside its arrow) is drawn condensed
        // rather than cut at both ends.
        const int wide = QFontMetrics(font_).horizontalAdvance(item.text);
        if (wide > textRect.width() && textRect.width() > 0) {
            QFont narrow = font_;
            // Stretch is the room as a percentage of the text's width, with 60 as the floor. For
            // example, 100 pixels of room for 125 pixels of text gives 80.
            narrow.setStretch(std::max(60, textRect.width() * 100 / wide));
            p.setFont(narrow);
        }
        // textCut records whether this row's text was cut, which ToolTipAt uses to decide on a
        // tooltip.
        item.textCut = DrawText(p, item.text, textRect, dt::kCaptionLine | dt::kCenter);
        p.setFont(font_);
    }
    p.restore();
}

QString CItemPopup::ToolTipAt(QPoint pos, QRect* area) const {
    const int index = ItemAt(pos.x(), pos.y());
    // Only a row whose text was cut at its last drawing gets a tooltip.
    if (index < 0 || !items_[static_cast<std::size_t>(index)].textCut)
        return {};
    const PopupItem& item = items_[static_cast<std::size_t>(index)];
    *area = item.rect.toQRect();
    return item.text;
}

void CItemPopup::DrawIcons(QPainter& p, const Rect&) {
    const int s = scale();
    for (const PopupItem& item : items_) {
        if (item.separator || item.icon.isNull())
            continue;
        const QSize icon = LayoutSize(item.icon);
        const int w = icon.width() * s;
        const int h = icon.height() * s;
        // The icon is centred in a 25-unit column at the row's left and centred in the row's
        // height. At scale 2, a 16-unit icon is 32 pixels wide and sits 9 pixels in.
        const int x = item.rect.left + (25 * s - w) / 2;
        const int y = item.rect.top + (item.rect.height() - h) / 2;
        DrawStretched(p, QRect(x, y, w, h), item.icon, QRect(QPoint(0, 0), icon));
    }
}

}  // namespace vantor
