// CMacroManagerDlg: construction, layout, message dispatch and closing.
#include "macrownd/macro_manager_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "dialogs/digit_entry.h"
#include "macrownd/macro_texts.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/item_popup.h"
#include "ui/list_views.h"
#include "ui/radio_button.h"
#include "ui/static_controls.h"
#include "ui/vscroll_bar.h"
#include "ui/wnd_popup.h"

namespace vantor {

namespace {

constexpr Colour kLabel = makeColour(180, 180, 180);
constexpr Colour kTitle = makeColour(255, 255, 255);
constexpr Colour kStatus = makeColour(255, 196, 64);
// Label texts are drawn on one line, centred vertically in their rectangle.
constexpr unsigned kLabelFormat = dt::kSingleLine | dt::kVCenter;

// Skin files are looked up by a relative path under the "skins" folder, joined with a backslash.
QString Skin(const char* name) {
    return QStringLiteral("skins\\") + QLatin1String(name);
}

}  // namespace

// The saver's failure callback only posts kSaveFailedMessage, so the save-failed notice opens
// later from WindowProc instead of inside the saver's callback.
CMacroManagerDlg::CMacroManagerDlg(UiState& ui, const LanguageTable& language,
                                   MacroLibrary& working, std::filesystem::path libraryFile,
                                   MacroManagerPlace& place, OpenWindowList* openWindows,
                                   QWidget* parent)
    : CAuxDialog(ui, language, parent, kLayoutWidth, kLayoutHeight, Skin("Frame_Macro_Manager.bmp"),
                 openWindows),
      library_(working),
      libraryFile_(std::move(libraryFile)),
      openWindows_(openWindows),
      place_(place),
      saver_([this](const SettingsSaver::Failure&) { PostMessage(kSaveFailedMessage); }) {
    setObjectName(QStringLiteral("CMacroManagerDlg"));
}

CMacroManagerDlg::~CMacroManagerDlg() {
    // Stops the hook that StartRecording started with this dialog as its target.
    hook_.StopHook();
}

const Macro* CMacroManagerDlg::CurrentMacro() const {
    return macro_;
}

int CMacroManagerDlg::SelectedAction() const {
    // Gives -1 when there is no action list yet or no macro is chosen, so callers need only a
    // range check.
    return actionList_ != nullptr && macro_ != nullptr ? actionList_->selectedRow : -1;
}

CEditBox* CMacroManagerDlg::NameEditor() const {
    return macroList_ != nullptr ? macroList_->EditBox() : nullptr;
}

MacroSet* CMacroManagerDlg::currentSet() const {
    // set_ is -1 when no set is chosen, and then this returns nullptr.
    return set_ >= 0 ? library_.setAt(static_cast<std::size_t>(set_)) : nullptr;
}

void CMacroManagerDlg::NoticeText(int entry, const QString& arg) {
    const QString text = Text(entry);
    // An empty arg leaves the text as it is. Otherwise QString::arg fills the text's
    // lowest-numbered placeholder.
    Notice(Text(macro_text::kNoticeTitle), arg.isEmpty() ? text : text.arg(arg));
}

void CMacroManagerDlg::NoSetNotice() {
    Notice(Text(macro_text::kNoSetTitle), Text(macro_text::kNoSet));
}

// ---- start and layout -------------------------------------------------------

void CMacroManagerDlg::OnInitDialog() {
    // The library is loaded and copied into loaded_ before the base setup runs. Close compares
    // library_ with this copy to set changed_.
    LoadLibrary();
    loaded_ = library_;
    CAuxDialog::OnInitDialog();
    // The damaged-library notice is posted, so it opens from the message loop after setup has
    // returned, not during it.
    if (damagedNotice_)
        PostMessage(kDamagedLibraryMessage);
}

void CMacroManagerDlg::CreateControls(const Rect&) {
    AddText(2025, Scaled(16, 0, 300, 30), Text(macro_text::kTitle), kTitle, kLabelFormat);
    AddCloseButton(Scaled(500, 8, 515, 23));
    CreateSetControls();
    CreateActionControls();
    CreateCommandControls();
    CreateLoopControls();

    // Start: the opener's set, no macro, the loop choice cleared.
    const int count = static_cast<int>(library_.setCount());
    // Picks the opener's set if its index is valid, otherwise the first set, otherwise none. For
    // example, place_.set 5 with 3 sets gives 0, and any value with no sets gives -1.
    SelectSet(place_.set >= 0 && place_.set < count ? place_.set : (count > 0 ? 0 : -1));
    // The remembered scroll position is restored only when the remembered set was the one chosen.
    if (set_ >= 0 && set_ == place_.set)
        ScrollList(kMacroListId, place_.macroListTop);
}

void CMacroManagerDlg::CreateSetControls() {
    AddText(2026, Scaled(16, 38, 184, 56), Text(macro_text::kSetLabel), kLabel, kLabelFormat);
    setBox_ = AddControl(std::make_unique<CComboButton>(
        this, kSetBoxMessage, kSetBoxId, Scaled(16, 58, 184, 80), QString(), QString()));
    setBox_->LoadImages(Skin("combo3_nr.png"), Skin("combo3_ov.png"));
    setBox_->SetMargins(S(8), S(22));

    AddText(2027, Scaled(16, 86, 184, 104), Text(macro_text::kMacrosLabel), kLabel, kLabelFormat);
    macroList_ = AddControl(std::make_unique<CEditShowList>(this, Scaled(16, 106, 170, 286)));
    // The list asks for rows through these two callbacks, by set index and row. An unknown set
    // gives 0 rows, and an unknown row gives an empty name.
    macroList_->Bind({[this](int s) {
                          const MacroSet* set = library_.setAt(static_cast<std::size_t>(s));
                          return set != nullptr ? static_cast<int>(set->macroCount()) : 0;
                      },
                      [this](int s, int row) {
                          const MacroSet* set = library_.setAt(static_cast<std::size_t>(s));
                          const Macro* m = set != nullptr
                                               ? set->macroAt(static_cast<std::size_t>(row))
                                               : nullptr;
                          return m != nullptr ? QString::fromStdU16String(m->name) : QString();
                      }});
    // Runs when the name editor closes. discardNameEdit_, set by the key or press that closed it,
    // tells whether the typed name is kept.
    macroList_->onEditClosed = [this](const QString& text) { OnNameEditorClosed(text); };
    // The arrow keys scroll a list to its selected row: the bars follow.
    macroList_->onScrolled = [this] { UpdateScrollBars(); };
    macroScroll_ = AddControl(
        std::make_unique<CVScrollBar>(this, kMacroScrollId, Scaled(172, 106, 184, 286), QString()));
    macroScroll_->LoadArrows();
    macroScroll_->SetAccessibleName(Text(macro_text::kMacroScrollName));

    const struct {
        int id;
        int entry;
        int left;
    } buttons[] = {{kNewMacroId, macro_text::kNew, 16}, {kDeleteMacroId, macro_text::kDelete, 104}};
    for (const auto& b : buttons) {
        auto* button = AddControl(std::make_unique<CImageButton>(
            this, b.id, Scaled(b.left, 294, b.left + 80, 316), Text(b.entry), dt::kCenter));
        button->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    }
}

void CMacroManagerDlg::CreateActionControls() {
    AddText(2028, Scaled(200, 38, 364, 56), Text(macro_text::kActionsLabel), kLabel, kLabelFormat);
    actionList_ = AddControl(std::make_unique<CImageShowList>(this, Scaled(200, 58, 350, 286)));
    actionList_->LoadIcons(Skin("macro_up.png"), Skin("macro_down.png"), Skin("macro_time.png"));
    actionList_->pressedName = Text(macro_text::kPressedRowName);
    actionList_->releasedName = Text(macro_text::kReleasedRowName);
    actionList_->onScrolled = [this] { UpdateScrollBars(); };
    actionScroll_ = AddControl(
        std::make_unique<CVScrollBar>(this, kActionScrollId, Scaled(352, 58, 364, 286), QString()));
    actionScroll_->LoadArrows();
    actionScroll_->SetAccessibleName(Text(macro_text::kActionScrollName));

    const struct {
        int id;
        int entry;
        int left;
    } buttons[] = {{kEditActionId, macro_text::kEdit, 200},
                   {kDeleteActionId, macro_text::kDelete, 284}};
    for (const auto& b : buttons) {
        auto* button = AddControl(std::make_unique<CImageButton>(
            this, b.id, Scaled(b.left, 294, b.left + 80, 316), Text(b.entry), dt::kCenter));
        button->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    }
}

void CMacroManagerDlg::CreateCommandControls() {
    record_ = AddControl(std::make_unique<CCheckButton>(this, kRecordId, Scaled(384, 58, 464, 80),
                                                        Text(macro_text::kRecord), dt::kCenter));
    record_->LoadImages(Skin("macro_record_nr.png"), Skin("macro_record_nr.png"),
                        Skin("macro_record_dn.png"));
    // The button shows Record while unchecked and Stop while checked.
    record_->SetTexts(Text(macro_text::kRecord), Text(macro_text::kStop));
    recordDelays_ = AddControl(std::make_unique<CCheckButton>(
        this, kRecordDelaysId, Scaled(384, 90, 399, 105), QString()));
    recordDelays_->LoadImages(Skin("check_nr.png"), Skin("check_ov.png"), Skin("check_dn.png"));
    // The check box starts from the recorder's current setting.
    recordDelays_->checked = recorder_.recordDelays();
    // Labels collected in choiceLabels_ are dimmed together with their choices while recording.
    choiceLabels_.push_back(AddText(2029, Scaled(404, 88, 516, 107),
                                    Text(macro_text::kRecordDelays), kLabel, kLabelFormat));

    insertBox_ = AddControl(std::make_unique<CComboButton>(this, kInsertBoxMessage, kInsertBoxId,
                                                           Scaled(384, 224, 484, 246), QString(),
                                                           Text(macro_text::kInsert)));
    insertBox_->LoadStrip();
    insertBox_->SetMargins(S(8), S(22));
    insertBox_->SetAccessibleName(Text(macro_text::kInsert));

    const struct {
        int id;
        int entry;
        int left;
        int top;
    } buttons[] = {{kExportId, macro_text::kExport, 336, 334},
                   {kImportId, macro_text::kImport, 432, 334}};
    for (const auto& b : buttons) {
        auto* button = AddControl(std::make_unique<CImageButton>(
            this, b.id, Scaled(b.left, b.top, b.left + 80, b.top + 22), Text(b.entry),
            dt::kCenter));
        button->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    }
    // Shows the recording status. It wraps words because the status text can be longer than one
    // line.
    status_ = AddText(kStatusId, Scaled(16, 326, 330, 362), QString(), kStatus,
                      dt::kWordBreak | dt::kEditControl);
}

void CMacroManagerDlg::CreateLoopControls() {
    AddText(2030, Scaled(384, 116, 516, 134), Text(macro_text::kPlayback), kLabel, kLabelFormat);
    const struct {
        int id;
        int entry;
    } loops[] = {{kLoopWhileHeldId, macro_text::kLoopWhileHeld},
                 {kLoopUntilPressedAgainId, macro_text::kLoopUntilPressedAgain},
                 {kLoopCountedId, macro_text::kLoopCounted}};
    for (int k = 0; k < 3; ++k) {
        // The three radio rows sit 24 units apart, at y 138, 162 and 186.
        const int y = 138 + 24 * k;
        auto* radio = AddControl(std::make_unique<CRadioButton>(
            this, loops[k].id, Scaled(384, y, 399, y + 15), QString(), kLoopGroup));
        radio->LoadImages(Skin("radio_nr.png"), Skin("radio_ov.png"), Skin("radio_dn.png"));
        // The counted label ends at x 462 so the count box at x 466 fits after it.
        const int right = loops[k].id == kLoopCountedId ? 462 : 524;  // the count box follows
        choiceLabels_.push_back(AddText(2036 + k, Scaled(404, y - 2, right, y + 17),
                                        Text(loops[k].entry), kLabel, kLabelFormat));
    }
    // The count box is owned here rather than added with AddControl, which is why
    // EnableForRecording enables it on its own.
    loopCount_ = std::make_unique<CEditBox>(this, Scaled(466, 185, 500, 203), QString());
    loopCount_->SetFont(MakeFont(ui().font));
    loopCount_->SetColours(makeColour(230, 230, 230), makeColour(16, 16, 16));
    // Three characters of digits only, so the count typed can be at most 999.
    loopCount_->SetLimitText(3);
    // PreTranslateKey also answers a typed non-digit in this box with the digits-only notice.
    AcceptDigitsOnly(*loopCount_);
    QObject::connect(loopCount_->widget(), &QLineEdit::textEdited, this,
                     [this](const QString& text) { OnLoopCountEdited(text); });
    loopCount_->Show(false);
    loopCount_->widget()->setAccessibleName(Text(macro_text::kLoopCountName));
}

// ---- messages -----------------------------------------------------------------

void CMacroManagerDlg::OnModalAnswer(int) {
    // The manager has no answer to give: a queued one closes it.
    Close(false);
}

LResult CMacroManagerDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    switch (msg) {
        case kWmKeyboardHook:
            // The hook never reports key code 0; a popup going away does.
            if (first == 0) {
                // The posted message runs RunPending after the popup has gone. That clears the
                // box's open look and starts any stored insert or set command.
                PostMessage(kRunPendingMessage);  // once the popup has gone
            } else {
                OnKeyEvent(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
            }
            return 0;
        case kRunPendingMessage:
            RunPending();
            return 0;
        case kSaveFailedMessage:
            NoticeText(macro_text::kSaveFailed,
                       QString::fromStdU16String(libraryFile_.u16string()));
            return 0;
        case kDamagedLibraryMessage:
            if (damagedNotice_)
                NoticeText(macro_text::kLibraryDamaged, *damagedNotice_);
            return 0;
        case kDigitNoticeMessage:
            NoticeText(macro_text::kDigitsOnly);
            return 0;
        case kCloseNameEditorMessage:
            // Closing the editor goes through onEditClosed. Whether the name is kept was decided
            // by discardNameEdit_ before this message was posted.
            macroList_->CloseEditBox();
            return 0;
        case kSetChoiceMessage:
            if (const auto* chosen = Payload<PopupSelection>())
                OnSetChoice(chosen->code);
            return 0;
        case kSetListCloseMessage:
            ClosePopup(0);
            setBox_->popupOpen = false;
            return 0;
        case kInsertChoiceMessage:
            if (const auto* chosen = Payload<PopupSelection>())
                pendingInsert_ = static_cast<InsertChoice>(chosen->code);
            ClosePopup(1);
            insertBox_->popupOpen = false;
            return 0;
        case kInsertCloseMessage:
            ClosePopup(1);
            insertBox_->popupOpen = false;
            return 0;
        case kAddSetMessage:
        case kDeleteSetMessage: {
            const QString* name = Payload<QString>();
            if (name == nullptr)
                return 0;
            // The value AddSet or DeleteSet returns is passed back as the message's result.
            return msg == kAddSetMessage ? AddSet(*name) : DeleteSet(*name);
        }
        case kWmClose:
            // A close from the window system passes false, so it never keeps the window open after
            // a failed save.
            Close(false);
            return 0;
        default:
            break;
    }
    // Control notifications come after the named messages. Anything HandleControl leaves goes to
    // the base, except kCancelId.
    if (HandleControl(msg, first, last))
        return 0;
    // Import (2011) is no cancel here: only the close button ends the window.
    if (msg == kCancelId)
        return 0;
    return CAuxDialog::WindowProc(msg, first, last);
}

// Messages from the lists and scroll bars are always consumed, whatever the event. Every other
// control acts only on a click, and an unknown sender gives false.
bool CMacroManagerDlg::HandleControl(unsigned msg, WParam first, LParam last) {
    const int event = static_cast<int>(last);
    if (msg == static_cast<unsigned>(kMacroListId)) {
        if (event == ev::kPressed)
            OnMacroListPressed();
        else if (event == ev::kDoubleClicked)
            RenameMacro();
        return true;
    }
    if (msg == static_cast<unsigned>(kActionListId)) {
        if (event == ev::kDoubleClicked)
            EditAction();
        return true;
    }
    if (msg == static_cast<unsigned>(kMacroScrollId) ||
        msg == static_cast<unsigned>(kActionScrollId)) {
        Scroll(static_cast<int>(msg), static_cast<int>(first), event);
        return true;
    }
    if (event != ev::kClicked)
        return false;
    switch (msg) {
        case kSetBoxMessage:
            OpenSetList();
            return true;
        case kInsertBoxMessage:
            OpenInsertMenu();
            return true;
        case kNewMacroId:
            NewMacro();
            return true;
        case kDeleteMacroId:
            DeleteMacro();
            return true;
        case kEditActionId:
            EditAction();
            return true;
        case kDeleteActionId:
            DeleteAction();
            return true;
        case kExportId:
            Export();
            return true;
        case kImportId:
            Import();
            return true;
        case kRecordId:
            ToggleRecording();
            return true;
        case kRecordDelaysId:
            // The setting is applied at once and again by StartRecording.
            recorder_.setRecordDelays(recordDelays_->checked);
            return true;
        case kLoopWhileHeldId:
        case kLoopUntilPressedAgainId:
        case kLoopCountedId:
            OnLoopType(static_cast<int>(msg));
            return true;
        case kCloseId:
            // The close button passes true, so a failed save can keep the window open once.
            Close(true);
            return true;
        default:
            return false;
    }
}

// Returning true consumes the key, so it reaches no control.
bool CMacroManagerDlg::PreTranslateKey(QKeyEvent& event) {
    // While recording every key is the recording's, and types nothing here.
    if (recorder_.recording())
        return true;
    const bool press = event.type() == QEvent::KeyPress;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (NameEditor() != nullptr) {
        // The name editor: Enter keeps the name, Escape drops it.
        if (enter || event.key() == Qt::Key_Escape) {
            if (press) {
                // Only the press decides and posts. The matching release is consumed too, so
                // neither reaches the editor.
                discardNameEdit_ = event.key() == Qt::Key_Escape;
                // Posted so the editor closes only after this key event is done.
                PostMessage(kCloseNameEditorMessage);
            }
            return true;
        }
        return false;
    }
    // Escape closes the window as its close button does; Enter goes to the
    // focused control and never closes it.
    if (enter && !EnterIsForFocusedControl(event))
        return true;
    // The non-digit is consumed, and the notice is posted so it opens after the key event.
    if (loopCount_ && focusWidget() == loopCount_->widget() && IsTypedNonDigit(event)) {
        PostMessage(kDigitNoticeMessage);
        return true;
    }
    return false;
}

bool CMacroManagerDlg::OnDialogKey(int qtKey) {
    CControlBase* close = GetControl(kCloseId);
    // Escape counts as handled only when the close button exists, takes focus and activates;
    // otherwise the base handling runs.
    return qtKey == Qt::Key_Escape && close != nullptr && close->TakesFocus() && close->Activate();
}

void CMacroManagerDlg::OnLButtonDown(unsigned flags, int x, int y) {
    pressY_ = y;
    // Records whether this press ended an open name editor, before the editor is closed below.
    editorClosedByPress_ = NameEditor() != nullptr;
    dropDeleteClick_ = false;
    // A press anywhere but on the macro list ends the name editor: on the
    // delete button it drops the name (and that click deletes nothing),
    // elsewhere the name becomes a macro. (A press on the list ends it
    // there, before the list selects.)
    if (NameEditor() != nullptr && !macroList_->GetRect().contains(x, y)) {
        const CControlBase* del = GetControl(kDeleteMacroId);
        discardNameEdit_ = del != nullptr && del->GetRect().contains(x, y);
        dropDeleteClick_ = discardNameEdit_;
        macroList_->CloseEditBox();
    }
    CAuxDialog::OnLButtonDown(flags, x, y);
}

void CMacroManagerDlg::wheelEvent(QWheelEvent* e) {
    const QPoint p = e->position().toPoint();
    // One standard notch of 120 gives -3, which scrolls up; a notch of -120 gives 3. Deltas
    // smaller than 40 truncate to 0 and are ignored.
    const int rows = -e->angleDelta().y() / 40;  // three rows a notch
    if (rows == 0 || recorder_.recording())
        return;
    // Only the list under the pointer scrolls. A wheel elsewhere scrolls nothing.
    if (macroList_->GetRect().contains(p.x(), p.y()))
        ScrollList(kMacroListId, macroList_->firstVisible + rows);
    else if (actionList_->GetRect().contains(p.x(), p.y()))
        ScrollList(kActionListId, actionList_->firstVisible + rows);
}

// ---- closing ------------------------------------------------------------------

void CMacroManagerDlg::Close(bool mayStayOpen) {
    // Recording stops and the name editor closes first, so their changes are in the library before
    // the save.
    if (recorder_.recording())
        StopRecording();
    if (NameEditor() != nullptr)
        macroList_->CloseEditBox();
    SaveLibrary();
    // The opener reads the file right after: wait for the saver.
    const bool saved = saver_.drain();
    // The refusal happens only once, and only when the caller allows it. Closing again leaves even
    // though the save failed.
    if (!saved && mayStayOpen && !closeRefused_) {
        // Told once; closing again leaves without the unsaved changes.
        closeRefused_ = true;
        NoticeText(macro_text::kCloseUnsaved);
        return;
    }
    // The chosen set and the macro list's top row are written back for the opener, which starts
    // from them next time.
    place_.set = set_;
    place_.macroListTop = macroList_ != nullptr ? macroList_->firstVisible : 0;
    // changed_ is true when the library differs from the copy taken at load.
    changed_ = !(library_ == loaded_);
    EndWith(kIdOk);
}

}  // namespace vantor
