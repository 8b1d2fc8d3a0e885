// CComboButton: the button that opens a drop-down list. It reports with its
// own message number: (number, id, 2) for a click, up to five (number, id, 4)
// while the pointer moves over it after entering, and one (number, id, 5)
// when it leaves (not while its popup is open). Locked buttons show frames
// 3/4 and neither press nor click.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CComboButton : public CControlBase {
public:
    static constexpr int kStripResource = 184;
    static constexpr int kHoverReports = 5;

    CComboButton(CDlgBase* owner, unsigned messageNumber, int id, const Rect& rect,
                 const QString& text, const QString& displayText, unsigned textFormat = 0x1,
                 bool visible = true, bool shown = true, bool disabled = false);

    bool LoadStrip() { return CControlBase::LoadStrip(kStripResource, 5); }
    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    // Down (or Alt+Down) opens the popup, as a click does.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;

    unsigned MessageNumber() const { return messageNumber_; }
    QString displayText;
    bool locked = false;
    bool popupOpen = false;
    bool disabledMarker = false;  // caption "Disable"

private:
    unsigned messageNumber_;
    unsigned textFormat_;
    int hoverSent_ = 0;
    bool entered_ = false;
};

}  // namespace vantor
