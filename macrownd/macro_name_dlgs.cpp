/*
 * Turns a typed name into a change to the macro library. The two macro dialogs look up their set
 * by index when the name is accepted, apply the naming rules themselves, and answer a refused name
 * with a notice built from the refusal reason. The set dialogs send the name to the manager window
 * with their own message number and take its reply as the verdict. In every case Accept returns
 * true only when the name was taken.
 */
#include "macrownd/macro_name_dlgs.h"

#include "macrownd/macro_texts.h"
#include "platform/msg_window.h"

namespace vantor {

namespace {

// The set dialogs' prompt face is the program's own.
const QString kSongFace = QStringLiteral("宋体");

std::u16string ToU16(const QString& s) {
    return s.toStdU16String();
}

// Falls back to an empty name when either index no longer reaches a set or macro, so the rename
// box then starts empty.
QString CurrentName(const MacroLibrary& library, std::size_t setIndex, std::size_t macroIndex) {
    const MacroSet* set = library.setAt(setIndex);
    const Macro* macro = set != nullptr ? set->macroAt(macroIndex) : nullptr;
    return macro != nullptr ? QString::fromStdU16String(macro->name) : QString();
}

}  // namespace

// Maps a refusal to a language entry. forSet picks the set wording for Empty, TooLong, Duplicate
// and NotFound, while Unseen has one entry for both. For example, Duplicate with forSet false
// reads kNameExists (241). None returns an empty string without reading the table.
QString MacroNameRefusalText(const LanguageTable& language, MacroNameRefusal why, bool forSet) {
    int entry = 0;
    switch (why) {
        case MacroNameRefusal::None:
            return {};
        case MacroNameRefusal::Empty:
            entry = forSet ? macro_text::kSetNameEmpty : macro_text::kNameEmpty;
            break;
        case MacroNameRefusal::TooLong:
            entry = forSet ? macro_text::kSetNameTooLong : macro_text::kNameTooLong;
            break;
        case MacroNameRefusal::Duplicate:
            entry = forSet ? macro_text::kSetExists : macro_text::kNameExists;
            break;
        case MacroNameRefusal::NotFound:
            entry = forSet ? macro_text::kNoSuchSet : macro_text::kSelectMacro;
            break;
        case MacroNameRefusal::Unseen:
            entry = macro_text::kNameUnseen;
            break;
    }
    return QString::fromStdU16String(language[entry]);
}

// ---- macro names ----------------------------------------------------------

CMacroKeyAddDlg::CMacroKeyAddDlg(UiState& ui, const LanguageTable& language, MacroLibrary& library,
                                 std::size_t setIndex, QWidget* parent, OpenWindowList* openWindows)
    : CNameEntryDlg(ui, language, parent, openWindows,
                    QString::fromStdU16String(language[macro_text::kNewMacroPrompt]), QString()),
      library_(library),
      setIndex_(setIndex) {
    // The object name is how ShownWindow and WhenShown in the tests find this dialog once it
    // shows.
    setObjectName(QStringLiteral("CMacroKeyAddDlg"));
}

bool CMacroKeyAddDlg::Accept(const QString& name) {
    // The set is looked up afresh on each accept, so a set missing at that moment yields NotFound
    // rather than a call on it.
    MacroSet* set = library_.setAt(setIndex_);
    const MacroNameRefusal why =
        set != nullptr ? addMacroNamed(*set, ToU16(name)) : MacroNameRefusal::NotFound;
    if (why == MacroNameRefusal::None)
        return true;
    // forSet is true only when the set itself was missing, so that case reads kNoSuchSet. Refusals
    // of the macro name keep the macro wording.
    Notice(Text(macro_text::kNoticeTitle), MacroNameRefusalText(Language(), why, set == nullptr));
    return false;
}

CMacroKeyRenameDlg::CMacroKeyRenameDlg(UiState& ui, const LanguageTable& language,
                                       MacroLibrary& library, std::size_t setIndex,
                                       std::size_t macroIndex, QWidget* parent,
                                       OpenWindowList* openWindows)
    : CNameEntryDlg(ui, language, parent, openWindows,
                    QString::fromStdU16String(language[macro_text::kRenameMacroPrompt]),
                    CurrentName(library, setIndex, macroIndex)),
      library_(library),
      setIndex_(setIndex),
      macroIndex_(macroIndex) {
    setObjectName(QStringLiteral("CMacroKeyRenameDlg"));
}

bool CMacroKeyRenameDlg::Accept(const QString& name) {
    MacroSet* set = library_.setAt(setIndex_);
    const MacroNameRefusal why =
        set != nullptr ? renameMacro(*set, macroIndex_, ToU16(name)) : MacroNameRefusal::NotFound;
    if (why == MacroNameRefusal::None)
        return true;
    // Macro wording always, so a missing set reads kSelectMacro here rather than kNoSuchSet.
    Notice(Text(macro_text::kNoticeTitle), MacroNameRefusalText(Language(), why, false));
    return false;
}

// ---- set names ------------------------------------------------------------

CMacroSetNameDlg::CMacroSetNameDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                                   OpenWindowList* openWindows, QString prompt, unsigned message)
    : CNameEntryDlg(ui, language, manager, openWindows, std::move(prompt), QString()),
      manager_(manager),
      message_(message) {}

bool CMacroSetNameDlg::Accept(const QString& name) {
    // Any nonzero reply from the manager accepts the name; a zero reply leaves the dialog open
    // with the name refused.
    return manager_->SendPayload(message_, 0, name) != 0;
}

QString CMacroSetNameDlg::PromptFace() const {
    return kSongFace;
}

CMacroSetAddDlg::CMacroSetAddDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                                 OpenWindowList* openWindows)
    : CMacroSetNameDlg(ui, language, manager, openWindows,
                       QString::fromStdU16String(language[macro_text::kAddSetPrompt]),
                       kNameMessage) {
    // Add and delete share CMacroSetNameDlg and differ only in prompt text and message, 1057 here.
    setObjectName(QStringLiteral("CMacroSetAddDlg"));
}

CMacroSetDelDlg::CMacroSetDelDlg(UiState& ui, const LanguageTable& language, CMsgWindow* manager,
                                 OpenWindowList* openWindows)
    : CMacroSetNameDlg(ui, language, manager, openWindows,
                       QString::fromStdU16String(language[macro_text::kDeleteSetPrompt]),
                       kNameMessage) {
    // Its own kNameMessage, 1058, is what tells the manager this name is to be removed rather than
    // added.
    setObjectName(QStringLiteral("CMacroSetDelDlg"));
}

}  // namespace vantor
