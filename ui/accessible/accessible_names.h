// The names a screen reader gives a window's controls. A control is called
// by the name its window gave it (SetAccessibleName: a picture button, a box
// whose label is a text beside it), else by its caption. Siblings must not
// share a name: where several have the same one, each is followed by its
// place among them ("Enable (2)"), so every control can be told apart and
// found by its name.
#pragma once

#include <QString>
#include <vector>

#include "platform/win_types.h"

namespace vantor {

class CControlBase;

QString BaseAccessibleName(const CControlBase& control);

// The words of the text that labels a control or edit box at `rect`
// without a name of its own: the nearest text on its row just right of it
// (a check box's caption), else just left of it, else the one just above it
// (a list's title). Empty when none is near. `texts` are the window's
// texts; scale the layout scale.
QString LabelNear(const Rect& rect, const std::vector<const CControlBase*>& texts, int scale);

// The unique names of `controls`, in the same order.
std::vector<QString> UniqueNames(const std::vector<QString>& baseNames);

}  // namespace vantor
