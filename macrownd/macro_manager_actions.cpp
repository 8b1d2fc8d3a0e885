// CMacroManagerDlg: the action list's commands (insert, edit, delete) and
// recording from the keyboard hook.
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "macrownd/action_dlgs.h"
#include "macrownd/macro_manager_dlg.h"
#include "macrownd/macro_texts.h"
#include "platform/edit_box.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/list_views.h"
#include "ui/popup_menus.h"
#include "ui/static_controls.h"
#include "ui/wnd_popup.h"

namespace vantor {

namespace {
constexpr int kInsertChoiceCount = 9;
constexpr std::uint8_t kFirstKeyOfInsert = 0x41;  // the key dialog starts at "A"
}  // namespace

// ---- inserting ----------------------------------------------------------------

void CMacroManagerDlg::OpenInsertMenu() {
    // A second click on the box while its menu still exists opens no second menu.
    if (Popup(kInsertMenuSlot) != nullptr)
        return;
    if (macro_ == nullptr) {
        NoticeText(macro_text::kSelectMacro);
        return;
    }
    // Closing the menu without a choice posts kInsertCloseMessage, which WindowProc answers by
    // closing the popup and clearing the box's open look.
    auto* popup = new CComboActionInsertPopup(ui(), kInsertCloseMessage);
    // Each item's code is its choice index. kInsertChoiceMessage casts that code straight to
    // InsertChoice, so the texts from kFirstInsertChoice on must follow the enumerators' order;
    // the switch in InsertAction covers nine of them.
    for (int choice = 0; choice < kInsertChoiceCount; ++choice)
        popup->AddItem(Text(macro_text::kFirstInsertChoice + choice), choice);
    OpenMenu(popup, insertBox_, kInsertChoiceMessage, kInsertMenuSlot);
    // Marks the box as drawn open; RunPending clears the mark once the popup is gone or hidden.
    insertBox_->popupOpen = true;
}

// Runs work that was deferred with kRunPendingMessage, so its notices and dialogs open only after
// the popup or key message that asked for them has been handled. Each pending value is cleared
// before its work runs, so work that queues a new value does not lose it.
void CMacroManagerDlg::RunPending() {
    // A popup has gone, whoever closed it: its box no longer shows it open.
    for (const auto& [slot, box] :
         {std::pair{kSetListSlot, setBox_}, std::pair{kInsertMenuSlot, insertBox_}}) {
        if (box->popupOpen && (Popup(slot) == nullptr || !Popup(slot)->isVisible())) {
            box->popupOpen = false;
            box->Invalidate();
        }
    }
    if (pendingNotice_) {
        const QString text = *pendingNotice_;
        pendingNotice_.reset();
        Notice(Text(macro_text::kNoticeTitle), text);
    }
    if (pendingSetCommand_) {
        const int command = *pendingSetCommand_;
        pendingSetCommand_.reset();
        RunSetCommand(command);
    }
    // Set by kInsertChoiceMessage. The choice is stored there instead of being run, so the dialog
    // opens only after the menu has closed.
    if (pendingInsert_) {
        const InsertChoice choice = *pendingInsert_;
        pendingInsert_.reset();
        InsertAction(choice);
    }
}

void CMacroManagerDlg::InsertAction(InsertChoice choice) {
    Macro* m = macro_;
    if (m == nullptr) {
        NoticeText(macro_text::kSelectMacro);
        return;
    }
    // A refused insertion opens no dialog.
    if (const MacroEditRefusal why = checkInsert(*m, choice); why != MacroEditRefusal::None) {
        ShowEditRefusal(why);
        return;
    }
    // The dialogs work on a copy; the rule runs on confirmation only.
    MacroEditResult result;
    // The dialogs edit a local action. A cancelled dialog returns before any insert call, so the
    // macro is unchanged.
    switch (choice) {
        case InsertChoice::LeftClick:
        case InsertChoice::RightClick:
        case InsertChoice::MiddleClick:
            // The click code is kMouseLeft plus the choice's enumerator value, so the three click
            // choices map to three consecutive codes.
            result = insertMouseClick(
                *m, static_cast<std::uint8_t>(macro_code::kMouseLeft + static_cast<int>(choice)));
            break;
        case InsertChoice::Key: {
            MacroAction key = makeKey(kFirstKeyOfInsert, false);
            CActionKeyModifyDlg dlg(ui(), Language(), &key, this, openWindows_);
            if (dlg.DoModal() != kIdOk)
                return;
            // Only the confirmed key code in bytes[0] is passed; the copy's other bytes are
            // dropped.
            result = insertKey(*m, key.bytes[0]);
            break;
        }
        case InsertChoice::Delay: {
            // The dialog starts from the delay that planInsertDelay proposes for this macro, and
            // the confirmed bytes are turned back into milliseconds.
            MacroAction delay = makeDelay(planInsertDelay(*m).initialMs);
            CActionTimeModifyDlg dlg(ui(), Language(), &delay, this, openWindows_);
            if (dlg.DoModal() != kIdOk)
                return;
            result = insertDelay(*m, delayMs(delay));
            break;
        }
        case InsertChoice::MoveLeft:
        case InsertChoice::MoveRight:
        case InsertChoice::MoveUp:
        case InsertChoice::MoveDown: {
            // The dialog starts at a distance of 1. The direction is given by the choice itself,
            // so only the distance's magnitude goes to insertMovement.
            MacroAction move = movementFor(choice, 1);
            CActionXYModifyDlg dlg(ui(), Language(), &move, choice, this, openWindows_);
            if (dlg.DoModal() != kIdOk)
                return;
            result = insertMovement(*m, choice, std::abs(movementDistance(move)));
            break;
        }
    }
    // A refusal from the insert call, for example when the macro is full, ends here with its
    // notice, and nothing is saved.
    if (!result.accepted()) {
        ShowEditRefusal(result.refusal);
        return;
    }
    // An insertion scrolls to the last used row, not to the returned selection.
    AfterActionEdit(result, true);
}

// ---- editing and deleting -----------------------------------------------------

Macro* CMacroManagerDlg::SelectedActionOrNotice(int* index) {
    *index = SelectedAction();
    // *index is written before the checks, so the caller sees the selected row even when nullptr
    // comes back.
    if (macro_ == nullptr) {
        NoticeText(macro_text::kSelectMacro);
        return nullptr;
    }
    // Valid rows are 0 to usedCount() - 1. No selection (-1) or a row past the used ones gives the
    // action notice.
    if (*index < 0 || *index >= macro_->usedCount()) {
        NoticeText(macro_text::kSelectAction);
        return nullptr;
    }
    return macro_;
}

void CMacroManagerDlg::EditAction() {
    int i = -1;
    Macro* m = SelectedActionOrNotice(&i);
    if (m == nullptr)
        return;
    MacroAction copy = m->actionAt(i);
    MacroEditResult result;
    // Which dialog opens depends on what editTargetOf reports for that row. None covers steps that
    // cannot be edited, and no dialog opens for them.
    switch (editTargetOf(*m, i)) {
        case EditTarget::None:
            NoticeText(macro_text::kMouseStepNotEditable);
            return;
        case EditTarget::Delay: {
            CActionTimeModifyDlg dlg(ui(), Language(), &copy, this, openWindows_);
            if (dlg.DoModal() != kIdOk)
                return;
            result = editDelay(*m, i, delayMs(copy));
            break;
        }
        case EditTarget::Key: {
            CActionKeyModifyDlg dlg(ui(), Language(), &copy, this, openWindows_);
            if (dlg.DoModal() != kIdOk)
                return;
            // editKey receives only the new key code, so the row keeps its pressed or released
            // state.
            result = editKey(*m, i, copy.bytes[0]);
            break;
        }
    }
    if (!result.accepted()) {
        ShowEditRefusal(result.refusal);
        return;
    }
    AfterActionEdit(result, false);
}

void CMacroManagerDlg::DeleteAction() {
    int i = -1;
    if (Macro* m = SelectedActionOrNotice(&i))
        AfterActionEdit(deleteAction(*m, i), false);
}

// Maps each refusal to its notice. None shows nothing, so the call does nothing for an accepted
// result.
void CMacroManagerDlg::ShowEditRefusal(MacroEditRefusal why) {
    switch (why) {
        case MacroEditRefusal::None:
            return;
        case MacroEditRefusal::CommandLimit:
            NoticeText(macro_text::kCommandLimit);
            return;
        case MacroEditRefusal::SlotsFull:
            NoticeText(macro_text::kSlotsFull);
            return;
        case MacroEditRefusal::NoAction:
            NoticeText(macro_text::kSelectAction);
            return;
        case MacroEditRefusal::NotEditable:
            NoticeText(macro_text::kMouseStepNotEditable);
            return;
        case MacroEditRefusal::NotAKey:
            NoticeText(macro_text::kKeyNotUsable);
            return;
    }
}

// Shared by insert, edit and delete: it selects the row the result names, brings a row into view,
// redraws the list and saves the library after every change.
void CMacroManagerDlg::AfterActionEdit(const MacroEditResult& result, bool scrollToEnd) {
    actionList_->selectedRow = result.selection;
    if (scrollToEnd && macro_ != nullptr)
        EnsureActionVisible(macro_->usedCount() - 1);
    else
        EnsureActionVisible(result.selection);
    // EnsureActionVisible may have moved firstVisible, and ScrollList applies that value to the
    // list and its bar.
    ScrollList(kActionListId, actionList_->firstVisible);  // a shorter list may scroll back
    actionList_->Invalidate();
    SaveLibrary();
}

// ---- recording ----------------------------------------------------------------

void CMacroManagerDlg::ToggleRecording() {
    // Reads the record button's checked state. Unchecking stops only a recording that is actually
    // running.
    if (record_->checked)
        StartRecording();
    else if (recorder_.recording())
        StopRecording();
}

void CMacroManagerDlg::StartRecording() {
    recorder_.setRecordDelays(recordDelays_->checked);
    // Any start result other than Started, including having no macro, unchecks the button and
    // shows the select-macro notice.
    if (recorder_.start(macro_) != MacroRecorder::StartResult::Started) {
        record_->checked = false;
        record_->Invalidate();
        NoticeText(macro_text::kSelectMacro);
        return;
    }
    // The hook starts only after the recorder has started, so every key it reports has a recording
    // to go to.
    hook_.StartHook(this);
    TellWhatRecordingMisses();
    // The list drops its selection and scrolls to the top while recording.
    actionList_->selectedRow = -1;
    actionList_->firstVisible = 0;
    EnableForRecording(true);
    status_->SetCaption(Text(RecordingStatusEntry()));
    UpdateScrollBars();
    update();
}

// Tells at most once per dialog which programs' keys the hook cannot see.
void CMacroManagerDlg::TellWhatRecordingMisses() {
    const CKeyboardHook::Blind blind = hook_.BlindTo();
    if (blind == CKeyboardHook::Blind::Nothing || toldWhatRecordingMisses_)
        return;
    toldWhatRecordingMisses_ = true;
    // Keys typed to dismiss the notice are no part of the macro.
    hook_.StopHook();
    NoticeText(blind == CKeyboardHook::Blind::WaylandPrograms ? macro_text::kMissesWaylandPrograms
                                                              : macro_text::kMissesOtherPrograms);
    hook_.StartHook(this);
}

// A hook that is blind to some programs always gets its fixed status text. Otherwise the text
// depends on whether the hook runs globally.
int CMacroManagerDlg::RecordingStatusEntry() const {
    switch (hook_.BlindTo()) {
        case CKeyboardHook::Blind::WaylandPrograms:
            return macro_text::kRecordingX11Programs;
        case CKeyboardHook::Blind::OtherPrograms:
            return macro_text::kRecordingHere;
        case CKeyboardHook::Blind::Nothing:
            break;
    }
    return hook_.CurrentMode() == CKeyboardHook::Mode::Global ? macro_text::kRecordingEverywhere
                                                              : macro_text::kRecordingHere;
}

void CMacroManagerDlg::StopRecording() {
    // The hook stops before the recorder does, so no key arrives during stop(); the finished macro
    // is then saved.
    hook_.StopHook();
    recorder_.stop(macro_);  // releases what is still held down
    record_->checked = false;
    EnableForRecording(false);
    status_->SetCaption(QString());
    if (macro_ != nullptr)
        EnsureActionVisible(macro_->usedCount() - 1);
    UpdateScrollBars();
    update();
    SaveLibrary();
}

// Called from WindowProc for each hook message with a nonzero key code.
void CMacroManagerDlg::OnKeyEvent(std::uint32_t vk, std::uint32_t word) {
    switch (recorder_.recordEvent(macro_, vk, word)) {
        case MacroRecorder::EventResult::Ignored:
            return;
        case MacroRecorder::EventResult::Recorded:
            EnsureActionVisible(macro_->usedCount() - 1);
            actionList_->Invalidate();
            return;
        case MacroRecorder::EventResult::StoppedAtMaximum:
            // Reaching the maximum ends recording at once. The notice is queued and posted, so it
            // opens after this hook message has returned.
            StopRecording();
            // Told once this key message has been handled.
            pendingNotice_ = Text(macro_text::kRecordingLimit);
            PostMessage(kRunPendingMessage);
            return;
    }
}

// The record button and the close button stay usable so recording can be stopped or the window
// closed. Every other control is disabled.
void CMacroManagerDlg::EnableForRecording(bool recording) {
    ForEachControl([&](CControlBase* c) {
        if (c == record_ || c->id() == kCloseId)
            return;
        c->SetDisabled(recording);
        // What rests looks it, with the texts of its choices; the action
        // list shows what is recorded.
        const bool label =
            std::find(choiceLabels_.begin(), choiceLabels_.end(), c) != choiceLabels_.end();
        // The action list stays undimmed because it shows the recording as it grows. Labels in
        // choiceLabels_ are dimmed with the choices they name.
        if ((c->IsMouseEnabled() || label) && c != actionList_)
            c->SetDimmed(recording);
        c->Invalidate();
    });
    // loopCount_ is held outside the control list (it is made with make_unique, not AddControl),
    // so ForEachControl does not reach it and it is switched here.
    loopCount_->widget()->setEnabled(!recording);
}

}  // namespace vantor
