// CGalleryDlg: one skinned window showing every control class of the
// toolkit on the generated skins, laid out on the main window's frame the
// way the program uses them, so the artwork can be judged as one product.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/language_table.h"
#include "edit/function_tables.h"
#include "platform/draw_text.h"
#include "ui/dlg_base.h"

namespace vantor {

class CItemPopup;
class CWndPopup;

class CGalleryDlg : public CDlgBase {
public:
    static constexpr int kLayoutWidth = 1127;
    static constexpr int kLayoutHeight = 740;

    CGalleryDlg(UiState& ui, const LanguageTable& language);

    // Language entry n, or `fallback` when the table has none.
    QString Text(int entry, const char* fallback) const;

    // Opens one popup of every kind the toolkit has, beside the window; the
    // popups own themselves and close with the window.
    std::vector<CWndPopup*> OpenPopups();
    // The menus that open from the categories and from the polling rate: the
    // multimedia, office and Windows functions, the macro library and the
    // polling rates, side by side over the window.
    std::vector<CWndPopup*> OpenMenuPopups();
    // Where OpenMenuPopups puts its first (multimedia) menu, in layout units.
    static constexpr int kMenuLeft = 40;
    static constexpr int kMenuTop = 81;

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;

private:
    // Creates popup at (x, y) in layout units with the menu's pictures and
    // rows (an empty row is a separator) and adds it to popups.
    void OpenItemPopup(std::vector<CWndPopup*>& popups, CItemPopup* popup, int x, int y,
                       unsigned message, const QStringList& rows);
    // The display names of one fixed function menu.
    QStringList MenuTexts(edit::FunctionMenu menu) const;
    // The button family of the toolkit, placed as the main window uses it.
    void CreateButtonExhibits();
    // Static images and texts, battery, level bars, slider, scroll bar, tabs.
    void CreateValueExhibits();
    // Pictures and labels the gallery paints itself: what the controls of
    // the main window stand on.
    void DrawScenery(QPainter& p);
    void Label(QPainter& p, const Rect& r, const QString& text,
               Colour colour = makeColour(180, 180, 180),
               unsigned format = dt::kSingleLine | dt::kVCenter) const;
    void Picture(QPainter& p, const char* skin, const Rect& r) const;

    Rect L(int left, int top, int right, int bottom) const;
    // A section title in the style of the main window's title bars.
    void DrawSectionTitle(QPainter& p, int left, int top, int right, const QString& title);

    const LanguageTable& language_;
};

}  // namespace vantor
