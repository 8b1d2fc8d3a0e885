// CMacroManagerDlg: the modal window in which the user keeps the macro
// library: macro sets (chosen from the set box, added and deleted by name),
// their macros (new, renamed, deleted, with their loop settings) and each
// macro's actions (recorded from the keyboard with their delays, inserted
// from the insert menu, edited and deleted). Every change goes through the
// rules of macro/ and is saved to the library file at once, on a saver
// thread; the file is how the main window gets the macros back, so closing
// waits for the last save and a save that fails is told.
//
// The opener gives the working library (loaded from the file when the window
// opens), the file, and the place to show first; the place is updated when
// the window closes so the next opening shows the same set and list
// position. Afterwards MacrosChanged() says whether the library differs from
// what the window found.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/aux_dialog.h"
#include "edit/macro_users.h"
#include "macro/macro_editing.h"
#include "macro/macro_library.h"
#include "macro/macro_recorder.h"
#include "model/settings_saver.h"
#include "platform/keyboard_hook.h"
#include "ui/radio_group.h"

class QWheelEvent;

namespace vantor {

class CCheckButton;
class CComboButton;
class CItemPopup;
class CEditBox;
class CEditShowList;
class CImageShowList;
class CStaticText;
class CVScrollBar;

// Which set the manager shows and where its macro list stands.
struct MacroManagerPlace {
    int set = 0;
    int macroListTop = 0;
};

class CMacroManagerDlg : public CAuxDialog {
public:
    static constexpr int kLayoutWidth = 528;
    static constexpr int kLayoutHeight = 365;

    // Control identifiers (each is also its notification message).
    static constexpr int kSetBoxId = 2014;
    static constexpr unsigned kSetBoxMessage = 1037;
    static constexpr int kMacroListId = 2015;
    static constexpr int kMacroScrollId = 2021;
    static constexpr int kActionListId = 2020;
    static constexpr int kActionScrollId = 2022;
    static constexpr int kInsertBoxId = 2035;
    static constexpr unsigned kInsertBoxMessage = 1166;
    static constexpr int kNewMacroId = 2012;
    static constexpr int kDeleteMacroId = 2013;
    static constexpr int kEditActionId = 2023;
    static constexpr int kDeleteActionId = 2024;
    static constexpr int kExportId = 2010;
    static constexpr int kImportId = 2011;
    static constexpr int kRecordId = 2018;
    static constexpr int kRecordDelaysId = 2017;
    static constexpr int kLoopWhileHeldId = 2031;
    static constexpr int kLoopUntilPressedAgainId = 2032;
    static constexpr int kLoopCountedId = 2033;
    // The loop choices' bits in the program-wide radio word.
    static constexpr RadioGroup kLoopGroup{
        13, {kLoopWhileHeldId, kLoopUntilPressedAgainId, kLoopCountedId}};
    static constexpr int kStatusId = 2039;
    // Popup messages: the set list's choice and close, the insert menu's.
    static constexpr unsigned kSetChoiceMessage = 1054;
    static constexpr unsigned kSetListCloseMessage = 1055;
    static constexpr unsigned kAddSetMessage = 1057;
    static constexpr unsigned kDeleteSetMessage = 1058;
    static constexpr unsigned kInsertChoiceMessage = 1167;
    static constexpr unsigned kInsertCloseMessage = 1168;

    CMacroManagerDlg(UiState& ui, const LanguageTable& language, MacroLibrary& working,
                     std::filesystem::path libraryFile, MacroManagerPlace& place,
                     OpenWindowList* openWindows, QWidget* parent = nullptr);
    ~CMacroManagerDlg() override;

    // After the window has closed: whether the library it leaves differs from
    // the one it loaded (the opener reloads its own copy from the file).
    bool MacrosChanged() const { return changed_; }

    // The profiles whose buttons hold the library's macros. Before a rename
    // or delete takes the macro from some of their buttons, the window names
    // them and lets the user cancel; on yes those buttons lose their macro
    // at once, so none is later bound to another macro of the same name.
    void SetProfiles(ProfileStore* profiles) { profiles_ = profiles; }
    // After the window has closed: whether buttons lost their macro (the
    // opener saves the profiles and writes the current one's keys).
    bool ButtonsReleased() const { return buttonsReleased_; }

    // What the window shows, for tests.
    int CurrentSet() const { return set_; }
    int CurrentMacroIndex() const { return macroIndex_; }
    const Macro* CurrentMacro() const;
    int SelectedAction() const;
    bool IsRecording() const { return recorder_.recording(); }
    CEditBox* LoopCountEdit() const { return loopCount_.get(); }
    CEditBox* NameEditor() const;
    CEditShowList* MacroList() const { return macroList_; }
    CImageShowList* ActionList() const { return actionList_; }

protected:
    void OnInitDialog() override;
    void CreateControls(const Rect& client) override;
    void OnModalAnswer(int answer) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    bool PreTranslateKey(QKeyEvent& event) override;
    // 2010 and 2011 are export and import here: Escape is the close button
    // and Enter no default.
    bool OnDialogKey(int qtKey) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // Posted to this window: a popup's choice or a notice carried out once
    // the popup or the event that caused it is done with, a failed save, a
    // typed non-digit, the name editor closed by a key, a damaged library.
    static constexpr unsigned kRunPendingMessage = 0x8100;
    static constexpr unsigned kSaveFailedMessage = 0x8101;
    static constexpr unsigned kDigitNoticeMessage = 0x8102;
    static constexpr unsigned kCloseNameEditorMessage = 0x8103;
    static constexpr unsigned kDamagedLibraryMessage = 0x8104;

