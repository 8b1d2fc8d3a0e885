/*
 * Builds and runs the single-name dialog. CreateControls lays out the close, confirm and cancel
 * buttons, the prompt and an edit box filled with the initial text. The confirm button and the
 * Enter key both lead to Confirm, which ends the dialog with kIdOk only when Accept approves the
 * text. Enter is not handled inside the key event: it posts a private message, and WindowProc runs
 * Confirm when that message arrives.
 */
#include "macrownd/name_entry_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "macrownd/macro_texts.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {
constexpr Colour kPromptColour = makeColour(255, 255, 255);
constexpr unsigned kConfirmMessage = 0x8000;  // Enter, carried out after the key event
}  // namespace

// The dialog has a fixed layout size and the warning frame skin; the prompt and initial text are
// kept until CreateControls builds the controls from them.
CNameEntryDlg::CNameEntryDlg(UiState& ui, const LanguageTable& language, QWidget* parent,
                             OpenWindowList* openWindows, QString prompt, QString initialText)
    : CAuxDialog(ui, language, parent, kLayoutWidth, kLayoutHeight,
                 QStringLiteral("skins\\Frame_warning.bmp"), openWindows),
      prompt_(std::move(prompt)),
      initialText_(std::move(initialText)) {}

CNameEntryDlg::~CNameEntryDlg() = default;

void CNameEntryDlg::CreateControls(const Rect&) {
    AddCloseButton(Scaled(300, 4, 315, 19));
    AddCaptionButton(kConfirmId, Scaled(170, 70, 235, 93), macro_text::kOk);
    AddCaptionButton(kCancelId, Scaled(240, 70, 305, 93), macro_text::kCancel);
    auto* prompt =
        AddText(kPromptId, TitleLine(290), prompt_, kPromptColour, dt::kSingleLine | dt::kVCenter);
    if (const QString face = PromptFace(); !face.isEmpty())
        prompt->SetFont(S(14), face);
    edit_ = std::make_unique<CEditBox>(this, Scaled(11, 40, 306, 62), initialText_);
    edit_->SetFont(MakeFont(ui().font));
    edit_->SetColours(makeColour(0, 0, 0), makeColour(255, 255, 255));
    edit_->widget()->setAlignment(Qt::AlignCenter);
    // With the whole text selected, the first keystroke replaces the initial name instead of
    // adding to it.
    edit_->SelectAll();
    edit_->SetFocus();
}

void CNameEntryDlg::Confirm() {
    if (Accept(edit_->GetText()))
        EndWith(kIdOk);
}

LResult CNameEntryDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    // A click on the confirm button and the posted Enter message take the same path; returning 0
    // keeps both from reaching the base dialog.
    if ((msg == kConfirmId && last == ev::kClicked) || msg == kConfirmMessage) {
        Confirm();
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

bool CNameEntryDlg::PreTranslateKey(QKeyEvent& event) {
    // Escape cancels and Enter on a focused control presses it (the toolkit).
    const int key = event.key();
    if (key == Qt::Key_Escape || EnterIsForFocusedControl(event))
        return CAuxDialog::PreTranslateKey(event);
    // Both the press and the release of Enter are swallowed, but only the press posts the message,
    // so one stroke confirms once.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A notice opened from inside the key event would run its loop there.
        if (event.type() == QEvent::KeyPress)
            PostMessage(kConfirmMessage);
        return true;
    }
    // Other keys are not handled here.
    return false;
}

}  // namespace vantor
