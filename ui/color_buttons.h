// CColorSelectButton: a colour swatch that clicks. CColorSelectCheckButton:
// a colour slot with a selected look and a double click that opens the
// palette.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CColorSelectButton : public CControlBase {
public:
    CColorSelectButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                       const Rect& swatch, bool visible = true, bool shown = true,
                       bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

    Colour colour = makeColour(0, 255, 0);
    Rect swatch;
};

class CColorSelectCheckButton : public CColorSelectButton {
public:
    CColorSelectCheckButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                            bool visible = true, bool shown = true, bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnLButtonDblClk(unsigned flags, int x, int y) override;

    bool selected = false;  // picture slot 1 (or strip frame 1) when set
};

}  // namespace vantor