    // Layout (macro_manager_dlg.cpp).
    void CreateSetControls();
    void CreateActionControls();
    void CreateCommandControls();
    void CreateLoopControls();
    bool HandleControl(unsigned msg, WParam first, LParam last);
    void Close(bool mayStayOpen);

    // Sets, macros, scrolling and loops (macro_manager_lists.cpp).
    static constexpr int kSetListSlot = 0;
    static constexpr int kInsertMenuSlot = 1;
    void OpenMenu(CItemPopup* popup, const CComboButton* below, unsigned message, int slot);
    void OpenSetList();
    void OnSetChoice(int code);
    void RunSetCommand(int command);
    LResult AddSet(const QString& name);
    LResult DeleteSet(const QString& name);
    void SelectSet(int set);
    void SelectMacro(int index);
    void OnMacroListPressed();
    void NewMacro();
    void DeleteMacro();
    void RenameMacro();
    void OpenNameEditor();
    void OnNameEditorClosed(const QString& text);
    void Scroll(int id, int part, int event);
    void ScrollList(int id, int first);
    void UpdateScrollBars();
    void EnsureActionVisible(int index);
    void ShowLoopSettings();
    void OnLoopType(int id);
    void OnLoopCountEdited(const QString& text);
    void RefreshLists();

    // Actions and recording (macro_manager_actions.cpp).
    void OpenInsertMenu();
    void RunPending();
    void InsertAction(InsertChoice choice);
    // The current macro when an action of it is selected, else a notice
    // says what is missing and the result is null.
    Macro* SelectedActionOrNotice(int* index);
    void EditAction();
    void DeleteAction();
    void ShowEditRefusal(MacroEditRefusal why);
    void AfterActionEdit(const MacroEditResult& result, bool scrollToEnd);
    void ToggleRecording();
    void StartRecording();
    // The first recording of this opening on a desktop whose keys the hook
    // cannot all see says which keys are missed, before anything is recorded.
    void TellWhatRecordingMisses();
    int RecordingStatusEntry() const;
    void StopRecording();
    void OnKeyEvent(std::uint32_t vk, std::uint32_t word);
    void EnableForRecording(bool recording);

    // The library file (macro_manager_files.cpp).
    void LoadLibrary();
    void SaveLibrary();
    void Import();
    void Export();

    // The buttons a library change takes macros from; asks with `question`
    // (and the buttons, when there are any) and on yes takes the macros.
    // `alwaysAsk`: ask even when no button is affected.
    bool ConfirmLosingButtons(const QString& question, const std::vector<edit::ButtonRef>& losing,
                              bool alwaysAsk);
    std::vector<edit::ButtonRef> LosingOnRename(const std::u16string& oldName,
                                                const std::u16string& newName) const;

    Macro* macro() const { return macro_; }
    MacroSet* currentSet() const;
    void NoticeText(int entry, const QString& arg = {});
    void NoSetNotice();

    MacroLibrary& library_;
    std::filesystem::path libraryFile_;
    OpenWindowList* openWindows_;
    MacroManagerPlace& place_;
    MacroLibrary loaded_;  // as the window found it
    bool changed_ = false;
    ProfileStore* profiles_ = nullptr;
    bool buttonsReleased_ = false;

    int set_ = -1;
    int macroIndex_ = -1;
    Macro* macro_ = nullptr;

    MacroRecorder recorder_;
    CKeyboardHook hook_;
    bool toldWhatRecordingMisses_ = false;
    std::optional<InsertChoice> pendingInsert_;
    std::optional<int> pendingSetCommand_;  // 0 add a set, 1 delete one
    std::optional<QString> pendingNotice_;
    bool discardNameEdit_ = false;
    int pressY_ = -1;                   // the last press, for the macro list
    bool editorClosedByPress_ = false;  // that press ended the name editor
    bool dropDeleteClick_ = false;      // that press dropped the name on delete
    bool closeRefused_ = false;
    std::optional<QString> damagedNotice_;

    // The saver thread; its failures come back as a posted message.
    SettingsSaver saver_;

    CComboButton* setBox_ = nullptr;
    CEditShowList* macroList_ = nullptr;
    CVScrollBar* macroScroll_ = nullptr;
    CImageShowList* actionList_ = nullptr;
    CVScrollBar* actionScroll_ = nullptr;
    CComboButton* insertBox_ = nullptr;
    CCheckButton* record_ = nullptr;
    CCheckButton* recordDelays_ = nullptr;
    CStaticText* status_ = nullptr;
    // The texts beside the record-delays box and the loop choices: they
    // look at rest with their boxes while recording.
    std::vector<CControlBase*> choiceLabels_;
    std::unique_ptr<CEditBox> loopCount_;
};

}  // namespace vantor
