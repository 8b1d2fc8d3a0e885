// CImageButton: a push button drawn from a 3-frame strip (frame = state) or
// from normal and hover pictures, with a caption. A click sends
// (id, id, 2); button 3502 also reports (3502, 0, 12) at each move over it.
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

private:
    unsigned textFormat_;
};

}  // namespace vantor
