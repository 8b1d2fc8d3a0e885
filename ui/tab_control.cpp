/*
 * Draws and runs a tab whose look follows the shared selection in UiState. CurrentLook compares
 * the TabChoice with ui().pageSelection or ui().profileSelection. A completed click writes the
 * choice's value there and notifies kClicked, and because selecting tabs repaint the whole window,
 * the other tabs show the change on that repaint.
 */
#include "ui/tab_control.h"

#include "ui/dlg_base.h"

namespace vantor {

CTabControl::CTabControl(CDlgBase* owner, int id, const Rect& rect, const QString& caption,
                         TabChoice choice, unsigned textFormat, bool visible, bool shown,
                         bool disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, true),
      caption(caption),
      choice_(choice),
      textFormat_(textFormat) {
    SetRepaintsWindow(choice.kind != TabChoice::kNothing);
}

void CTabControl::LoadLooks(const QString& normal, const QString& hover, const QString& selected,
                            const QString& selectedHover) {
    LoadImage(kNormal, normal);
    LoadImage(kHover, hover);
    LoadImage(kSelected, selected);
    LoadImage(kSelectedHover, selectedHover);
}

int CTabControl::CurrentLook() const {
    if (choice_.kind == TabChoice::kPage && ui().pageSelection == choice_.value)
        return kSelected;
    if (choice_.kind == TabChoice::kProfileSlot && ui().profileSelection == choice_.value)
        return state_ != 0 ? kSelectedHover : kSelected;
    // For an unselected tab, the pressed state 2 shows the hover look, and states 0 and 1 map
    // straight to normal and hover; a selected page tab ignores hover.
    return state_ == 2 ? kHover : state_;
}

void CTabControl::Draw(QPainter& p, const Rect&) {
    const int look = CurrentLook();
    // With a strip, the frame is the button state, not the look.
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, state_);
    else
        images_.DrawFile(p, rect_, look);
    DrawCaption(p, caption, kCaptionNormal, textFormat_);
}

bool CTabControl::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}
bool CTabControl::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CTabControl::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    // A release that does not complete a click changes no selection.
    if (!clicked)
        return changed;
    if (choice_.kind == TabChoice::kProfileSlot)
        ui().profileSelection = choice_.value;
    else if (choice_.kind == TabChoice::kPage)
        ui().pageSelection = choice_.value;
    Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
    return true;
}

bool CTabControl::OpenContextMenu() {
    if (disabled_)
        return false;
    owner_->KeyClick(this, (rect_.left + rect_.right) / 2, (rect_.top + rect_.bottom) / 2, false,
                     true);
    return true;
}

bool CTabControl::OnRButtonUp(unsigned, int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    Notify(static_cast<unsigned>(id_), id_, ev::kRightClicked);
    // The right click is reported, but the event is not marked as handled.
    return false;
}

}  // namespace vantor
