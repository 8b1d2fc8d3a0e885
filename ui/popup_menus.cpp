/*
 * Implements the program's popup menus on CItemPopup. Each constructor fills item texts and codes,
 * and overrides of the pointer handlers and WindowProc turn pointer actions into messages to the
 * owner. The category menu reports the category under the pointer, and the profile menu reports
 * left and right releases with the entry number. The macro library menu opens at most one
 * CMacroSetPopup beside the hovered set and closes it when the hover moves or the menu closes.
 * CMacroSetPopup supplies the three choice bytes for each of its macros.
 */
#include "ui/popup_menus.h"

#include <QPainter>

namespace vantor {
namespace {

// The category codes with a submenu: DPI (6), macros (9), multimedia (11), office (12) and windows
// (13).
bool OpensSubmenu(int code) {
    return code == 6 || code == 9 || code == 11 || code == 12 || code == 13;
}

}  // namespace

CComboPopup::CComboPopup(UiState& ui, const QStringList& texts,
                         const CategoryMenuMessages& messages)
    : CItemPopup(ui, kKind, messages.closed, PopupLayout{161}), messages_(messages) {
    // Item index is code - 1; a missing text becomes an empty item, so the code-to-index mapping
    // holds.
    for (int code = 1; code <= 15; ++code)
        AddItem(code - 1 < texts.size() ? texts[code - 1] : QString(), code, OpensSubmenu(code));
}

bool CComboPopup::OnMove(int x, int y) {
    const int before = hovered_;
    const bool changed = CItemPopup::OnMove(x, y);
    // Reports only when the hover reaches a new item, not on a move within the same item or off
    // every item.
    if (!changed || hovered_ < 0 || hovered_ == before)
        return changed;
    const int code = items_[static_cast<std::size_t>(hovered_)].code;
    switch (code) {
        case 9:
            SendToOwner(messages_.macrosHovered, NotifyParam(), 1);
            break;
        case 6:
            SendToOwner(messages_.dpiHovered, NotifyParam(), code);
            break;
        case 11:
            SendToOwner(messages_.multimediaHovered, NotifyParam(), code);
            break;
        case 12:
            SendToOwner(messages_.officeHovered, NotifyParam(), code);
            break;
        case 13:
            SendToOwner(messages_.windowsHovered, NotifyParam(), code);
            break;
        default:
            SendToOwner(messages_.hovered, NotifyParam(), code);
            break;
    }
    return changed;
}

bool CComboPopup::OnPress(int x, int y) {
    const bool changed = CItemPopup::OnPress(x, y);
    const int index = ItemAt(x, y);
    // Codes 1 to 4 send the notify message with 0, 0 already on the press, before any choice is
    // made on release.
    if (index >= 0 && items_[static_cast<std::size_t>(index)].code <= 4)
        SendToOwner(NotifyMessage(), 0, 0);
    return changed;
}

bool CComboPopup::OnRelease(int x, int y) {
    if (hovered_ < 0)
        return false;
    // A release off the hovered item only clears the highlight and returns true.
    if (!items_[static_cast<std::size_t>(hovered_)].rect.contains(x, y)) {
        hovered_ = -1;
        return true;
    }
    const int code = items_[static_cast<std::size_t>(hovered_)].code;
    // Submenu categories choose nothing on release.
    if (OpensSubmenu(code))
        return false;
    if (code == 7)
        SendToOwner(messages_.rapidFireChosen, NotifyParam(), 0);
    else if (code == 10)
        SendToOwner(messages_.keyCombinationChosen, NotifyParam(), 0);
    else
        SendChoice(hovered_);
    return false;
}

CComboProfilePopup::CComboProfilePopup(UiState& ui, unsigned closeMessage, const QString& firstText,
                                       const QString& lastText)
    : CItemPopup(ui, kKind, closeMessage, PopupLayout{230, 0, 25, 229, kMarkerRoom}) {
    AddItem(firstText, 0);
    for (int i = 1; i <= 5; ++i)
        AddItem(QStringLiteral("defaultProfile%1").arg(i), i);
    AddItem(lastText, 6);
}

bool CComboProfilePopup::Report(int x, int y, int action) {
    const int index = ItemAt(x, y);
    if (index < 0)
        return false;
    const PopupItem& item = items_[static_cast<std::size_t>(index)];
    selection_.text = item.text;
    selection_.code = item.code;
    // The entry number is index + 1: a right release on the third entry sends (notify message, 11,
    // 3).
    SendToOwner(NotifyMessage(), static_cast<WParam>(action), static_cast<LParam>(index + 1));
    return false;
}

bool CComboProfilePopup::OnRelease(int x, int y) {
    return Report(x, y, 2);
}

bool CComboProfilePopup::OnRightRelease(int x, int y) {
    return Report(x, y, 11);
}

void CComboProfilePopup::DrawItems(QPainter& p, const Rect& client) {
    CItemPopup::DrawItems(p, client);
    // The current profile: a dot near the right end of its row.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(kSeparatorColour));
    for (const PopupItem& item : items_)
        if (!item.separator && item.code == marked_) {
            const int d = 8 * scale();
            const Rect& r = item.rect;
            // An 8-unit dot ending 10 units from the row's right edge and centred vertically: at
            // scale 1, for a row spanning 0 to 230 and 1 to 26, it covers x 212 to 220 and y 9 to
            // 17.
            p.drawEllipse(QRect(r.right - 10 * scale() - d, (r.top + r.bottom - d) / 2, d, d));
        }
    p.restore();
}

std::array<std::uint8_t, 3> CMacroSetPopup::BytesForCode(int code) const {
    // The macro assignment type of the key code tables, while a profile is edited.
    constexpr std::uint8_t kMacroAssignment = 0x90;
    // Set index and macro code are each cast to one byte.
    return {kMacroAssignment, static_cast<std::uint8_t>(SetIndex()),
            static_cast<std::uint8_t>(code)};
}

void CMacroLibraryPopup::SetLibrary(const QString& createText, const std::vector<SetEntry>& sets) {
    ClearItems();
    macroNames_.clear();
    // The manager entry has code 0 and the sets follow from 1, so set index = code - 1 as
    // OpenSetListFor expects; the separator is item 1, making set i item i + 2.
    AddItem(createText, kCreateSetCode);
    AddSeparator();
    int code = kCreateSetCode + 1;
    for (const SetEntry& set : sets) {
        AddItem(set.name, code++, true);
        macroNames_.push_back(set.macros);
    }
}

bool CMacroLibraryPopup::OnMove(int x, int y) {
    const int before = hovered_;
    const bool changed = CItemPopup::OnMove(x, y);
    if (hovered_ == before || hovered_ < 0)
        return changed;
    const int code = items_[static_cast<std::size_t>(hovered_)].code;
    // Each hover change closes the open set list first; hovering the manager entry leaves none
    // open, while moving off every item returned earlier and keeps the list.
    CloseSetList();
    if (code != kCreateSetCode)
        OpenSetListFor(hovered_);
    return changed;
}

bool CMacroLibraryPopup::OnRelease(int x, int y) {
    if (hovered_ < 0)
        return false;
    const PopupItem& item = items_[static_cast<std::size_t>(hovered_)];
    if (!item.rect.contains(x, y)) {
        hovered_ = -1;
        return true;
    }
    // A set only opens its list; the manager entry asks the owner for the manager.
    if (item.code == kCreateSetCode)
        SendToOwner(messages_.managerChosen, NotifyParam(), 0);
    return false;
}

void CMacroLibraryPopup::OpenSetListFor(int index) {
    const PopupItem& item = items_[static_cast<std::size_t>(index)];
    const int set = item.code - 1;
    // A code outside the stored sets, or a menu without an owner, opens nothing.
    if (set < 0 || set >= static_cast<int>(macroNames_.size()) || Owner() == nullptr)
        return;
    auto* list = new CMacroSetPopup(ui(), set, messages_.setListClosed);
    list->CopyItemImages(*this);
    int code = 0;
    for (const QString& name : macroNames_[static_cast<std::size_t>(set)])
        list->AddItem(name, code++);
    const int s = scale();
    const int height = list->height();
    // The list opens at the menu's right edge, level with the hovered row, in screen coordinates.
    QPoint topLeft = mapToGlobal(QPoint(width(), item.rect.top));
    // Near the bottom of the screen the list moves up so all of it shows.
    topLeft.setY(PopupTopOnScreen(topLeft.y(), height, screen(), 0));
    list->Create(Owner(),
                 {topLeft.x(), topLeft.y(), topLeft.x() + (161 + 1) * s, topLeft.y() + height},
                 messages_.macroChosen, NotifyParam());
    // Held as a QPointer, so a list destroyed elsewhere reads as null here.
    setList_ = list;
}

void CMacroLibraryPopup::CloseSetList() {
    if (setList_.isNull())
        return;
    CMacroSetPopup* list = setList_.data();
    // The pointer is cleared before the close is posted, so a second call while the list is
    // closing does nothing.
    setList_ = nullptr;
    // The menu takes the focus back first, so the owner never sees a moment
    // in which none of its menus is active.
    if (list->HasKeys())
        TakeKeys();
    list->PostMessage(list->CloseMessage());
}

LResult CMacroLibraryPopup::WindowProc(unsigned msg, WParam first, LParam last) {
    // Both this menu's close message and kWmClose close the set list before the base handles the
    // message.
    if (msg == CloseMessage() || msg == kWmClose)
        CloseSetList();
    return CItemPopup::WindowProc(msg, first, last);
}

}  // namespace vantor
