// The focus mark on each kind of control of a window: one tile per kind,
// the control with a margin around it, drawn without and with the mark, so
// a person can see that the mark reads on the skin and moves nothing.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "ui/dlg_base.h"

namespace vantor {

struct FocusTile {
    QString kind;   // the control's class
    QRect control;  // the control's rectangle within the tile's pictures
    QImage plain;   // without the focus
    QImage marked;  // focused, the mark shown
};

// The first control of each kind in the window's focus order. Leaves the
// window without focus.
std::vector<FocusTile> FocusTiles(CDlgBase& dlg);
// The tiles in rows, plain above marked, on a grey ground.
QImage FocusSheet(const std::vector<FocusTile>& tiles, int scale);

}  // namespace vantor
