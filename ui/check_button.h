// CCheckButton: a toggle drawn from a 3-frame strip or normal, hover and
// pressed pictures; the pressed look and the checked text while checked.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CCheckButton : public CControlBase {
public:
    CCheckButton(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                 unsigned textFormat = 0x1, bool visible = true, bool shown = true,
                 bool disabled = false);

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;

    // Captions for the unchecked and checked looks; an empty one keeps the
    // caption as it is.
    void SetTexts(const QString& normal, const QString& checked);
    bool checked = false;

private:
    unsigned textFormat_;
    QString normalText_;
    QString checkedText_;
};

}  // namespace vantor
