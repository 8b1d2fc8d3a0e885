// CRadioButton: one of a group given by its owner; its look follows its bit
// in the program-wide radio state word. CDPIRadioButton: the button of a DPI
// level (1-8, given by its owner) whose look follows the enabled-level mask,
// with its value as label.
#pragma once

#include "ui/control_base.h"
#include "ui/radio_group.h"

namespace vantor {

class CRadioButton : public CControlBase {
public:
    // A button whose identifier is no member of `group` (an empty group, for
    // one) has no bit: its look follows its own state only.
    CRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                 const RadioGroup& group, bool visible = true, bool shown = true,
                 bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    // Arrows move to the previous or next member of the group in the
    // focus order (wrapping) and select it with a click, as desktops do.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;
    // Whether the button shows itself selected.
    bool IsSelected() const { return Selected(); }
    // Whether `other` belongs to this button's group.
    virtual bool InSameGroup(const CRadioButton& other) const;

protected:
    virtual bool Selected() const;
    virtual void Select();
    void DrawLook(QPainter& p, int frame) const;

private:
    RadioGroup group_;
};

class CDPIRadioButton : public CRadioButton {
public:
    CDPIRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text, int level,
                    bool visible = true, bool shown = true, bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;

    int value = 0;         // the label shows value x 50
    bool current = false;  // the mouse's current level (its label is red)
    Colour labelColour = kCaptionNormal;
    int Level() const { return level_; }  // 1-8
    // The level buttons are one group.
    bool InSameGroup(const CRadioButton& other) const override;

protected:
    bool Selected() const override;
    void Select() override;

private:
    int level_;
};

}  // namespace vantor
