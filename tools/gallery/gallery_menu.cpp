/*
 * Builds numbered menu rows and opens a CItemPopup filled with them over an owner window.
 * OpenGalleryMenu loads the menu pictures, creates the popup at a scaled screen position, adds
 * each row or separator, redraws, and records the popup in the caller's list.
 */
#include "tools/gallery/gallery_menu.h"

#include <QStringList>

#include "ui/item_popup.h"

namespace vantor {

std::vector<MenuRow> NumberedRows(const QStringList& texts) {
    std::vector<MenuRow> rows;
    // Separators take code 0 and use up no number: texts {"A", "", "B"} give codes 1, 0, 2.
    int code = 1;
    for (const QString& text : texts)
        rows.push_back({text, text.isEmpty() ? 0 : code++});
    return rows;
}

void OpenGalleryMenu(CDlgBase& owner, std::vector<CWndPopup*>& popups, CItemPopup* popup, int x,
                     int y, unsigned message, const std::vector<MenuRow>& rows) {
    const QPoint origin = owner.mapToGlobal(QPoint(0, 0));
    const int s = owner.ui().scale;
    popup->LoadItemImages(
        QStringLiteral("skins\\menu_nr.png"), QStringLiteral("skins\\menu_ov.png"),
        QStringLiteral("skins\\menusub_nr.png"), QStringLiteral("skins\\menusub_ov.png"));
    // The creation box is 100 by 100 layout units from (x, y), scaled by s and shifted to the
    // owner's screen origin: at scale 2, x = 10 starts 20 pixels right of the owner.
    const Rect at{origin.x() + x * s, origin.y() + y * s, origin.x() + (x + 100) * s,
                  origin.y() + (y + 100) * s};
    popup->Create(&owner, at, message, 0);
    for (const MenuRow& row : rows) {
        if (row.text.isEmpty())
            popup->AddSeparator();
        else
            popup->AddItem(row.text, row.code, row.submenu);
    }
    // Rows added after creation need the window laid out and drawn again.
    if (!rows.empty())
        popup->Redraw();
    popups.push_back(popup);
}

}  // namespace vantor
