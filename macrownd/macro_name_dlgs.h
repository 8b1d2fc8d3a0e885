// The dialogs that name macros and macro sets.
//
// CMacroKeyAddDlg appends a macro with the typed name to a set, and
// CMacroKeyRenameDlg renames one macro; both apply the naming rules
// (macro_names.h) themselves and answer a refused name with its notice.
// CMacroSetAddDlg and CMacroSetDelDlg hand the typed name to the macro
// manager (messages 1057 and 1058, the name's address as the last
// parameter); the manager adds or removes the set, or shows why not and
// answers 0, which keeps the dialog open.
#pragma once

#include <cstddef>

#include "macro/macro_library.h"
#include "macro/macro_names.h"
#include "macrownd/name_entry_dlg.h"

namespace vantor {

class CMsgWindow;

class CMacroKeyAddDlg : public CNameEntryDlg {
public:
    CMacroKeyAddDlg(UiState& ui, const LanguageTable& language, MacroLibrary& library,
                    std::size_t setIndex, QWidget* parent, OpenWindowList* openWindows = nullptr);

protected:
    bool Accept(const QString& name) override;

private:
    MacroLibrary& library_;
    std::size_t setIndex_;
};

class CMacroKeyRenameDlg : public CNameEntryDlg {
public:
    // The edit box starts with the macro's current name.
    CMacroKeyRenameDlg(UiState& ui, const LanguageTable& language, MacroLibrary& library,
                       std::size_t setIndex, std::size_t macroIndex, QWidget* parent,
                       OpenWindowList* openWindows = nullptr);

protected:
    bool Accept(const QString& name) override;

private:
    MacroLibrary& library_;
    std::size_t setIndex_;
    std::size_t macroIndex_;
};

// The set dialogs: the typed name goes to the manager with `message`.
class CMacroSetNameDlg : public CNameEntryDlg {
public:
    CMacroSetNameDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                     OpenWindowList* openWindows, QString prompt, unsigned message);

protected:
    bool Accept(const QString& name) override;
    QString PromptFace() const override;

private:
    CMsgWindow* manager_;
    unsigned message_;
};

class CMacroSetAddDlg : public CMacroSetNameDlg {
public:
    static constexpr unsigned kNameMessage = 1057;
    CMacroSetAddDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                    OpenWindowList* openWindows = nullptr);
};

class CMacroSetDelDlg : public CMacroSetNameDlg {
public:
    static constexpr unsigned kNameMessage = 1058;
    CMacroSetDelDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                    OpenWindowList* openWindows = nullptr);
};

// The notice text of a refused macro or set name, from the language table
// (macro names) or the manager's texts (set names).
QString MacroNameRefusalText(const LanguageTable& language, MacroNameRefusal why, bool forSet);

}  // namespace vantor
