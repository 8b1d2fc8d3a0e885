// CVerticalSliderControl: a vertical level bar filled from the bottom in
// proportion (level + 1) / count, set by pressing and dragging.
// CDPIValueShowControl: the same bar, display only.
#pragma once

#include <vector>

#include "ui/control_base.h"

namespace vantor {

class CVerticalSliderControl : public CControlBase {
public:
    enum { kBackground = 0, kFill = 1 };

    CVerticalSliderControl(CDlgBase* owner, int id, const Rect& rect, int count, int topMargin,
                           int bottomMargin, const QString& text, bool visible = true,
                           bool shown = true, bool disabled = false);

    void SetCount(int n);
    int Count() const { return count_; }
    const std::vector<int>& Stops() const { return stops_; }
    // Level under a pointer at y: 0 at the bottom edge, count - 1 at the top.
    int LevelAt(int y) const;
    bool LoadBackground(const QString& path) { return LoadImage(kBackground, path); }
    bool LoadFill(const QString& path) { return LoadImage(kFill, path); }

    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    // A bar that is dragged has no click of its own; a display bar clicks.
    bool Activate() override;
    // Up/Right and Down/Left one level, Home and End the ends, on a bar
    // that is dragged: a click at that level's height.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;
    // The height (client y) a pointer points at to set `level`.
    int YOfLevel(int level) const;
    bool IsDraggable() const { return draggable_; }

    int level = 0;

protected:
    bool draggable_ = true;

private:
    int count_;
    int topMargin_;
    int bottomMargin_;
    std::vector<int> stops_;
    bool dragging_ = false;
};

class CDPIValueShowControl : public CVerticalSliderControl {
public:
    CDPIValueShowControl(CDlgBase* owner, int id, const Rect& rect, int count, int topMargin,
                         int bottomMargin, const QString& text, bool visible = true,
                         bool shown = true, bool disabled = false);
};

}  // namespace vantor
