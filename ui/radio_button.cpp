#include "ui/radio_button.h"

#include <QPainter>

#include "platform/draw_text.h"

namespace vantor {
namespace {

struct RadioBit {
    int id;
    int firstOfGroup;
    int lastOfGroup;
};
// Index = bit number.
constexpr RadioBit kRadioBits[] = {
    {2006, 0, 6},   {2080, 0, 6},   {2081, 0, 6},   {2082, 0, 6},   {2083, 0, 6},   {2084, 0, 6},
    {2085, 0, 6},   {2009, 7, 8},   {2010, 7, 8},   {3501, 9, 10},  {3502, 9, 10},  {3240, 11, 12},
    {3250, 11, 12}, {2031, 13, 15}, {2032, 13, 15}, {2033, 13, 15}, {3030, 16, 19}, {3031, 16, 19},
    {3032, 16, 19}, {3033, 16, 19}, {3510, 20, 21}, {3511, 20, 21},
};

}  // namespace

bool RadioBitOf(int id, int* bit, std::uint32_t* groupMask) {
    for (int i = 0; i < static_cast<int>(std::size(kRadioBits)); ++i) {
        const RadioBit& r = kRadioBits[i];
        if (r.id != id)
            continue;
        *bit = i;
        std::uint32_t mask = 0;
        for (int b = r.firstOfGroup; b <= r.lastOfGroup; ++b)
            mask |= 1u << b;
        *groupMask = mask;
        return true;
    }
    return false;
}

std::uint32_t SelectRadio(std::uint32_t word, int id) {
    int bit = 0;
    std::uint32_t group = 0;
    if (!RadioBitOf(id, &bit, &group))
        return word;
    return (word & ~group) | (1u << bit);
}

CRadioButton::CRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           bool visible, bool shown, bool disabled)
    : CControlBase(owner, id, rect, text, visible, shown, disabled, true) {}

bool CRadioButton::Selected() const {
    int bit = 0;
    std::uint32_t group = 0;
    return RadioBitOf(id_, &bit, &group) && (ui().radioState & (1u << bit)) != 0;
}

void CRadioButton::Select() {
    ui().radioState = SelectRadio(ui().radioState, id_);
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
                                 bool visible, bool shown, bool disabled)
    : CRadioButton(owner, id, rect, text, visible, shown, disabled) {}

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
