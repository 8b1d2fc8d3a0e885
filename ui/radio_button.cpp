/*
 * Implements radio buttons whose selected look comes from shared state in ui(), not from the
 * button itself. CRadioButton asks its RadioGroup about its identifier's bit in radioState.
 * CDPIRadioButton overrides Selected, Select and InSameGroup to use the low eight bits of
 * enabledLevelMask instead. Clicks select and notify, and arrow keys move focus through the group
 * members in the owner's focus order.
 */
#include "ui/radio_button.h"

#include <QPainter>
#include <algorithm>

#include "platform/draw_text.h"
#include "ui/dlg_base.h"

namespace vantor {

CRadioButton::CRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           const RadioGroup& group, bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true), group_(group) {}

bool CRadioButton::Selected() const {
    return group_.Selected(ui().radioState, id_);
}

void CRadioButton::Select() {
    ui().radioState = group_.Select(ui().radioState, id_);
}

// A strip image is preferred when present; otherwise one file per frame is used.
void CRadioButton::DrawLook(QPainter& p, int frame) const {
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, frame);
    else
        images_.DrawFile(p, rect_, frame);
}

void CRadioButton::Draw(QPainter& p, const Rect&) {
    // A selected button always shows frame 2, which hides its hover and pressed frames.
    DrawLook(p, Selected() ? 2 : state_);
}

bool CRadioButton::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}
bool CRadioButton::OnLButtonDown(unsigned, int x, int y) {
    return ButtonDown(x, y);
}

bool CRadioButton::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    // ButtonUp reports a click through the out flag. A click always returns true, even when state_
    // did not change.
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked) {
        Select();
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
        return true;
    }
    return changed;
}

bool CRadioButton::InSameGroup(const CRadioButton& other) const {
    int bit = 0;
    // Both identifiers must have a bit in this button's group, and bit is only scratch. The button
    // itself always counts, even when it has no bit.
    return &other == this || (group_.BitOf(id_, &bit) && group_.BitOf(other.id(), &bit));
}

bool CRadioButton::OnKey(int qtKey, Qt::KeyboardModifiers) {
    int step = 0;
    if (qtKey == Qt::Key_Left || qtKey == Qt::Key_Up)
        step = -1;
    else if (qtKey == Qt::Key_Right || qtKey == Qt::Key_Down)
        step = 1;
    else
        return false;
    std::vector<CRadioButton*> members;
    for (CControlBase* c : owner_->FocusOrder())
        if (auto* r = dynamic_cast<CRadioButton*>(c); r != nullptr && InSameGroup(*r))
            members.push_back(r);
    const auto self = std::find(members.begin(), members.end(), this);
    if (members.size() < 2 || self == members.end())
        return true;
    const auto n = static_cast<std::ptrdiff_t>(members.size());
    // Adding n keeps the value nonnegative before the modulo. For example, with self at 0, step −1
    // and n 4, the result is (0−1+4)%4 = 3, the last member.
    const std::ptrdiff_t at = (self - members.begin() + step + n) % n;
    CRadioButton* next = members[static_cast<std::size_t>(at)];
    owner_->SetFocusedControl(next);
    next->Activate();
    return true;
}

CDPIRadioButton::CDPIRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                                 int level, bool visible, bool shown, bool disabled)
    : CRadioButton(owner, id, rect, text, RadioGroup(), visible, shown, disabled), level_(level) {}

bool CDPIRadioButton::Selected() const {
    const int level = Level();
    return level >= 1 && level <= 8 && (ui().enabledLevelMask & (1u << (level - 1))) != 0;
}

void CDPIRadioButton::Select() {
    const int level = Level();
    if (level < 1 || level > 8)
        return;
    // All levels from 1 up to level are turned on: level 3 gives (1<<3)−1 = 0b111. Bits above the
    // low eight are kept.
    const std::uint32_t low = (1u << level) - 1;
    ui().enabledLevelMask = (ui().enabledLevelMask & ~0xFFu) | low;
}

bool CDPIRadioButton::InSameGroup(const CRadioButton& other) const {
    // Every DPI button belongs to the group whatever its level, and plain radio buttons never do.
    return dynamic_cast<const CDPIRadioButton*>(&other) != nullptr;
}

void CDPIRadioButton::Draw(QPainter& p, const Rect&) {
    DrawLook(p, Selected() ? 2 : state_);
    p.save();
    p.setFont(font_);
    p.setPen(ToQColor(labelColour));
    const Rect label{rect_.left, rect_.top, rect_.right, rect_.top + 11 * scale()};
    // The label sits in a band 11 layout units tall at the top. A value of 4 shows as "200".
    DrawText(p, QString::number(value * 50), label,
             dt::kWordEllipsis | dt::kSingleLine | dt::kCenter);
    p.restore();
}

}  // namespace vantor
