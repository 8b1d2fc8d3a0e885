// CGalleryDlg: one skinned window showing every control class of the
// toolkit on the generated skins, laid out on the main window's frame the
// way the program uses them, so the artwork can be judged as one product.
#pragma once

#include <QString>
#include <vector>

#include "app/language_table.h"
#include "ui/dlg_base.h"

namespace vantor {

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

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;

private:
    Rect L(int left, int top, int right, int bottom) const;
    // A section title in the style of the main window's title bars.
    void DrawSectionTitle(QPainter& p, int left, int top, int right, const QString& title);

    const LanguageTable& language_;
};

}  // namespace vantor
