// CMacroManagerDlg: the set box, the macro list with its name editor, the
// scroll bars and the loop settings.
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <algorithm>

#include "app/text.h"
#include "dialogs/attention_dlg.h"
#include "macro/macro_names.h"
#include "macrownd/macro_manager_dlg.h"
#include "macrownd/macro_name_dlgs.h"
#include "macrownd/macro_texts.h"
#include "model/text_settings.h"
#include "platform/edit_box.h"
#include "ui/combo_button.h"
#include "ui/list_views.h"
#include "ui/popup_menus.h"
#include "ui/radio_button.h"
#include "ui/vscroll_bar.h"

namespace vantor {

namespace {

// The set list shows the sets first and then these two commands. Their codes 0 and 1 sit below
// kFirstSetCode, so set i gets code i + 2: with three sets the codes are 2, 3 and 4, and choosing
// code 3 selects set 1.
const QString kAddSetItem = QStringLiteral("[+]Add a Macro Set");
const QString kDeleteSetItem = QStringLiteral("[--]Delete a Macro Set");
constexpr int kAddSetCode = 0;
constexpr int kDeleteSetCode = 1;
constexpr int kFirstSetCode = 2;

// Maps a macro's loop type to its radio id. Any other type gives 0, which ShowLoopSettings treats
// as no choice and clears the group's bits.
int LoopRadioOf(std::uint8_t loopType) {
    switch (loopType) {
        case Macro::kLoopWhileHeld:
            return CMacroManagerDlg::kLoopWhileHeldId;
        case Macro::kLoopUntilPressedAgain:
            return CMacroManagerDlg::kLoopUntilPressedAgainId;
        case Macro::kLoopCounted:
            return CMacroManagerDlg::kLoopCountedId;
        default:
            return 0;
    }
}

// The reverse of LoopRadioOf. Every id other than the first two choices, the counted choice
// included, gives the counted loop.
std::uint8_t LoopTypeOf(int radio) {
    switch (radio) {
        case CMacroManagerDlg::kLoopWhileHeldId:
            return Macro::kLoopWhileHeld;
        case CMacroManagerDlg::kLoopUntilPressedAgainId:
            return Macro::kLoopUntilPressedAgain;
        default:
            return Macro::kLoopCounted;
    }
}

// The radio word without any loop choice.
std::uint32_t WithoutLoopChoice(std::uint32_t word) {
    // Clears only the loop group's bits in the word, so none of the three loop radios shows
    // checked while the other groups keep their bits.
    return word & ~CMacroManagerDlg::kLoopGroup.Mask();
}

}  // namespace

// Sets the popup's item images, then places it in global coordinates under the combo button's
// bottom-left corner, with the button's width and a scaled height. It sends `message` for its
// choices and is registered in `slot`, so Popup() and ClosePopup() find it.
void CMacroManagerDlg::OpenMenu(CItemPopup* popup, const CComboButton* below, unsigned message,
                                int slot) {
    popup->LoadItemImages(
        QStringLiteral("skins\\menu_nr.png"), QStringLiteral("skins\\menu_ov.png"),
        QStringLiteral("skins\\menusub_nr.png"), QStringLiteral("skins\\menusub_ov.png"));
    const Rect r = below->GetRect();
    const QPoint at = mapToGlobal(QPoint(r.left, r.bottom));
    popup->Create(this, {at.x(), at.y(), at.x() + r.width(), at.y() + S(100)}, message, 0);
    SetPopup(slot, popup);
}

// ---- sets -------------------------------------------------------------------

void CMacroManagerDlg::OpenSetList() {
    // Only one set list is open at a time: a press while it is open does nothing.
    if (Popup(kSetListSlot) != nullptr)
        return;
    auto* popup = new CMacroSetListPopup(ui(), kSetListCloseMessage);
    int code = kFirstSetCode;
    for (const MacroSet& set : library_.sets())
        popup->AddItem(QString::fromStdU16String(set.name), code++);
    popup->AddSeparator();
    popup->AddItem(kAddSetItem, kAddSetCode);
    popup->AddItem(kDeleteSetItem, kDeleteSetCode);
    OpenMenu(popup, setBox_, kSetChoiceMessage, kSetListSlot);
    // Makes the set box draw as open. OnSetChoice clears the flag when the list closes.
    setBox_->popupOpen = true;
}

void CMacroManagerDlg::OnSetChoice(int code) {
    // The list is closed before anything else, so a set change or a command dialog never runs with
    // the list still showing.
    ClosePopup(kSetListSlot);
    setBox_->popupOpen = false;
    setBox_->Invalidate();
    if (code >= kFirstSetCode)
        SelectSet(code - kFirstSetCode);
    else
        pendingSetCommand_ = code;  // its dialog opens once the list is gone
}

// Opens the name dialog for adding or deleting a set. Any other command value does nothing.
void CMacroManagerDlg::RunSetCommand(int command) {
    if (command == kAddSetCode) {
        CMacroSetAddDlg dlg(ui(), Language(), this, openWindows_);
        dlg.DoModal();
    } else if (command == kDeleteSetCode) {
        CMacroSetDelDlg dlg(ui(), Language(), this, openWindows_);
        dlg.DoModal();
    }
}

// Returns 0 after a notice when the name is refused, and 1 once the set is added, selected and
// saved.
LResult CMacroManagerDlg::AddSet(const QString& name) {
    const MacroNameRefusal why = addSetNamed(library_, name.toStdU16String());
    if (why != MacroNameRefusal::None) {
        Notice(Text(macro_text::kNoticeTitle), MacroNameRefusalText(Language(), why, true));
        return 0;
    }
    // The new set is the one the user goes on with.
    SelectSet(static_cast<int>(library_.setCount()) - 1);
    SaveLibrary();
    return 1;
}

LResult CMacroManagerDlg::DeleteSet(const QString& name) {
    // The set is found by its exact name. An unknown name gives a notice and 0.
    const int set = library_.indexOfSet(name.toStdU16String());
    if (set < 0) {
        NoticeText(macro_text::kNoSuchSet);
        return 0;
    }
    // The losing buttons are worked out before the removal, while the set index still refers to
    // this set.
    const std::vector<edit::ButtonRef> losing =
        profiles_ != nullptr
            ? edit::buttonsLosingMacroOnSetDelete(*profiles_, static_cast<std::size_t>(set))
            : std::vector<edit::ButtonRef>{};
    // A cancel ends the name dialog too: the user chose not to delete.
    if (!ConfirmLosingButtons(Text(macro_text::kConfirmDeleteSet).arg(name), losing, false))
        return 1;
    // After the removal the first set is shown, or none when the library is empty. With none,
    // SelectSet clears the box text.
    library_.removeSetAt(static_cast<std::size_t>(set));
    SelectSet(library_.empty() ? -1 : 0);
    SaveLibrary();
    return 1;
}

// An index past the last set becomes -1. Selecting any set also clears the macro selection, the
// action list and the loop settings through SelectMacro(-1).
void CMacroManagerDlg::SelectSet(int set) {
    if (set >= static_cast<int>(library_.setCount()))
        set = -1;
    set_ = set;
    const MacroSet* current = currentSet();
    setBox_->displayText =
        current != nullptr ? QString::fromStdU16String(current->name) : QString();
    setBox_->Invalidate();
    macroList_->SelectSet(set_);
    SelectMacro(-1);
}

// ---- macros -----------------------------------------------------------------

void CMacroManagerDlg::SelectMacro(int index) {
    MacroSet* set = currentSet();
    // An index that currentSet's macroAt does not resolve leaves macro_ null, and macroIndex_ then
    // is -1.
    macro_ = set != nullptr && index >= 0 ? set->macroAt(static_cast<std::size_t>(index)) : nullptr;
    macroIndex_ = macro_ != nullptr ? index : -1;
    // While the name editor is open, its row is the list's selected row, so that row is left alone
    // here.
    if (macroList_->EditBox() == nullptr)
        macroList_->selectedRow = macroIndex_;
    actionList_->Bind(macro_);
    // A new macro starts with no action selected and its action list at the top.
    actionList_->selectedRow = -1;
    actionList_->firstVisible = 0;
    ShowLoopSettings();
    UpdateScrollBars();
    update();
}

void CMacroManagerDlg::OnMacroListPressed() {
    // pressY_ holds the last press. A row below 0 means the press fell below the last macro, and a
    // press that has just closed the editor does not open it again.
    const int row = macroList_->RowAt(pressY_);
    if (row >= 0)
        SelectMacro(row);
    else if (!editorClosedByPress_)
        OpenNameEditor();  // a press below the last macro starts a new one
}

void CMacroManagerDlg::OpenNameEditor() {
    // Without a set there is nowhere to add a macro, so a notice is shown instead.
    if (currentSet() == nullptr) {
        NoSetNotice();
        return;
    }
    SelectMacro(-1);
    // The editor takes the row just past the last macro and scrolls it into view as the bottom
    // row. For example, with 10 macros, 8 visible rows and firstVisible 0: 10 >= 8, so
    // firstVisible becomes 10 - 8 + 1 = 3, and rows 3 to 10 show with row 10 as the editor.
    const int count = macroList_->RowCount();
    macroList_->selectedRow = count;
    if (count >= macroList_->firstVisible + macroList_->VisibleRows())
        macroList_->firstVisible = count - macroList_->VisibleRows() + 1;
    // The editor's text counts unless something sets the discard flag before it closes.
    discardNameEdit_ = false;
    if (CEditBox* editor = macroList_->OpenEditBox())
        editor->SetColours(makeColour(255, 255, 255), makeColour(53, 160, 222));
    UpdateScrollBars();
    macroList_->Invalidate();
}

void CMacroManagerDlg::OnNameEditorClosed(const QString& text) {
    // An empty name or a discarded edit adds nothing. Either way the selected row returns to the
    // current macro.
    const bool discard = discardNameEdit_ || text.isEmpty();
    discardNameEdit_ = false;
    macroList_->selectedRow = macroIndex_;
    MacroSet* set = currentSet();
    if (!discard && set != nullptr) {
        const MacroNameRefusal why = addMacroNamed(*set, text.toStdU16String());
        if (why == MacroNameRefusal::None) {
            // The macro that was added is taken to be the set's last one. It is selected and
            // scrolled to before the save.
            SelectMacro(static_cast<int>(set->macroCount()) - 1);
            macroList_->ScrollToEnd();
            SaveLibrary();
        } else {
            // Told after the press that closed the editor has been handled.
            pendingNotice_ = MacroNameRefusalText(Language(), why, false);
            PostMessage(kRunPendingMessage);
        }
    }
    UpdateScrollBars();
    macroList_->Invalidate();
}

void CMacroManagerDlg::NewMacro() {
    MacroSet* set = currentSet();
    if (set == nullptr) {
        NoSetNotice();
        return;
    }
    // The dialog is given the library and the set index. On OK it has already added the macro,
    // which is taken to be the last one in the set.
    CMacroKeyAddDlg dlg(ui(), Language(), library_, static_cast<std::size_t>(set_), this,
                        openWindows_);
    if (dlg.DoModal() != kIdOk)
        return;
    SelectMacro(static_cast<int>(set->macroCount()) - 1);
    macroList_->ScrollToEnd();
    UpdateScrollBars();
    SaveLibrary();
}

void CMacroManagerDlg::DeleteMacro() {
    // A press that dropped the name editor on the delete button is swallowed once, and the flag is
    // cleared.
    if (dropDeleteClick_) {
        dropDeleteClick_ = false;
        return;
    }
    MacroSet* set = currentSet();
    if (set == nullptr || macro_ == nullptr) {
        NoticeText(macro_text::kSelectMacro);
        return;
    }
    const QString question =
        Text(macro_text::kConfirmDeleteMacro).arg(QString::fromStdU16String(macro_->name));
    // The losing buttons are found while macro_ still names the macro being deleted.
    const std::vector<edit::ButtonRef> losing =
        profiles_ != nullptr
            ? edit::buttonsLosingMacroOnDelete(*profiles_, library_, static_cast<std::size_t>(set_),
                                               macro_->name, Language())
            : std::vector<edit::ButtonRef>{};
    // Deleting always asks, even when no button holds the macro.
    if (!ConfirmLosingButtons(question, losing, true))
        return;
    // macro_ points into the removed entry until SelectMacro(-1) clears it. ScrollList then clamps
    // firstVisible to the shorter list.
    set->removeMacroAt(static_cast<std::size_t>(macroIndex_));
    SelectMacro(-1);
    ScrollList(kMacroListId, macroList_->firstVisible);
    SaveLibrary();
}

void CMacroManagerDlg::RenameMacro() {
    MacroSet* set = currentSet();
    if (set == nullptr || macro_ == nullptr)
        return;
    // The old name is copied before the dialog runs, because the dialog renames the macro in
    // place.
    const std::u16string oldName = macro_->name;
    CMacroKeyRenameDlg dlg(ui(), Language(), library_, static_cast<std::size_t>(set_),
                           static_cast<std::size_t>(macroIndex_), this, openWindows_);
    if (dlg.DoModal() != kIdOk)
        return;
    // The dialog has renamed it; buttons holding either name are asked about
    // now that the new name is known, and a cancel puts the old name back.
    const std::u16string newName = macro_->name;
    const QString question =
        Text(macro_text::kConfirmRenameMacro)
            .arg(QString::fromStdU16String(oldName), QString::fromStdU16String(newName));
    // Only an OK keeps the new name. The save happens only when the name finally differs, so a
    // cancel or an unchanged name writes nothing.
    if (!ConfirmLosingButtons(question, LosingOnRename(oldName, newName), false))
        renameMacro(*set, static_cast<std::size_t>(macroIndex_), oldName);
    macroList_->Invalidate();
    if (macro_->name != oldName)
        SaveLibrary();
}

std::vector<edit::ButtonRef> CMacroManagerDlg::LosingOnRename(const std::u16string& oldName,
                                                              const std::u16string& newName) const {
    // Without profiles no button can lose the macro.
    if (profiles_ == nullptr)
        return {};
    return edit::buttonsLosingMacroOnRename(*profiles_, library_, static_cast<std::size_t>(set_),
                                            oldName, newName, Language());
}

bool CMacroManagerDlg::ConfirmLosingButtons(const QString& question,
                                            const std::vector<edit::ButtonRef>& losing,
                                            bool alwaysAsk) {
    // When no button is affected and asking is not forced, the change goes ahead without a
    // question.
    if (losing.empty() && !alwaysAsk)
        return true;
    QString message = question;
    if (!losing.empty()) {
        QStringList buttons;
        for (const edit::ButtonRef& ref : losing) {
            const ProfileSettings& profile =
                profiles_->profiles[static_cast<std::size_t>(ref.profile)];
            // Each affected button is listed by its profile's name and a 1-based number, so button
            // index 0 shows as 1.
            buttons << Text(macro_text::kProfileButton)
                           .arg(QString::fromStdU16String(
                                    textValue(profile, TextSetting::ProfileName)),
                                QString::number(ref.button + 1));
        }
        message +=
            QLatin1Char(' ') +
            Text(macro_text::kButtonsLoseMacro).arg(buttons.join(Text(macro_text::kListSeparator)));
    }
    // Any answer other than OK refuses the change and releases nothing.
    if (CAttentionDlg::Show(ui(), Language(), Text(macro_text::kNoticeTitle), message, this) !=
        kIdOk)
        return false;
    if (!losing.empty()) {
        // The buttons lose their macro before the caller changes the library, and the flag tells
        // the opener to save the profiles.
        edit::releaseMacroButtons(*profiles_, losing, Language());
        buttonsReleased_ = true;
    }
    return true;
}

// ---- scrolling --------------------------------------------------------------

void CMacroManagerDlg::Scroll(int barId, int part, int event) {
    // Parts 6 and 7 move the list by one row, and parts 8 and 9 by a page of visible rows. A press
    // on any other part, such as the thumb, is ignored. A drag takes the bar's own position, and
    // every other event is ignored. ScrollList clamps the result.
    const bool macros = barId == kMacroScrollId;
    CListViewBase* list = macros ? static_cast<CListViewBase*>(macroList_) : actionList_;
    const CVScrollBar* bar = macros ? macroScroll_ : actionScroll_;
    int first = list->firstVisible;
    if (event == ev::kPressed) {
        switch (part) {
            case 6:
                first -= 1;
                break;
            case 7:
                first += 1;
                break;
            case 8:
                first -= list->VisibleRows();
                break;
            case 9:
                first += list->VisibleRows();
                break;
            default:
                return;  // the thumb: it reports as it is dragged
        }
    } else if (event == ev::kDragged) {
        first = bar->Pos();
    } else {
        return;
    }
    ScrollList(macros ? kMacroListId : kActionListId, first);
}

void CMacroManagerDlg::ScrollList(int listId, int first) {
    CListViewBase* list =
        listId == kMacroListId ? static_cast<CListViewBase*>(macroList_) : actionList_;
    // The name editor stands on its row.
    if (listId == kMacroListId && macroList_->EditBox() != nullptr)
        return;
    // firstVisible is kept within 0 and RowCount - VisibleRows. With 12 rows and 8 visible, 9
    // becomes 4 and -3 becomes 0. With fewer rows than visible, the list stays at 0.
    const int last = std::max(0, list->RowCount() - list->VisibleRows());
    list->firstVisible = std::clamp(first, 0, last);
    list->Invalidate();
    UpdateScrollBars();
}

void CMacroManagerDlg::UpdateScrollBars() {
    // The range includes selectedRow + 1, so the editor's row past the last macro counts: with 10
    // macros and the editor on row 10, the range is 11.
    macroScroll_->SetScrollInfo(macroList_->firstVisible, macroList_->VisibleRows(),
                                std::max(macroList_->RowCount(), macroList_->selectedRow + 1));
    actionScroll_->SetScrollInfo(actionList_->firstVisible, actionList_->VisibleRows(),
                                 actionList_->RowCount());
}

// A negative index is ignored. Otherwise the list scrolls the least needed: with firstVisible 0
// and 8 visible rows, index 10 gives firstVisible 3.
void CMacroManagerDlg::EnsureActionVisible(int index) {
    if (index < 0)
        return;
    int first = actionList_->firstVisible;
    if (index < first)
        first = index;
    else if (index >= first + actionList_->VisibleRows())
        first = index - actionList_->VisibleRows() + 1;
    ScrollList(kActionListId, first);
}

// ---- loop settings ----------------------------------------------------------

void CMacroManagerDlg::ShowLoopSettings() {
    // The loop choice lives in the program-wide radio word, ui().radioState. With no macro or an
    // unknown loop type, all three loop bits are cleared.
    const int radio = macro_ != nullptr ? LoopRadioOf(macro_->loopType) : 0;
    ui().radioState =
        radio != 0 ? kLoopGroup.Select(ui().radioState, radio) : WithoutLoopChoice(ui().radioState);
    for (int id : {kLoopWhileHeldId, kLoopUntilPressedAgainId, kLoopCountedId})
        if (CControlBase* c = GetControl(id))
            c->Invalidate();
    // The count box belongs to the counted loop only.
    const bool counted = macro_ != nullptr && macro_->loopType == Macro::kLoopCounted;
    loopCount_->Show(counted);
    if (counted) {
        // The count box shows the macro's count, takes the focus and moves its cursor to the end
        // without selecting, so typing goes on after the digits.
        loopCount_->SetText(QString::number(macro_->loopCount));
        loopCount_->SetFocus();
        loopCount_->widget()->end(false);
    }
}

void CMacroManagerDlg::OnLoopType(int radio) {
    // With no macro, the clicked radio is unchecked again.
    if (macro_ == nullptr) {
        ShowLoopSettings();  // no macro: no loop choice
        return;
    }
    setLoopType(*macro_, LoopTypeOf(radio));
    ShowLoopSettings();
    SaveLibrary();
}

void CMacroManagerDlg::OnLoopCountEdited(const QString& text) {
    if (macro_ == nullptr || macro_->loopType != Macro::kLoopCounted || text.isEmpty())
        return;  // an emptied box waits for the next digit
    // The typed number goes through loopCountFromTyped. When the count it gives differs from what
    // was typed, the box is rewritten with that count. Only a real change of count is saved.
    const std::int32_t typed = parseDecimal(text.toStdU16String());
    const std::uint8_t count = loopCountFromTyped(typed);
    if (count != typed)
        loopCount_->SetText(QString::number(count));
    if (macro_->loopCount != count) {
        macro_->loopCount = count;
        SaveLibrary();
    }
}

void CMacroManagerDlg::RefreshLists() {
    // A set index past the library's end becomes -1, and -1 becomes the first set when any set
    // exists. For example, set_ 3 after importing a library of two sets shows set 0.
    const int set = set_ < static_cast<int>(library_.setCount()) ? set_ : -1;
    SelectSet(set < 0 && !library_.empty() ? 0 : set);
}

}  // namespace vantor
