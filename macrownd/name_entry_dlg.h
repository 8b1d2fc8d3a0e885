// CNameEntryDlg: the small dialog that asks for one name: a prompt, an edit
// box, confirm and cancel. Confirm and the Enter key hand the text to
// Accept(), which checks and applies it and says whether the dialog may end;
// a refused name leaves the dialog open with the text as typed. Escape is
// swallowed, so only cancel and close end without a change.
#pragma once

#include <memory>

#include "dialogs/aux_dialog.h"

namespace vantor {

class CEditBox;

class CNameEntryDlg : public CAuxDialog {
public:
    static constexpr int kLayoutWidth = 319;
    static constexpr int kLayoutHeight = 102;
    static constexpr int kPromptId = 2012;
    static constexpr int kEditId = 2017;

    CNameEntryDlg(UiState& ui, const LanguageTable& language, QWidget* parent,
                  OpenWindowList* openWindows, QString prompt, QString initialText);
    ~CNameEntryDlg() override;

    // The edit box (tests type into it).
    CEditBox* Edit() const { return edit_.get(); }

protected:
    // Checks and applies the name; true ends the dialog with the confirm
    // result. A refusal shows its notice itself.
    virtual bool Accept(const QString& name) = 0;
    // The prompt's font face (empty: the dialog font).
    virtual QString PromptFace() const { return {}; }

    void CreateControls(const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    void Confirm();

    QString prompt_;
    QString initialText_;
    std::unique_ptr<CEditBox> edit_;
};

}  // namespace vantor
