// Opening a filled menu popup over a gallery window, the way the program's
// pages open theirs: menu pictures, rows with their codes, then a redraw.
#pragma once

#include <QString>
#include <vector>

#include "ui/dlg_base.h"

namespace vantor {

class CItemPopup;
class CWndPopup;

struct MenuRow {
    QString text;  // empty: a separator
    int code = 0;
    bool submenu = false;  // drawn with the submenu pictures
};

// Rows with codes 1, 2, 3, ... in order; an empty text is a separator.
std::vector<MenuRow> NumberedRows(const QStringList& texts);

// Creates popup at (x, y) in the owner's layout units with the standard menu
// pictures and rows, and appends it to popups. The popup owns itself.
void OpenGalleryMenu(CDlgBase& owner, std::vector<CWndPopup*>& popups, CItemPopup* popup, int x,
                     int y, unsigned message, const std::vector<MenuRow>& rows);

}  // namespace vantor
