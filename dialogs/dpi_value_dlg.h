// CDPIValueSettingDlg: picks the DPI of one level among the sensor's steps
// with a slider (or the arrow keys). The caller reads the chosen step index
// after the confirm result and stores it through the DPI rules.
#pragma once

#include <optional>

#include "device/dpi_step_table.h"
#include "dialogs/aux_dialog.h"

namespace vantor {

class CSliderControl;

class CDPIValueSettingDlg : public CAuxDialog {
public:
    static constexpr int kValueLabelId = 2013;
    static constexpr int kSliderId = 2021;

    // table: the configured sensor's steps; step: the level's current step
    // (held to the table when a profile for another sensor holds more).
    CDPIValueSettingDlg(UiState& ui, const LanguageTable& language, const DpiStepTable& table,
                        int step, OpenWindowList* openWindows = nullptr, QWidget* parent = nullptr);

    // Runs the dialog: the step chosen, or nothing when it was cancelled.
    std::optional<int> Choose() {
        if (DoModal() != kIdOk)
            return std::nullopt;
        return index_;
    }
    // The step shown; after the confirm result, the step chosen.
    int Index() const { return index_; }
    // Its DPI.
    int Dpi() const { return table_.dpiOf(index_); }

protected:
    void CreateControls(const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    // Left and Right move one step; Enter and Escape are swallowed.
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    void SetIndex(int index);

    const DpiStepTable& table_;
    int index_;
    CSliderControl* slider_ = nullptr;
    CStaticText* value_ = nullptr;
};

}  // namespace vantor
