/*
 * Implements the add-profile and rename-profile dialogs on a shared base. The base builds the
 * prompt, the name box and the buttons, and confirms the typed name through the subclass's Store.
 * An Enter in the box that no focused control claims becomes a posted confirm click, which
 * WindowProc routes to Confirm, exactly as a click on the confirm button is routed. Confirm stores
 * at most once. An accepted result is kept and ends the dialog with OK, a bad name or an all-shown
 * refusal shows a notice and leaves the dialog open, and any other refusal cancels. The add dialog
 * starts empty and records the index it filled; the rename dialog starts from the profile's
 * current name.
 */
#include "dialogs/profile_name_dlgs.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "edit/profile_rules.h"
#include "model/text_settings.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"

namespace vantor {

namespace {

// Language-table entries for the two prompts and the refusal notices.
constexpr int kAddPromptEntry = 141;
constexpr int kRenamePromptEntry = 144;
constexpr int kAllShownEntry = 143;
constexpr int kEmptyNameEntry = 147;
constexpr int kLongNameEntry = 148;
constexpr int kLineBreakEntry = 149;
constexpr int kUnseenNameEntry = 258;  // shared with the macro name dialogs
constexpr Colour kPromptColour = makeColour(180, 180, 180);

// Picks the notice for a name the rule refused. LineBreak falls through to the line-break notice,
// and so does None.
int NoticeFor(std::u16string_view name) {
    switch (edit::profileNameProblem(name)) {
        case edit::ProfileNameProblem::Empty:
            return kEmptyNameEntry;
        case edit::ProfileNameProblem::TooLong:
            return kLongNameEntry;
        case edit::ProfileNameProblem::Unseen:
            return kUnseenNameEntry;
        case edit::ProfileNameProblem::LineBreak:
        case edit::ProfileNameProblem::None:
            break;
    }
    return kLineBreakEntry;
}

}  // namespace

// The dialog uses a 429×140 frame with the common frame skin.
CProfileNameDlg::CProfileNameDlg(UiState& ui, const LanguageTable& language, SettingsModel& model,
                                 OpenWindowList* openWindows, QWidget* parent)
    : CAuxDialog(ui, language, parent, 429, 140, QStringLiteral("skins\\Frame_common.bmp"),
                 openWindows),
      model_(model) {}

void CProfileNameDlg::CreateNameControls(int promptEntry, const Rect& prompt, const Rect& box,
                                         const QString& text) {
    AddCloseButton(Scaled(405, 4, 420, 19));
    AddCaptionButton(kConfirmId, Scaled(260, 110, 329, 130), 4);
    AddCaptionButton(kCancelId, Scaled(350, 110, 419, 130), 5);
    AddText(2012, prompt, Text(promptEntry), kPromptColour, dt::kSingleLine | dt::kVCenter);
    name_ = AddEditBox(box, text);
    // The name starts selected, so the first typed character replaces it.
    name_->widget()->selectAll();
    name_->SetFocus();
}

void CProfileNameDlg::Confirm() {
    // A second Enter queued behind the first must not add a second profile.
    if (stored_)
        return;
    const std::u16string name = name_->GetText().toStdU16String();
    edit::EditResult result = Store(name);
    if (result.accepted()) {
        stored_ = true;
        result_ = std::move(result);
        EndWith(kIdOk);
        return;
    }
    // A refusal that is neither a bad name nor all-shown ends the dialog as cancelled.
    if (result.refusal == edit::Refusal::BadName)
        ShowNotice(NoticeFor(name));
    else if (result.refusal == edit::Refusal::AllShown)
        ShowNotice(kAllShownEntry);
    else
        EndWith(kIdCancel);  // a profile that does not exist: nothing to name
}

LResult CProfileNameDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    // Both a click on the confirm button and the posted Enter arrive here.
    if (msg == kConfirmId && last == ev::kClicked) {
        Confirm();
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CProfileNameDlg::PreTranslateKey(QKeyEvent& event) {
    // Escape cancels and Enter on a focused control presses it (the toolkit).
    if (!IsEnter(event) || EnterIsForFocusedControl(event))
        return CAuxDialog::PreTranslateKey(event);
    // Posted: a refusal's notice opens after the key, not inside its filter.
    if (event.type() == QEvent::KeyPress)
        PostMessage(kConfirmId, kConfirmId, ev::kClicked);
    return true;
}

CAddProfileDlg::CAddProfileDlg(UiState& ui, const LanguageTable& language, SettingsModel& model,
                               OpenWindowList* openWindows, QWidget* parent)
    : CProfileNameDlg(ui, language, model, openWindows, parent) {
    setObjectName(QStringLiteral("CAddProfileDlg"));
}

void CAddProfileDlg::CreateControls(const Rect&) {
    // The add dialog's box starts empty.
    CreateNameControls(kAddPromptEntry, Scaled(20, 5, 400, 23), Scaled(15, 65, 415, 87), QString());
}

edit::EditResult CAddProfileDlg::Store(std::u16string_view name) {
    // addProfile reports the index of the profile it filled through added_, which stays -1 when it
    // adds nothing.
    return edit::addProfile(model_, name, Language(), &added_);
}

CEditProfileDlg::CEditProfileDlg(UiState& ui, const LanguageTable& language, SettingsModel& model,
                                 int profile, OpenWindowList* openWindows, QWidget* parent)
    : CProfileNameDlg(ui, language, model, openWindows, parent), profile_(profile) {
    setObjectName(QStringLiteral("CEditProfileDlg"));
}

void CEditProfileDlg::CreateControls(const Rect&) {
    QString current;
    // An out-of-range profile index leaves the box empty rather than reading the store.
    if (profile_ >= 0 && profile_ < kProfileCount)
        current = QString::fromStdU16String(textValue(
            model_.store.profiles[static_cast<std::size_t>(profile_)], TextSetting::ProfileName));
    CreateNameControls(kRenamePromptEntry, Scaled(20, 5, 220, 23), Scaled(11, 40, 306, 62),
                       current);
}

edit::EditResult CEditProfileDlg::Store(std::u16string_view name) {
    // The rule receives the index even when it is out of range; any refusal other than a bad name
    // or all-shown then cancels in Confirm.
    return edit::renameProfile(model_, profile_, name);
}

}  // namespace vantor
