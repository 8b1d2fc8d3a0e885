// CTabControl: a tab. Profile-slot tabs 2049-2053 set the profile-slot
// selection 0-4, page tabs 3001-3004 and 3007-3009 the page selection (0-3,
// 7-9); both selections live in the shared UiState. A right click reports
// (id, id, 11).
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CTabControl : public CControlBase {
public:
    enum Look { kNormal = 0, kHover = 1, kSelected = 2, kSelectedHover = 3 };

    CTabControl(CDlgBase* owner, int id, const Rect& rect, const QString& caption,
                unsigned textFormat = 0x1, bool visible = true, bool shown = true,
                bool disabled = false);

    // Pictures for the four looks.
    void LoadLooks(const QString& normal, const QString& hover, const QString& selected,
                   const QString& selectedHover);
    int CurrentLook() const;

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    bool OnRButtonUp(unsigned flags, int x, int y) override;

    QString caption;

private:
    unsigned textFormat_;
};

}  // namespace vantor
