#include "ui/radio_button.h"

#include <QPainter>

#include "platform/draw_text.h"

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

void CRadioButton::DrawLook(QPainter& p, int frame) const {
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, frame);
    else
        images_.DrawFile(p, rect_, frame);
}

void CRadioButton::Draw(QPainter& p, const Rect&) {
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
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked) {
        Select();
        Notify(static_cast<unsigned>(id_), 0, ev::kClicked);
        return true;
    }
    return changed;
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
    const std::uint32_t low = (1u << level) - 1;
    ui().enabledLevelMask = (ui().enabledLevelMask & ~0xFFu) | low;
}

void CDPIRadioButton::Draw(QPainter& p, const Rect&) {
    DrawLook(p, Selected() ? 2 : state_);
    p.save();
    p.setFont(font_);
    p.setPen(ToQColor(labelColour));
    const Rect label{rect_.left, rect_.top, rect_.right, rect_.top + 11 * scale()};
    DrawText(p, QString::number(value * 50), label,
             dt::kWordEllipsis | dt::kSingleLine | dt::kCenter);
    p.restore();
}

}  // namespace vantor
