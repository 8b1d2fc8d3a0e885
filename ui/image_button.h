// CImageButton: a push button drawn from a 3-frame strip (frame = state) or
// from normal and hover pictures, with a caption. A click sends
// (id, id, 2); a button whose owner sets reportsMoves also reports
// (id, 0, 12) at each move over it while not pressed.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CImageButton : public CControlBase {
public:
    CImageButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                 unsigned textFormat = 0x1, bool visible = true, bool shown = true,
                 bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

    // Set by the owner that wants to know the pointer is over the button
    // before it is pressed.
    bool reportsMoves = false;

private:
    unsigned textFormat_;
};

}  // namespace vantor
