// CAddProfileDlg and CEditProfileDlg: a profile name typed into one box.
// Add shows the first hidden profile under the new name (reset to its
// defaults); edit renames a profile. Both store through the profile rules
// and answer a name they refuse (empty, too long, on two lines) with a
// notice, staying open. After the confirm result Result() says what to save
// and send.
#pragma once

#include <optional>

#include <string>

#include "dialogs/aux_dialog.h"
#include "edit/edit_result.h"
#include "model/settings_model.h"

namespace vantor {

class CProfileNameDlg : public CAuxDialog {
public:
    static constexpr int kNameBoxId = 2017;

    CEditBox* NameBox() const { return name_; }
    // Runs the dialog: what the rule did with the confirmed name, or nothing
    // when the dialog was cancelled. The caller commits the result.
    std::optional<edit::EditResult> Choose() {
        if (DoModal() != kIdOk)
            return std::nullopt;
        return result_;
    }
    // What the rule did, once confirmed.
    const edit::EditResult& Result() const { return result_; }

protected:
    CProfileNameDlg(UiState& ui, const LanguageTable& language, SettingsModel& model,
                    OpenWindowList* openWindows, QWidget* parent);

    // Stores the name through the rule.
    virtual edit::EditResult Store(std::u16string_view name) = 0;
    // Creates the standard buttons, the prompt and the box.
    void CreateNameControls(int promptEntry, const Rect& prompt, const Rect& box,
                            const QString& text);

    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    // Enter confirms; Escape is swallowed.
    bool PreTranslateKey(QKeyEvent& event) override;

    SettingsModel& model_;

private:
    void Confirm();

    CEditBox* name_ = nullptr;
    edit::EditResult result_;
    bool stored_ = false;
};

class CAddProfileDlg : public CProfileNameDlg {
public:
    CAddProfileDlg(UiState& ui, const LanguageTable& language, SettingsModel& model,
                   OpenWindowList* openWindows = nullptr, QWidget* parent = nullptr);
    // The profile that was added; -1 before.
    int AddedProfile() const { return added_; }

protected:
    void CreateControls(const Rect& client) override;
    edit::EditResult Store(std::u16string_view name) override;

private:
    int added_ = -1;
};

class CEditProfileDlg : public CProfileNameDlg {
public:
    CEditProfileDlg(UiState& ui, const LanguageTable& language, SettingsModel& model, int profile,
                    OpenWindowList* openWindows = nullptr, QWidget* parent = nullptr);

protected:
    void CreateControls(const Rect& client) override;
    edit::EditResult Store(std::u16string_view name) override;

private:
    int profile_;
};

}  // namespace vantor
