// CRadioButton: one of a group; its look follows its bit in the program-wide
// radio state word. CDPIRadioButton: a DPI level button (3290-3297 for
// levels 1-8) whose look follows the enabled-level mask, with its value as
// label.
#pragma once

#include "ui/control_base.h"

namespace vantor {

// The bit of a radio identifier in the radio state word and the bits of its
// group; false for an identifier without a bit.
bool RadioBitOf(int id, int* bit, std::uint32_t* groupMask);
// Clears the group of id and sets its bit; a word without change for other ids.
std::uint32_t SelectRadio(std::uint32_t word, int id);

class CRadioButton : public CControlBase {
public:
    CRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                 bool visible = true, bool shown = true, bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

protected:
    virtual bool Selected() const;
    virtual void Select();
    void DrawLook(QPainter& p, int frame) const;
};

class CDPIRadioButton : public CRadioButton {
public:
    CDPIRadioButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                    bool visible = true, bool shown = true, bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;

    int value = 0;  // the label shows value x 50
    Colour labelColour = kCaptionNormal;
    // Level buttons are 3290 (level 1) to 3297 (level 8).
    static constexpr int kFirstLevelId = 3290;
    int Level() const { return id_ - kFirstLevelId + 1; }  // 1-8

protected:
    bool Selected() const override;
    void Select() override;
};

}  // namespace vantor
