// The three dialogs that change one macro action in place. Each is given the
// action's four bytes and rewrites them only when the user confirms; cancel,
// close and Escape leave them as they were. The manager opens them on a copy
// and applies the editing rule (macro_editing.h) with the confirmed value.
//
// CActionKeyModifyDlg: the key is the next key pressed on its key field
//   (CKeyCaptureField), or in another program (its keyboard hook runs exactly
//   while it exists). The field waits for a key when the dialog opens; once
//   it has one, the keys operate the dialog until the field is pressed again.
// CActionTimeModifyDlg: a delay in milliseconds, held to 0-15 300 000.
// CActionXYModifyDlg: a pointer movement of 1-127 in the direction of an
//   insert choice (5 left, 6 right, 7 up, 8 down).
#pragma once

#include <memory>

#include "dialogs/aux_dialog.h"
#include "macro/macro_action.h"
#include "macro/macro_editing.h"
#include "platform/keyboard_hook.h"

namespace vantor {

class CEditBox;
class CKeyCaptureField;
class CStaticText;

// What the three share: the 319 x 102 frame, title, close, OK and cancel,
// the white value field, and the target.
class CActionDlgBase : public CAuxDialog {
public:
    static constexpr int kLayoutWidth = 319;
    static constexpr int kLayoutHeight = 102;

    CActionDlgBase(UiState& ui, const LanguageTable& language, MacroAction* target, QString title,
                   int titleId, QWidget* parent, OpenWindowList* openWindows);

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;
    // Writes the confirmed value into the target.
    virtual void Store(MacroAction& target) = 0;
    void ConfirmAndEnd();

    LResult WindowProc(unsigned msg, WParam first, LParam last) override;

    static Rect ValueRect() { return {11, 40, 306, 62}; }

    MacroAction* target_;

private:
    QString title_;
    int titleId_;
};

class CActionKeyModifyDlg : public CActionDlgBase {
public:
    static constexpr int kValueId = 2012;
    static constexpr int kTitleId = 2013;

    CActionKeyModifyDlg(UiState& ui, const LanguageTable& language, MacroAction* target,
                        QWidget* parent, OpenWindowList* openWindows = nullptr);
    ~CActionKeyModifyDlg() override;

    std::uint8_t KeyCode() const { return key_; }
    bool HookRunning() const { return hook_.CurrentMode() != CKeyboardHook::Mode::Idle; }
    CKeyCaptureField* KeyField() const { return value_; }

protected:
    void CreateControls(const Rect& client) override;
    void OnInitDialog() override;
    void Store(MacroAction& target) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    void ShowKey();

    std::uint8_t key_;
    CKeyboardHook hook_;
    CKeyCaptureField* value_ = nullptr;
};

// The time and movement dialogs: a number typed into the value field.
class CActionNumberDlg : public CActionDlgBase {
public:
    static constexpr int kTitleId = 2012;
    static constexpr int kEditId = 2017;

    CActionNumberDlg(UiState& ui, const LanguageTable& language, MacroAction* target, QString title,
                     QString initialText, QWidget* parent, OpenWindowList* openWindows);
    ~CActionNumberDlg() override;

    CEditBox* Edit() const { return edit_.get(); }

protected:
    void CreateControls(const Rect& client) override;
    bool PreTranslateKey(QKeyEvent& event) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    // The typed number (saturating; 0 without digits).
    std::int64_t TypedValue() const;

private:
    QString initialText_;
    std::unique_ptr<CEditBox> edit_;
};

class CActionTimeModifyDlg : public CActionNumberDlg {
public:
    CActionTimeModifyDlg(UiState& ui, const LanguageTable& language, MacroAction* target,
                         QWidget* parent, OpenWindowList* openWindows = nullptr);

protected:
    void Store(MacroAction& target) override;
};

class CActionXYModifyDlg : public CActionNumberDlg {
public:
    CActionXYModifyDlg(UiState& ui, const LanguageTable& language, MacroAction* target,
                       InsertChoice direction, QWidget* parent,
                       OpenWindowList* openWindows = nullptr);

protected:
    void Store(MacroAction& target) override;

private:
    InsertChoice direction_;
};

}  // namespace vantor
