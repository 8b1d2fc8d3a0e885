// CLinkButton: a text link (always identifier 3503) that reports entering
// and leaving once each, and clicks.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CLinkButton : public CControlBase {
public:
    static constexpr int kId = 3503;

    // The identifier passed is ignored: a link is always 3503.
    CLinkButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                unsigned textFormat = 0x1, bool visible = true, bool shown = true,
                bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

private:
    unsigned textFormat_;
    bool inside_ = false;
};

}  // namespace vantor
