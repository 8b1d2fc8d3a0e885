// CFireKeyDlg: a rapid-fire assignment from two numbers typed into two
// boxes: the interval (5-255 ms) and the repeat count (0-255). Values above
// 255 are set back to 255 within a tenth of a second, with a notice. On
// confirm the dialog sends its owner message 1063 (first parameter 2010,
// second the address of the NamedKeyCode record) and ends with the confirm
// result; Record() holds the same record for the caller.
#pragma once

#include <optional>

#include "dialogs/aux_dialog.h"
#include "model/keyboard_assignment.h"

namespace vantor {

class CFireKeyDlg : public CAuxDialog {
public:
    static constexpr unsigned kResultMessage = 1063;
    static constexpr unsigned kCorrectionTimer = 1;
    static constexpr int kCorrectionPeriodMs = 100;

    // owner: the window that receives message 1063 (may be null).
    CFireKeyDlg(UiState& ui, const LanguageTable& language, CMsgWindow* owner,
                OpenWindowList* openWindows = nullptr);

    // Runs the dialog: the rapid-fire function confirmed, or nothing when
    // it was cancelled.
    std::optional<NamedKeyCode> Choose() {
        if (DoModal() != kIdOk)
            return std::nullopt;
        return record_;
    }
    // Type 30 with the two values once confirmed; 30 00 00 before.
    const NamedKeyCode& Record() const { return record_; }
    CEditBox* IntervalBox() const { return interval_; }
    CEditBox* CountBox() const { return count_; }

    // A box's number: empty text is 0, digits their value (held at 9999 so
    // long input cannot overflow), anything else no number.
    static std::optional<int> BoxValue(const QString& text);

protected:
    void CreateControls(const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    void OnTimer(unsigned id) override;
    // Enter and Escape are swallowed; a typed character that is not a digit
    // is told about (and still typed).
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    // Sets a value above 255 back to 255 with its notice; true when it did.
    bool CorrectTooLarge();
    void Confirm();

    CMsgWindow* owner_;
    NamedKeyCode record_;
    CEditBox* interval_ = nullptr;
    CEditBox* count_ = nullptr;
};

}  // namespace vantor
