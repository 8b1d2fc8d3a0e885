// CTabControl: a tab. Its owner says what a click selects: a profile slot
// (the profile-slot selection) or a page (the page selection), both in the
// shared UiState, or nothing. A right click reports (id, id, 11).
#pragma once

#include "ui/control_base.h"

namespace vantor {

// What a tab selects when clicked, and which slot or page.
struct TabChoice {
    enum Kind { kNothing, kProfileSlot, kPage };
    Kind kind = kNothing;
    int value = 0;
};

class CTabControl : public CControlBase {
public:
    enum Look { kNormal = 0, kHover = 1, kSelected = 2, kSelectedHover = 3 };

    // A tab that selects repaints the whole window on a click: the other
    // tabs of its selection change their look.
    CTabControl(CDlgBase* owner, int id, const Rect& rect, const QString& caption, TabChoice choice,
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
    // The menu key: a right click at the tab's centre.
    bool OpenContextMenu() override;

    QString caption;

private:
    TabChoice choice_;
    unsigned textFormat_;
};

}  // namespace vantor
