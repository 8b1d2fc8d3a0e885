// CFirmwareResetDlg: asks before the mouse is put back to its factory
// settings. The caller resets only on the confirm result.
#pragma once

#include "dialogs/aux_dialog.h"

namespace vantor {

class CFirmwareResetDlg : public CAuxDialog {
public:
    CFirmwareResetDlg(UiState& ui, const LanguageTable& language, QWidget* mainWindow,
                      OpenWindowList* openWindows = nullptr);

protected:
    void CreateControls(const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    // Enter confirms; Escape is swallowed so that it cannot cancel by accident.
    bool PreTranslateKey(QKeyEvent& event) override;
};

}  // namespace vantor
