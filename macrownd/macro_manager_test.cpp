// The macro manager driven through its window: clicks on its controls and
// popups, keys typed into its boxes and dialogs, real key events for the
// recording, and the library file it leaves behind.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "macro/macro_action.h"
#include "macrownd/action_dlgs.h"
#include "macrownd/macro_manager_dlg.h"
#include "macrownd/macro_texts.h"
#include "macrownd/macro_windows_test_support.h"
#include "macrownd/name_entry_dlg.h"
#include "model/macro_code.h"
#include "model/text_settings.h"
#include "tests/support/file_bytes.h"
#include "ui/check_button.h"
#include "ui/item_popup.h"
#include "ui/list_views.h"
#include "ui/radio_button.h"
#include "ui/static_controls.h"
#include "ui/vscroll_bar.h"

namespace vantor {
namespace {

using namespace vantor::test;
using M = CMacroManagerDlg;

// The prompt a name dialog shows above its edit box.
QString PromptOf(const CDlgBase& dlg) {
    // The cast yields null when the control is absent or of another type; a readable marker is
    // returned instead, so a comparison against the expected prompt fails with a visible value
    // rather than dereferencing null.
    const auto* prompt = dynamic_cast<const CStaticText*>(dlg.GetControl(CNameEntryDlg::kPromptId));
    return prompt != nullptr ? prompt->Caption() : QStringLiteral("<no prompt>");
}

// Fixture that opens the manager on `working` and `place` and drives it only through input events.
// The tests read `working`, `place` and the library file after clicks to see the manager's effect.
// `ui`, `language`, `libraryFile` and `folder` come from MacroWindowTest.
class MacroManager : public MacroWindowTest {
protected:
    // Each call builds a fresh dialog from the current library file and `place`. Tests that reopen
    // must use the returned reference, because the earlier dialog is destroyed here.
    CMacroManagerDlg& Open() {
        // Assigning to the unique_ptr destroys any previous manager first. References taken from
        // an earlier Open become invalid at this point.
        manager =
            std::make_unique<CMacroManagerDlg>(ui, language, working, libraryFile, place, nullptr);
        // An empty system-move hook is installed before Create, so whatever the dialog would do to
        // start a system move does nothing here.
        manager->SetSystemMoveHook([] {});
        manager->Create();
        return *manager;
    }
    // Closes with the close button; the file is complete afterwards.
    void CloseWindow() {
        // The close control is clicked like any other control, so the same close path a user takes
        // runs, including any question it asks.
        ClickControl(*manager, CDlgBase::kCloseId);
        // ASSERT inside a void helper only returns from the helper. The calling test goes on, with
        // the failure already recorded.
        ASSERT_FALSE(manager->isVisible());
    }

    // A click on row `row` of the macro or action list.
    void ClickRow(CListViewBase* list, int row, bool twice = false) {
        // The list's own rectangle is used, so the click lands inside the list wherever the layout
        // puts it.
        const Rect r = list->GetRect();
        // The y offset counts from the first visible row. For example, with firstVisible 4, row 6
        // and a row height of 16, the click lands 2 × 16 + 8 = 40 pixels below the top. A row past
        // RowCount lands in the empty area under the last row.
        const QPoint at(r.left + 20, r.top + (row - list->firstVisible) * list->RowHeight() + 8);
        // A single click always comes first, so a double click is preceded by the selection a real
        // one would make.
        Click(manager.get(), at);
        if (twice)
            DoubleClick(manager.get(), at);
    }
    // A click on the popup row with `code` (the popup in `slot`).
    void Choose(int slot, int code) {
        // Slot 0 holds the set box's popup and slot 1 the insert box's popup, as the calls in this
        // file use them. The popup must already be open, which the caller does by clicking its
        // box.
        auto* popup = dynamic_cast<CItemPopup*>(manager->Popup(slot));
        ASSERT_NE(popup, nullptr) << "no popup in slot " << slot;
        // Items are matched by code, not position, and separators are skipped because they carry
        // no usable code.
        for (const PopupItem& item : popup->Items()) {
            if (!item.separator && item.code == code) {
                // The centre of the item's rectangle is used so that the hover move, press and
                // release all fall on the same item.
                const QPoint at = item.rect.toQRect().center();
                // The move comes before the press so that the popup tracks the item under the
                // cursor, as it would for a real mouse.
                Move(popup, at);
                Press(popup, at);
                Release(popup, at);
                return;
            }
        }
        // FAIL here ends only this helper. The test continues, and later expectations show the
        // state without the choice.
        FAIL() << "no item with code " << code;
    }
    // Opens the insert box and picks the InsertChoice by its integer code. A notice or dialog the
    // choice opens must be handled by the caller, through WhenShown or AnswerNotices.
    void Insert(InsertChoice choice) {
        ClickControl(*manager, M::kInsertBoxId);
        Choose(1, static_cast<int>(choice));
    }
    // Dereferences without a check, so it may only be called while a macro is selected.
    const Macro& Current() const { return *manager->CurrentMacro(); }
    // Copies only the first usedCount() entries, since `actions` can hold more slots than the
    // macro uses. Comparing this copy ignores any stale entries past the end.
    std::vector<MacroAction> Actions(const Macro& m) const {
        return {m.actions.begin(), m.actions.begin() + m.usedCount()};
    }

    // The library the manager edits in memory. The tests compare it with what they expect after
    // each step.
    MacroLibrary working;
    // Passed to every Open. The manager stores the shown set and the list's top row in it on
    // close, and a later Open starts from it.
    MacroManagerPlace place;
    std::unique_ptr<CMacroManagerDlg> manager;
};

// Builds a library with one set, "Shooter", holding the given macros in order. An empty list gives
// a set with no macros.
MacroLibrary OneSet(std::initializer_list<const char16_t*> macros) {
    MacroLibrary library;
    MacroSet& set = library.appendSet(u"Shooter");
    for (const char16_t* name : macros)
        set.appendMacro(name);
    return library;
}

// ---- sets ---------------------------------------------------------------------

TEST_F(MacroManager, SetsAreAddedAndDeletedByNameFromTheSetList) {
    // The second and third sets share the name "MOBA", so the delete step below can show which of
    // two equal names goes.
    MacroLibrary library = OneSet({u"Burst"});
    library.appendSet(u"MOBA").appendMacro(u"first");
    library.appendSet(u"MOBA").appendMacro(u"second");
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();
    // Opening shows set 0 but selects no macro, so actions that need a macro are refused until a
    // row is clicked.
    EXPECT_EQ(m.CurrentSet(), 0);
    EXPECT_EQ(m.CurrentMacro(), nullptr) << "no macro is selected at the start";

    // Choosing a set shows it.
    ClickControl(m, M::kSetBoxId);
    // In the set popup, code 0 adds a set and code 1 deletes one, as the steps below use them.
    // Sets follow from code 2, so 2 + 1 picks set index 1: the first "MOBA", which holds one
    // macro.
    Choose(0, 2 + 1);
    EXPECT_EQ(m.CurrentSet(), 1);
    EXPECT_EQ(m.MacroList()->RowCount(), 1);

    // Add "Games"; a name that exists is refused and the dialog stays open,
    // as is a pasted page of text, which is no name for a set.
    Notices refused;
    Notices tooLong;
    // The handler is registered before the click that opens the dialog. It runs while the dialog
    // is up and must close it, here by confirming "Games".
    WhenShown("CMacroSetAddDlg", [&](CDlgBase& dlg) {
        EXPECT_EQ(dlg.findChild<QLineEdit*>() != nullptr, true);
        EXPECT_EQ(PromptOf(dlg), Text(macro_text::kAddSetPrompt)) << "in the user's language";
        // "Shooter" already exists, so the confirm shows one notice. The dialog must then still be
        // visible for the next attempts.
        refused = AnswerNotices(1, [&] {
            TypeInto(dlg, "Shooter");
            ClickControl(dlg, CDlgBase::kConfirmId);
        });
        EXPECT_TRUE(dlg.isVisible());
        tooLong = AnswerNotices(1, [&] {
            QLineEdit* edit = EditOf(dlg);
            edit->selectAll();
            // A 100000-character paste through Ctrl+V goes through the edit's own input path, not
            // setText, so any limit the edit box applies is exercised too.
            QGuiApplication::clipboard()->setText(QString(100000, QLatin1Char('p')));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            // This makes sure more than 24 characters reached the edit, so the refusal comes from
            // the dialog's length check on confirm and not from the edit box.
            ASSERT_GT(edit->text().size(), 24);
            ClickControl(dlg, CDlgBase::kConfirmId);
        });
        EXPECT_TRUE(dlg.isVisible());
        TypeInto(dlg, "Games");
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ClickControl(m, M::kSetBoxId);
    Choose(0, 0);
    // Adding happens after the modal dialog returns, so the count is polled. 4 is the 3 sets
    // written plus "Games".
    ASSERT_TRUE(WaitFor([&] { return working.setCount() == 4; }));
    EXPECT_EQ(refused.lastMessage, Text(macro_text::kSetExists));
    EXPECT_EQ(tooLong.lastMessage, Text(macro_text::kSetNameTooLong));
    // The new set is appended last, at index 3, and becomes the shown set.
    EXPECT_EQ(m.CurrentSet(), 3) << "the new set is shown";

    // Delete "MOBA": the first of that name goes; an unknown name is told.
    Notices unknown;
    WhenShown("CMacroSetDelDlg", [&](CDlgBase& dlg) {
        EXPECT_EQ(PromptOf(dlg), Text(macro_text::kDeleteSetPrompt));
        // "Racing" matches no set, so Return brings one notice and the dialog stays open for the
        // second name.
        unknown = AnswerNotices(1, [&] {
            TypeInto(dlg, "Racing");
            PressKey(*EditOf(dlg), Qt::Key_Return);
        });
        // With two sets named "MOBA", only the first one (holding "first") is removed, leaving the
        // one with "second" at index 1.
        TypeInto(dlg, "MOBA");
        PressKey(*EditOf(dlg), Qt::Key_Return);
    });
    ClickControl(m, M::kSetBoxId);
    Choose(0, 1);
    // Back to 3 sets: Shooter, the second MOBA and Games.
    ASSERT_TRUE(WaitFor([&] { return working.setCount() == 3; }));
    EXPECT_EQ(unknown.lastMessage, Text(macro_text::kNoSuchSet));
    // After a delete the manager shows set 0 again, not the set that followed the deleted one.
    EXPECT_EQ(m.CurrentSet(), 0);

    // The file is read only after closing, since the library file is only known to be complete
    // then.
    CloseWindow();
    // The order read back is Shooter, MOBA holding "second", then Games, which confirms both the
    // delete and the append order.
    const MacroLibrary saved = ReadLibrary();
    ASSERT_EQ(saved.setCount(), 3u);
    EXPECT_EQ(saved.setAt(1)->name, u"MOBA");
    EXPECT_EQ(saved.setAt(1)->macroAt(0)->name, u"second");
    EXPECT_EQ(saved.setAt(2)->name, u"Games");
}

// ---- macros -------------------------------------------------------------------

TEST_F(MacroManager, NewMacroNeedsASetAndStartsCountedOnce) {
    // A library with no sets, so New macro has no set to add to.
    WriteLibrary(MacroLibrary{});
    CMacroManagerDlg& m = Open();
    // Exactly one notice is expected, and no key-add dialog may follow it.
    const Notices noSet = AnswerNotices(1, [&] { ClickControl(m, M::kNewMacroId); });
    EXPECT_EQ(noSet.shown, 1);
    EXPECT_EQ(noSet.lastTitle, Text(macro_text::kNoSetTitle));
    EXPECT_EQ(noSet.lastMessage, Text(macro_text::kNoSet));
    // Guards against the case where both the expected and the shown texts are empty, which would
    // make the comparison above pass for nothing.
    EXPECT_FALSE(noSet.lastMessage.isEmpty());
    EXPECT_EQ(ShownWindow("CMacroKeyAddDlg"), nullptr);
    CloseWindow();

    // The first dialog is already closed. This Open replaces it with one on a library that has a
    // set.
    WriteLibrary(OneSet({u"Burst"}));
    CMacroManagerDlg& again = Open();
    WhenShown("CMacroKeyAddDlg", [&](CDlgBase& dlg) {
        TypeInto(dlg, "Reload");
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ClickControl(again, M::kNewMacroId);
    ASSERT_NE(again.CurrentMacro(), nullptr);
    EXPECT_EQ(again.CurrentMacro()->name, u"Reload");
    // "Burst" is row 0, so the appended "Reload" is row 1 and becomes selected.
    EXPECT_EQ(again.MacroList()->selectedRow, 1);
    EXPECT_TRUE(again.LoopCountEdit()->IsVisible());
    // A new macro starts as a counted loop with a count of 1, so the count edit is shown.
    EXPECT_EQ(again.LoopCountEdit()->GetText(), "1");
    int bit = 0;
    // kLoopGroup maps the counted-loop control to its bit in ui.radioState. The lookup must
    // succeed before the bit is tested.
    ASSERT_TRUE(M::kLoopGroup.BitOf(M::kLoopCountedId, &bit));
    EXPECT_NE(ui.radioState & (1u << bit), 0u) << "the counted loop is chosen";
}

TEST_F(MacroManager, NameEditorBelowTheListAddsAMacroAndEscapeOrDeleteDropIt) {
    WriteLibrary(OneSet({u"Burst"}));
    CMacroManagerDlg& m = Open();
    CEditShowList* list = m.MacroList();
    // Clicks two rows past the last macro, into the empty part of the list, which opens the inline
    // name editor.
    const auto pressBelow = [&] { ClickRow(list, list->RowCount() + 2); };

    pressBelow();
    ASSERT_NE(m.NameEditor(), nullptr);
    // The keys go to the editor's widget directly, since it holds the focus only while it exists.
    QTest::keyClicks(m.NameEditor()->widget(), "Dash");
    ClickControl(m, 2029);  // a label: a click elsewhere keeps the name
    EXPECT_EQ(m.NameEditor(), nullptr);
    // Clicking the label committed "Dash", so the set now holds Burst and Dash.
    ASSERT_EQ(working.setAt(0)->macroCount(), 2u);
    EXPECT_EQ(m.CurrentMacro()->name, u"Dash");

    pressBelow();
    QTest::keyClicks(m.NameEditor()->widget(), "Slide");
    // Return commits too. The editor is removed later, so it is polled until gone.
    PressKey(*m.NameEditor()->widget(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return m.NameEditor() == nullptr; }));
    EXPECT_EQ(working.setAt(0)->macroCount(), 3u);

    pressBelow();
    QTest::keyClicks(m.NameEditor()->widget(), "Gone");
    // Escape closes the editor without adding "Gone".
    PressKey(*m.NameEditor()->widget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return m.NameEditor() == nullptr; }));
    pressBelow();
    QTest::keyClicks(m.NameEditor()->widget(), "Gone too");
    // With the editor open and no macro selected, the delete button only discards the typed name.
    // The count stays 3.
    ClickControl(m, M::kDeleteMacroId);  // drops the name; no macro is selected to delete
    EXPECT_EQ(working.setAt(0)->macroCount(), 3u);
    EXPECT_FALSE(working.setAt(0)->contains(u"Gone"));

    pressBelow();
    QTest::keyClicks(m.NameEditor()->widget(), "Dash");
    // Committing the existing name "Dash" brings one notice, and no second "Dash" is added.
    const Notices duplicate = AnswerNotices(1, [&] { ClickControl(m, 2029); });
    EXPECT_EQ(duplicate.lastMessage, Text(macro_text::kNameExists));
    EXPECT_EQ(working.setAt(0)->macroCount(), 3u);
}

TEST_F(MacroManager, RenameInPlaceDeleteWithConfirmationAndClosingKeepsThePlace) {
    // Twenty macros named "Macro A" to "Macro T", enough to scroll. The second set is here only so
    // the shown set has something to be told apart from.
    MacroLibrary library = OneSet({});
    for (int i = 0; i < 20; ++i)
        library.setAt(0)->appendMacro(u"Macro " + std::u16string(1, char16_t(u'A' + i)));
    library.appendSet(u"Office").appendMacro(u"Sign");
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();

    WhenShown("CMacroKeyRenameDlg", [&](CDlgBase& dlg) {
        EXPECT_EQ(EditOf(dlg)->text(), "Macro C");
        TypeInto(dlg, "Crouch");
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    // A double click on row 2 opens the rename dialog, already filled with that macro's name,
    // "Macro C".
    ClickRow(m.MacroList(), 2, /*twice=*/true);
    // The rename keeps the macro at index 2 and changes only its name.
    ASSERT_TRUE(WaitFor([&] { return working.setAt(0)->macroAt(2)->name == u"Crouch"; }));

    // Delete asks first; the close box of the question keeps the macro.
    ClickRow(m.MacroList(), 3);
    // The next attention dialog answers Cancel, which is what its close box gives, so the delete
    // of "Macro D" is dropped and the count stays 20.
    CAttentionDlg::SetNextAnswer(kIdCancel);
    ClickControl(m, M::kDeleteMacroId);
    EXPECT_EQ(working.setAt(0)->macroCount(), 20u);
    // Here the question is answered by AnswerNotices. Its text names the macro, and after it one
    // macro is gone.
    const Notices asked = AnswerNotices(1, [&] { ClickControl(m, M::kDeleteMacroId); });
    EXPECT_EQ(asked.lastMessage, Text(macro_text::kConfirmDeleteMacro).arg("Macro D"));
    EXPECT_EQ(working.setAt(0)->macroCount(), 19u);
    // Deleting clears the selection, which also hides the loop count edit.
    EXPECT_EQ(m.CurrentMacro(), nullptr);
    EXPECT_FALSE(m.LoopCountEdit()->IsVisible());
    // With nothing selected, delete only asks the user to select a macro.
    EXPECT_EQ(AnswerNotices(1, [&] { ClickControl(m, M::kDeleteMacroId); }).lastMessage,
              Text(macro_text::kSelectMacro));

    // The scroll bar's lower arrow moves the list by a row.
    const Rect bar = m.GetControl(M::kMacroScrollId)->GetRect();
    for (int i = 0; i < 4; ++i)
        Click(&m, QPoint(bar.left + 3, bar.bottom - 3));
    EXPECT_EQ(m.MacroList()->firstVisible, 4);
    // A wheel notch moves three rows; the list stops at its last page.
    const QPoint over = m.MacroList()->GetRect().toQRect().center();
    // A notch of -120 scrolls down and +120 scrolls up, three rows each. From 4 the sequence goes
    // 7, 4, 7, which is why 7 is expected.
    for (const int notch : {-120, 120, -120}) {
        QWheelEvent wheel(over, m.mapToGlobal(over), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m, &wheel);
    }
    EXPECT_EQ(m.MacroList()->firstVisible, 7);
    CloseWindow();
    // MacrosChanged reports that this opening renamed and deleted macros.
    EXPECT_TRUE(manager->MacrosChanged());
    // On close the place holds the shown set and the list's top row. The next Open reads them
    // back.
    EXPECT_EQ(place.set, 0);
    EXPECT_EQ(place.macroListTop, 7);
    const MacroLibrary saved = ReadLibrary();
    EXPECT_EQ(saved.setAt(0)->macroAt(2)->name, u"Crouch") << "renamed where it stood";
    EXPECT_FALSE(saved.setAt(0)->contains(u"Macro D"));

    // The next opening shows the same place.
    CMacroManagerDlg& again = Open();
    EXPECT_EQ(again.CurrentSet(), 0);
    EXPECT_EQ(again.MacroList()->firstVisible, 7);
    CloseWindow();
    // Nothing changed during this second opening, so MacrosChanged is false; the flag covers one
    // opening only.
    EXPECT_FALSE(manager->MacrosChanged());
}

// Buttons hold a macro by its name in the first set. A rename or delete
// that takes it from buttons names them (profile and button) and may be
// cancelled; on yes those buttons lose the macro at once, so deleting the
// set cannot hand them to the next set's macro of the same name.
TEST_F(MacroManager, AMacroInUseNamesItsButtonsBeforeItIsRenamedOrDeleted) {
    // "Burst" also exists in "Spare". The set delete below shows that buttons are not passed on to
    // another set's macro of the same name.
    MacroLibrary library = OneSet({u"Burst", u"Spray"});
    library.appendSet(u"Spare").appendMacro(u"Burst");
    WriteLibrary(library);
    ProfileStore profiles;
    // Binds a button to a macro the way the manager expects to find it: by the assignment name
    // built from the macro's name, together with the code from editingMacroCode.
    const auto bind = [&](int profile, int button, std::u16string_view macro) {
        KeyAssignment& key = profiles.profiles[static_cast<std::size_t>(profile)]
                                 .keys[static_cast<std::size_t>(button)];
        key.name = macroAssignmentName(language, macro);
        key.code = editingMacroCode(0, 0);
    };
    // The profiles are named out of index order: 0 is Work, 1 is Other and 2 is Play. The messages
    // list them by index.
    setTextValue(profiles.profiles[0], TextSetting::ProfileName, u"Work");
    setTextValue(profiles.profiles[2], TextSetting::ProfileName, u"Play");
    setTextValue(profiles.profiles[1], TextSetting::ProfileName, u"Other");
    bind(0, 2, u"Burst");
    bind(2, 4, u"Burst");
    bind(1, 3, u"Spray");
    // A button counts as released once its code is the default KeyCode.
    const auto released = [&](int profile, int button) {
        return profiles.profiles[static_cast<std::size_t>(profile)]
                   .keys[static_cast<std::size_t>(button)]
                   .code == KeyCode{};
    };
    CMacroManagerDlg& m = Open();
    // The profiles are given after Open, before any rename or delete checks them.
    m.SetProfiles(&profiles);
    // Buttons are numbered from 1 in the message, so button index 2 shows as "3" and index 4 as
    // "5". Work comes before Play because profile 0 comes before profile 2.
    const QString burstButtons =
        Text(macro_text::kButtonsLoseMacro)
            .arg(Text(macro_text::kProfileButton).arg(QStringLiteral("Work"), QStringLiteral("3")) +
                 Text(macro_text::kListSeparator) +
                 Text(macro_text::kProfileButton).arg(QStringLiteral("Play"), QStringLiteral("5")));

    // Renamed, then cancelled at the question: the old name is back.
    CAttentionDlg::SetNextAnswer(kIdCancel);
    WhenShown("CMacroKeyRenameDlg", [&](CDlgBase& dlg) {
        TypeInto(dlg, "Blast");
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ClickRow(m.MacroList(), 0, /*twice=*/true);
    // Waits until the queued Cancel has been taken, then lets the manager finish handling the
    // answer before the checks.
    ASSERT_TRUE(WaitFor([&] { return ModalAnswers::pending("CAttentionDlg") == 0; }));
    QCoreApplication::processEvents();
    // The rename question and the list of affected buttons are joined by one space.
    EXPECT_EQ(CAttentionDlg::LastMessage(),
              Text(macro_text::kConfirmRenameMacro)
                      .arg(QStringLiteral("Burst"), QStringLiteral("Blast")) +
                  " " + burstButtons);
    // After Cancel the old name is back in memory and in the file, and the button keeps its
    // binding.
    EXPECT_EQ(working.setAt(0)->macroAt(0)->name, u"Burst");
    EXPECT_FALSE(released(0, 2));
    EXPECT_EQ(ReadLibrary().setAt(0)->macroAt(0)->name, u"Burst");

    // Deleted with yes: both buttons lose the macro, the other one keeps its own.
    ClickRow(m.MacroList(), 0);
    // The delete question is answered by AnswerNotices, so the delete goes through.
    const Notices asked = AnswerNotices(1, [&] { ClickControl(m, M::kDeleteMacroId); });
    EXPECT_EQ(asked.lastMessage,
              Text(macro_text::kConfirmDeleteMacro).arg("Burst") + " " + burstButtons);
    // Both Burst buttons, in Work and Play, lose their code at once. The Spray button in Other
    // keeps its own.
    EXPECT_TRUE(released(0, 2));
    EXPECT_TRUE(released(2, 4));
    EXPECT_FALSE(released(1, 3));
    // A released button's name becomes the language's no-function entry.
    EXPECT_EQ(profiles.profiles[0].keys[2].name, language[kNoFunctionNameEntry]);

    // The set itself: its last macro in use is named too.
    Notices setAsked;
    // Deleting "Shooter" by name asks first, naming the one button still bound into it: Other,
    // button index 3, shown as "4".
    WhenShown("CMacroSetDelDlg", [&](CDlgBase& dlg) {
        setAsked = AnswerNotices(1, [&] {
            TypeInto(dlg, "Shooter");
            PressKey(*EditOf(dlg), Qt::Key_Return);
        });
    });
    ClickControl(m, M::kSetBoxId);
    Choose(0, 1);
    // Only "Spare" is left.
    ASSERT_TRUE(WaitFor([&] { return working.setCount() == 1; }));
    EXPECT_EQ(setAsked.lastMessage,
              Text(macro_text::kConfirmDeleteSet).arg("Shooter") + " " +
                  Text(macro_text::kButtonsLoseMacro)
                      .arg(Text(macro_text::kProfileButton)
                               .arg(QStringLiteral("Other"), QStringLiteral("4"))));
    // The button bound into the deleted set is released rather than left to be matched against the
    // set that now comes first.
    EXPECT_TRUE(released(1, 3)) << "not left to Spare's macros";
    CloseWindow();
    // ButtonsReleased reports that this opening released buttons, so the caller can react after
    // close.
    EXPECT_TRUE(manager->ButtonsReleased());
}

TEST_F(MacroManager, LoopCountIsCorrectedAsItIsTyped) {
    MacroLibrary library = OneSet({u"Burst", u"Hold"});
    // Burst is counted with a count of 5. Hold loops while held, so its count edit stays hidden.
    library.setAt(0)->macroAt(0)->loopCount = 5;
    library.setAt(0)->macroAt(1)->loopType = Macro::kLoopWhileHeld;
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();
    EXPECT_FALSE(m.LoopCountEdit()->IsVisible());

    ClickRow(m.MacroList(), 1);
    EXPECT_FALSE(m.LoopCountEdit()->IsVisible()) << "no count for loop type 1";
    ClickRow(m.MacroList(), 0);
    QLineEdit* count = m.LoopCountEdit()->widget();
    ASSERT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "5");
    // Selecting a counted macro puts the caret into the count edit, so typing goes there straight
    // away.
    EXPECT_EQ(m.focusWidget(), count) << "the caret is in the count";

    count->selectAll();
    // Each key is checked as it is typed: "3", then "30", then "300", which is held to the upper
    // bound 255 and also written into the macro.
    QTest::keyClicks(count, "300");
    EXPECT_EQ(count->text(), "255");
    EXPECT_EQ(Current().loopCount, 255);
    count->selectAll();
    // 0 is below the lower bound and becomes 1.
    QTest::keyClicks(count, "0");
    EXPECT_EQ(count->text(), "1");
    EXPECT_EQ(Current().loopCount, 1);
    // A letter is refused with one notice, and the text keeps its last valid value, "1".
    const Notices letter = AnswerNotices(1, [&] { QTest::keyClicks(count, "x"); });
    EXPECT_EQ(letter.lastMessage, Text(macro_text::kDigitsOnly));
    EXPECT_EQ(count->text(), "1");
    count->selectAll();
    QTest::keyClicks(count, "12");
    // Return in the count edit does not close the window the way a dialog's default button would.
    PressKey(*count, Qt::Key_Return);  // swallowed: the window stays
    EXPECT_TRUE(m.isVisible());

    // Loop until pressed again has no count, so the edit is hidden. The stored count of 12 is kept
    // for when counting is chosen again.
    ClickControl(m, M::kLoopUntilPressedAgainId);
    EXPECT_EQ(Current().loopType, Macro::kLoopUntilPressedAgain);
    EXPECT_FALSE(count->isVisible());
    ClickControl(m, M::kLoopCountedId);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "12") << "the stored count";
    CloseWindow();
    // The count typed last, 12, is what the file holds.
    EXPECT_EQ(ReadLibrary().setAt(0)->macroAt(0)->loopCount, 12);
}

// ---- recording ----------------------------------------------------------------

TEST_F(MacroManager, RecordingCatchesEveryKeyWithItsDelay) {
    MacroLibrary library = OneSet({u"Typed"});
    // The macro starts with one action, which starting a recording throws away.
    library.setAt(0)->macroAt(0)->appendAction(makeKey(0x5A, false));  // replaced
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();

    // Without a macro there is nothing to record into.
    const Notices none = AnswerNotices(1, [&] { ClickControl(m, M::kRecordId); });
    EXPECT_EQ(none.lastMessage, Text(macro_text::kSelectMacro));
    EXPECT_FALSE(m.IsRecording());
    EXPECT_FALSE(static_cast<CCheckButton*>(m.GetControl(M::kRecordId))->checked);

    ClickRow(m.MacroList(), 0);
    ClickControl(m, M::kRecordId);
    ASSERT_TRUE(m.IsRecording());
    // Starting to record empties the macro before any key arrives.
    EXPECT_EQ(Current().usedCount(), 0) << "recording replaces the macro";
    // While recording, New macro and the macro list are disabled, so the macro being recorded
    // cannot change under it.
    EXPECT_TRUE(m.GetControl(M::kNewMacroId)->IsDisabled());
    EXPECT_TRUE(m.GetControl(M::kMacroListId)->IsDisabled());

    // Keys with their own timestamps. The second A release and the second B press repeat the key's
    // state and are dropped. Delays run from the previous kept key: 1120 - 1000 = 120, 1400 - 1120
    // = 280, 1500 - 1400 = 100.
    const struct {
        std::uint32_t key;
        bool release;
        std::uint64_t time;
    } keys[] = {{KEY_A, false, 1000}, {KEY_A, true, 1120},  {KEY_A, true, 1125},  // no change
                {KEY_B, false, 1400}, {KEY_B, false, 1430},                       // a repeat
                {KEY_B, true, 1500}};
    for (const auto& k : keys)
        SendKey(&m, k.key, k.release, k.time);
    // 4 keys and 3 delays make 7 actions. Delivery is asynchronous, so the count is polled.
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 7; }))
        << Current().usedCount() << " actions";
    ClickControl(m, M::kRecordId);
    EXPECT_FALSE(m.IsRecording());
    EXPECT_FALSE(m.GetControl(M::kNewMacroId)->IsDisabled());

    const std::vector<MacroAction> recorded = Actions(Current());
    // On an X server the keys arrive as real events, so their times are the server's. Only the
    // order, and a delay between each pair of keys, can be checked.
    if (OnXServer()) {
        // Real keys: the order is fixed, the delays are the server's times.
        const MacroAction keysOnly[] = {makeKey(0x41, false), makeKey(0x41, true),
                                        makeKey(0x42, false), makeKey(0x42, true)};
        for (int i = 0; i < 4; ++i) {
            // Keys sit at the even indices and delays at the odd indices between them.
            EXPECT_EQ(recorded[static_cast<std::size_t>(2 * i)], keysOnly[i]) << "key " << i;
            if (i > 0) {
                EXPECT_TRUE(isDelay(recorded[static_cast<std::size_t>(2 * i - 1)]));
            }
        }
    } else {
        const std::vector<MacroAction> expected = {
            makeKey(0x41, false), makeDelay(120), makeKey(0x41, true), makeDelay(280),
            makeKey(0x42, false), makeDelay(100), makeKey(0x42, true)};
        EXPECT_EQ(recorded, expected);
    }
    // The recording's command count is 4, and the action list shows all 7 rows, delays included.
    EXPECT_EQ(Current().commandCount, 4);
    EXPECT_EQ(m.ActionList()->RowCount(), 7);

    // Without delays only the keys are kept.
    ClickControl(m, M::kRecordDelaysId);
    ClickControl(m, M::kRecordId);
    // The 300 ms gap would have been a delay, but the recording holds only the press and release
    // of C.
    SendKey(&m, KEY_C, false, 2000);
    SendKey(&m, KEY_C, true, 2300);
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 2; }));
    ClickControl(m, M::kRecordId);
    EXPECT_EQ(Actions(Current()),
              (std::vector<MacroAction>{makeKey(0x43, false), makeKey(0x43, true)}));
    CloseWindow();
    // The second recording replaced the first in the saved file as well: 2 actions.
    EXPECT_EQ(ReadLibrary().setAt(0)->macroAt(0)->usedCount(), 2);
}

// A key as the window system delivers it: through xdotool on an X server
// (the hook listens there), else as a window event carrying both the key
// and its native code, so the window's own key handling sees it too.
void SendTypedKey(QWidget* window, std::uint32_t evdevCode, Qt::Key key, const char* name,
                  bool release, std::uint64_t timeMs) {
    // On an X server the key goes through xdotool, so it reaches the hook as a system key event.
    if (OnXServer()) {
        // By name: xdotool reads a one-digit code (Escape's 9) as a digit key.
        const QStringList args = {release ? QStringLiteral("keyup") : QStringLiteral("keydown"),
                                  QString::fromLatin1(name)};
        // ASSERT in a void helper returns from the helper only. The caller's wait for the action
        // count then fails.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << "xdotool";
        return;
    }
    // The native scan code is the evdev code plus 8, which is how X keycodes are numbered. The
    // event therefore carries both the Qt key and the code the recorder reads.
    QKeyEvent e(release ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, evdevCode + 8,
                0, 0);
    // The timestamp is set by hand so that delays come from the given times, not from the clock.
    e.setTimestamp(timeMs);
    // winId() makes Qt create the native window, so windowHandle() is non-null for the send below.
    window->winId();
    // Sending to the QWindow rather than the widget makes Qt's own key delivery run, including the
    // dialog's focus and shortcut handling.
    QCoreApplication::sendEvent(window->windowHandle(), &e);
    // Events posted while the key was handled are delivered now, before the next key is sent.
    QCoreApplication::sendPostedEvents();
}

// While the recorder has the keys, Tab, the arrows, Space, Enter and Escape
// are recorded like any other key: none moves the focus, presses a control
// or closes the window.
TEST_F(MacroManager, WhileRecordingTheKeyboardsOwnKeysAreRecordedAndMoveNothing) {
    WriteLibrary(OneSet({u"Typed"}));
    CMacroManagerDlg& m = Open();
    ClickRow(m.MacroList(), 0);
    // Delays are turned off, so the five keys give exactly 10 actions: a press and a release each.
    ClickControl(m, M::kRecordDelaysId);  // keys only
    ClickControl(m, M::kRecordId);
    ASSERT_TRUE(m.IsRecording());
    // The focused control is saved so it can be compared after the keys that would normally move
    // focus or press controls.
    CControlBase* focused = m.FocusedControl();
    const struct {
        std::uint32_t evdev;
        Qt::Key key;
        const char* name;
    } keys[] = {{KEY_TAB, Qt::Key_Tab, "Tab"},
                {KEY_DOWN, Qt::Key_Down, "Down"},
                {KEY_SPACE, Qt::Key_Space, "space"},
                {KEY_ENTER, Qt::Key_Return, "Return"},
                {KEY_ESC, Qt::Key_Escape, "Escape"}};
    std::uint64_t time = 1000;
    for (const auto& k : keys) {
        // Each press and release is 50 ms after the previous event. Only the order matters here,
        // since delays are not recorded.
        SendTypedKey(&m, k.evdev, k.key, k.name, false, time += 50);
        SendTypedKey(&m, k.evdev, k.key, k.name, true, time += 50);
    }
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 10; }))
        << Current().usedCount() << " actions";
    EXPECT_TRUE(m.isVisible());
    // Space and Enter would press the focused record button. Recording still running shows they
    // did not.
    EXPECT_TRUE(m.IsRecording()) << "Space or Enter did not press the record button";
    EXPECT_EQ(m.FocusedControl(), focused);
    // Tab and the arrows would also show the focus mark. It stays hidden.
    EXPECT_FALSE(m.FocusMarkShown());
    ClickControl(m, M::kRecordId);
    const std::vector<MacroAction> recorded = Actions(Current());
    // Tab's press is recorded first and Escape's release last, with its code 0x1B.
    EXPECT_EQ(recorded.front(), makeKey(0x09, false)) << "Tab first";
    EXPECT_EQ(recorded.back(), makeKey(0x1B, true)) << "Escape last";
    CloseWindow();
}

// The arrows walk the macro list (a click on each row) and the scroll bar
// follows when the list scrolls.
TEST_F(MacroManager, ArrowKeysSelectMacrosAndTheScrollBarFollows) {
    MacroLibrary library;
    MacroSet& set = library.appendSet(u"Many");
    // Twenty macros named "Ma" to "Mt", enough for the list to scroll.
    for (int i = 0; i < 20; ++i)
        set.appendMacro(u"M" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();
    // The list must take the focus, or the arrow keys go to another control.
    ASSERT_TRUE(m.SetFocusedControl(m.MacroList()));
    // No macro is selected at first, so the first Down selects row 0 and each later Down moves one
    // row. Fifteen presses end on row 14, "Mo".
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(&m, Qt::Key_Down);
    EXPECT_EQ(m.MacroList()->selectedRow, 14);
    EXPECT_EQ(Current().name, u"Mo");
    EXPECT_GT(m.MacroList()->firstVisible, 0);
    const auto* bar = static_cast<const CVScrollBar*>(m.GetControl(M::kMacroScrollId));
    // The scroll bar's position equals the list's top row, so the bar is kept in step when the
    // keys scroll the list.
    EXPECT_EQ(bar->Pos(), m.MacroList()->firstVisible);
    CloseWindow();
}

// How far the control stands out from what lies under it: the summed colour
// difference of its rectangle drawn with and without it.
long long Contrast(CMacroManagerDlg& m, int id) {
    // The window is rendered twice: once with the control and once with it hidden. Only the
    // control's rectangle is compared.
    CControlBase* c = m.GetControl(id);
    const QRect r = c->GetRect().toQRect();
    const QImage with = m.RenderWindow().copy(r);
    // Hidden only for the second rendering and shown again straight after, so the window is as it
    // was once the sum is taken.
    c->SetShown(false);
    const QImage without = m.RenderWindow().copy(r);
    c->SetShown(true);
    long long sum = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            // Per pixel, the absolute red, green and blue differences are added. For example,
            // white over black adds 255 × 3 = 765, and identical pixels add 0.
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    return sum;
}

// Where the hook cannot see every program's keys, the first recording of an
// opening says which keys are missed (before anything is recorded, so the
// keys that dismiss the notice are not), the status line says whose keys
// are recorded, and later recordings of the same opening say nothing more.
TEST_F(MacroManager, RecordingSaysOnceWhichKeysItCannotSee) {
    // The destructor restores the hook's own detection even when an assertion leaves the test
    // early, so later tests see the real desktop.
    struct BlindGuard {
        ~BlindGuard() { CKeyboardHook::SetBlindForTests(std::nullopt); }
    } guard;
    const auto status = [&] {
        return static_cast<CStaticText*>(manager->GetControl(M::kStatusId))->Caption();
    };
    WriteLibrary(OneSet({u"Typed"}));
    // Each case pairs a forced blindness with the notice and the status text it should bring.
    const struct {
        CKeyboardHook::Blind blind;
        int notice;
        int status;
    } desktops[] = {
        {CKeyboardHook::Blind::OtherPrograms, macro_text::kMissesOtherPrograms,
         macro_text::kRecordingHere},
        {CKeyboardHook::Blind::WaylandPrograms, macro_text::kMissesWaylandPrograms,
         macro_text::kRecordingX11Programs},
    };
    for (const auto& desktop : desktops) {
        CKeyboardHook::SetBlindForTests(desktop.blind);
        // A new dialog is opened for each case, and the notice is counted per opening.
        CMacroManagerDlg& m = Open();
        ClickRow(m.MacroList(), 0);
        // The notice comes before recording starts, so the keys that answer it are not recorded.
        const Notices first = AnswerNotices(1, [&] { ClickControl(m, M::kRecordId); });
        EXPECT_EQ(first.shown, 1) << desktop.notice;
        EXPECT_EQ(first.lastMessage, Text(desktop.notice));
        ASSERT_TRUE(m.IsRecording());
        // The status line names whose keys are recorded under this blindness.
        EXPECT_EQ(status(), Text(desktop.status));
        EXPECT_EQ(Current().usedCount(), 0) << "the notice's own keys are not recorded";
        SendKey(&m, KEY_A, false, 1000);
        SendKey(&m, KEY_A, true, 1100);
        // Keys typed into the window itself are still recorded after the notice.
        EXPECT_TRUE(WaitFor([&] { return Current().usedCount() >= 2; }))
            << "keys typed in the window are recorded after the notice";
        ClickControl(m, M::kRecordId);

        // A second recording in the same opening shows no notice and still starts.
        const Notices again = AnswerNotices(1, [&] { ClickControl(m, M::kRecordId); });
        EXPECT_EQ(again.shown, 0) << "said once per opening";
        EXPECT_TRUE(m.IsRecording());
        ClickControl(m, M::kRecordId);
        // Closing ends this opening, so the next case's Open shows its notice again.
        CloseWindow();
    }

    // A desktop whose keys the hook sees whole says nothing.
    CKeyboardHook::SetBlindForTests(CKeyboardHook::Blind::Nothing);
    CMacroManagerDlg& m = Open();
    ClickRow(m.MacroList(), 0);
    EXPECT_EQ(AnswerNotices(1, [&] { ClickControl(m, M::kRecordId); }).shown, 0);
    ClickControl(m, M::kRecordId);
    CloseWindow();
}

TEST_F(MacroManager, WhileRecordingTheControlsThatRestLookDisabled) {
    WriteLibrary(OneSet({u"Typed"}));
    CMacroManagerDlg& m = Open();
    ClickRow(m.MacroList(), 0);
    // 2029: the text beside the record-delays box.
    const int resting[] = {M::kNewMacroId, M::kSetBoxId, M::kRecordDelaysId, 2029};
    std::map<int, long long> idle;
    // Each control's contrast is measured before recording, as the reference.
    for (int id : resting)
        idle[id] = Contrast(m, id);
    ClickControl(m, M::kRecordId);
    ASSERT_TRUE(m.IsRecording());
    for (int id : resting)
        EXPECT_LT(Contrast(m, id), idle[id] / 2) << id << " does not look faded";
    EXPECT_FALSE(m.GetControl(M::kRecordId)->IsDimmed()) << "the record button stops it";
    EXPECT_FALSE(m.ActionList()->IsDimmed()) << "the list shows what is recorded";
    ClickControl(m, M::kRecordId);
    for (int id : resting)
        EXPECT_EQ(Contrast(m, id), idle[id]) << id;
    CloseWindow();
}

TEST_F(MacroManager, RecordingStopsAtTheCommandLimitWithNothingHeld) {
    WriteLibrary(OneSet({u"Long"}));
    CMacroManagerDlg& m = Open();
    ClickRow(m.MacroList(), 0);
    ClickControl(m, M::kRecordId);
    ASSERT_TRUE(m.IsRecording());

    Notices limit = AnswerNotices(1, [&] {
        // 168 commands are 84 taps; the 85th press finds the macro full.
        if (OnXServer()) {
            // xdotool types 86 alternating taps of a and s with 2 ms between keys. Alternating
            // keys makes each press a new key rather than a repeat.
            QStringList args = {QStringLiteral("key"), QStringLiteral("--delay"),
                                QStringLiteral("2")};
            for (int i = 0; i < 86; ++i)
                args << (i % 2 == 0 ? QStringLiteral("a") : QStringLiteral("s"));
            ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0);
        } else {
            // Without X, each tap is a press and a release 10 ms later, and taps are 20 ms apart.
            for (std::uint64_t i = 0; i < 86; ++i) {
                const std::uint32_t key = i % 2 == 0 ? KEY_A : KEY_S;
                SendKey(&m, key, false, 1000 + 20 * i);
                SendKey(&m, key, true, 1010 + 20 * i);
            }
        }
        // The wait runs inside AnswerNotices, so the limit notice is answered while recording
        // stops.
        ASSERT_TRUE(WaitFor([&] { return !m.IsRecording(); }));
    });
    EXPECT_EQ(limit.lastMessage, Text(macro_text::kRecordingLimit));
    EXPECT_FALSE(static_cast<CCheckButton*>(m.GetControl(M::kRecordId))->checked);
    // The macro is full to kMaxCommands, and the record button is unchecked.
    EXPECT_EQ(Current().commandCount, Macro::kMaxCommands);
    const MacroAction last = Current().actionAt(Current().usedCount() - 1);
    // Even when stopped at the limit, the last action is a release, so no key is left held.
    EXPECT_TRUE(isRelease(last)) << "the macro ends with its last key released";
    // The insert box, disabled while recording, is enabled again after the automatic stop.
    EXPECT_FALSE(m.GetControl(M::kInsertBoxId)->IsDisabled());
}

// ---- actions ------------------------------------------------------------------

TEST_F(MacroManager, InsertEditAndDeleteNeverLeaveAKeyHeld) {
    MacroLibrary library = OneSet({u"Edit me", u"Full"});
    Macro& full = *library.setAt(0)->macroAt(1);
    // 167 actions alternating press and release of key 0x41. commandCount is set to match, putting
    // the macro just below what an inserted key needs.
    for (int i = 0; i < 167; ++i)
        full.appendAction(makeKey(0x41, i % 2 == 1));
    full.commandCount = 167;
    WriteLibrary(library);
    CMacroManagerDlg& m = Open();

    // The insert menu needs a macro.
    EXPECT_EQ(AnswerNotices(1, [&] { ClickControl(m, M::kInsertBoxId); }).lastMessage,
              Text(macro_text::kSelectMacro));
    ClickRow(m.MacroList(), 0);

    // A key: pressed in the key dialog, which starts at "A".
    WhenShown("CActionKeyModifyDlg", [&](CDlgBase& dlg) {
        // The key dialog starts at 0x41, and pressing C changes it to 0x43 before confirming.
        EXPECT_EQ(static_cast<CActionKeyModifyDlg&>(dlg).KeyCode(), 0x41);
        SendKey(&dlg, KEY_C, false, 10);
        SendKey(&dlg, KEY_C, true, 20);
        ASSERT_TRUE(
            WaitFor([&] { return static_cast<CActionKeyModifyDlg&>(dlg).KeyCode() == 0x43; }));
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    Insert(InsertChoice::Key);
    // An inserted key becomes a press, a 50 ms delay and a release: 3 actions.
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 3; }));

    // A delay beyond the limit is held to it; a movement of 0 becomes 1.
    WhenShown("CActionTimeModifyDlg", [&](CDlgBase& dlg) {
        // The delay dialog opens at 100. 20000000 is above the limit and is stored as 15300000.
        EXPECT_EQ(EditOf(dlg)->text(), "100");
        TypeInto(dlg, "20000000");
        PressKey(*EditOf(dlg), Qt::Key_Return);
    });
    Insert(InsertChoice::Delay);
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 4; }));
    WhenShown("CActionXYModifyDlg", [&](CDlgBase& dlg) {
        TypeInto(dlg, "0");
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    // A left move of 0 is stored as 1 step, that is, -1 on the X axis.
    Insert(InsertChoice::MoveLeft);
    ASSERT_TRUE(WaitFor([&] { return Current().usedCount() == 5; }));
    EXPECT_EQ(Actions(Current()), (std::vector<MacroAction>{
                                      makeKey(0x43, false), makeDelay(50), makeKey(0x43, true),
                                      makeDelay(15300000), makeMovement(macro_code::kMoveX, -1)}));
    // After the key, delay and move, the macro holds 5 actions, counted as 4 commands.
    EXPECT_EQ(Current().commandCount, 4);

    // Editing the release changes its press as well.
    ClickRow(m.ActionList(), 2);
    // Clicking row 2, the release, makes it the selected action.
    EXPECT_EQ(m.SelectedAction(), 2);
    WhenShown("CActionKeyModifyDlg", [&](CDlgBase& dlg) {
        SendKey(&dlg, KEY_D, false, 30);
        SendKey(&dlg, KEY_D, true, 40);
        ASSERT_TRUE(
            WaitFor([&] { return static_cast<CActionKeyModifyDlg&>(dlg).KeyCode() == 0x44; }));
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ClickControl(m, M::kEditActionId);
    // Confirming D on the release rewrites both the release at row 2 and its press at row 0.
    ASSERT_TRUE(WaitFor([&] { return Current().actionAt(2) == makeKey(0x44, true); }));
    EXPECT_EQ(Current().actionAt(0), makeKey(0x44, false));

    // A mouse step is not edited; deleting the press takes its release along.
    ClickRow(m.ActionList(), 4);
    // A mouse movement cannot be edited. Only a notice is shown.
    EXPECT_EQ(AnswerNotices(1, [&] { ClickControl(m, M::kEditActionId); }).lastMessage,
              Text(macro_text::kMouseStepNotEditable));
    ClickRow(m.ActionList(), 0);
    // Deleting the press at row 0 also removes its release, leaving the two delays and the
    // movement, counted as 2 commands.
    ClickControl(m, M::kDeleteActionId);
    EXPECT_EQ(Actions(Current()), (std::vector<MacroAction>{makeDelay(50), makeDelay(15300000),
                                                            makeMovement(macro_code::kMoveX, -1)}));
    EXPECT_EQ(Current().commandCount, 2);

    // At 167 commands a key no longer fits: refused before any dialog opens.
    ClickRow(m.MacroList(), 1);
    const Notices refused = AnswerNotices(1, [&] {
        Insert(InsertChoice::Key);
        // Waits until the refusal notice is taken, so no key dialog can follow before the checks.
        ASSERT_TRUE(WaitFor([&] { return ModalAnswers::pending("CAttentionDlg") == 0; }));
    });
    EXPECT_EQ(refused.lastMessage, Text(macro_text::kCommandLimit));
    EXPECT_EQ(Current().commandCount, 167);
    EXPECT_EQ(ShownWindow("CActionKeyModifyDlg"), nullptr);
    CloseWindow();
    // The file keeps "Edit me" with 3 actions after the edits and the delete.
    EXPECT_EQ(ReadLibrary().setAt(0)->macroAt(0)->usedCount(), 3);
}

// ---- files --------------------------------------------------------------------

TEST_F(MacroManager, DamagedImportKeepsTheLibraryGoodImportReplacesItExportIsExact) {
    MacroLibrary library = OneSet({u"Burst", u"Reload"});
    library.setAt(0)->macroAt(0)->appendAction(makeKey(0x41, false));
    WriteLibrary(library);
    // The library file's bytes are kept to show that a failed import writes nothing, and that an
    // export copies them exactly.
    const std::string before = readBytes(libraryFile);
    CMacroManagerDlg& m = Open();

    const std::filesystem::path damaged = folder.path() / "damaged.mlf";
    // A file holding only the header cannot be read as a library, so the import fails.
    writeText(damaged, u"[MacroLibrary]\n");
    FileDialog::setNextFileName(QString::fromStdString(damaged.string()));
    const Notices told = AnswerNotices(1, [&] { ClickControl(m, M::kImportId); });
    EXPECT_EQ(told.lastMessage,
              Text(macro_text::kImportFailed).arg(QString::fromStdString(damaged.string())));
    // After a failed import the window stays open, and both the library and its file are as
    // before.
    EXPECT_TRUE(m.isVisible()) << "import is no cancel";
    EXPECT_EQ(working, library);
    EXPECT_EQ(readBytes(libraryFile), before);

    // Export without an extension gets ".mlf"; the bytes are the library file's.
    FileDialog::setNextFileName(QString::fromStdString((folder.path() / "copy").string()));
    ClickControl(m, M::kExportId);
    const std::filesystem::path exported = folder.path() / "copy.mlf";
    EXPECT_EQ(readBytes(exported), before);

    MacroLibrary other;
    other.appendSet(u"Imported").appendMacro(u"One");
    other.appendSet(u"Second");
    const std::filesystem::path good = folder.path() / "good.mlf";
    // A valid file with two sets, written by saveMacroLibrary, so the import can only differ
    // through the manager.
    ASSERT_TRUE(saveMacroLibrary(other, good));
    FileDialog::setNextFileName(QString::fromStdString(good.string()));
    ClickControl(m, M::kImportId);
    EXPECT_EQ(working, other);
    // After the import, set 0, "Imported", is shown with its one macro.
    EXPECT_EQ(m.CurrentSet(), 0);
    EXPECT_EQ(m.MacroList()->RowCount(), 1);
    // The import also rewrites the library file, byte for byte, as the imported file.
    EXPECT_EQ(readBytes(libraryFile), readBytes(good)) << "the import is the library file now";
    CloseWindow();
    EXPECT_EQ(ReadLibrary(), other);
}

TEST_F(MacroManager, ADamagedLibraryFileIsKeptBeforeTheManagerStartsEmpty) {
    // The header claims one set but gives no set data, so reading the file fails.
    writeText(libraryFile, u"[MacroLibrary]\nMacroSetNum=1\n");
    CMacroManagerDlg* m = nullptr;
    // Open runs inside AnswerNotices because the damage notice appears while the dialog is being
    // created.
    const Notices told = AnswerNotices(1, [&] { m = &Open(); });
    // The damaged file is kept under its own name with ".bad" appended, and the notice names that
    // path.
    std::filesystem::path kept = libraryFile;
    kept += ".bad";
    EXPECT_EQ(told.lastMessage,
              Text(macro_text::kLibraryDamaged).arg(QString::fromStdString(kept.string())));
    EXPECT_TRUE(std::filesystem::exists(kept));
    // The manager then starts with an empty library, so no set is shown and CurrentSet is -1.
    EXPECT_EQ(m->CurrentSet(), -1);
}

TEST_F(MacroManager, AFailedSaveIsToldAndClosingAsksOnce) {
    // The library lives in a folder that goes away while the window is open.
    const std::filesystem::path config = folder.path() / "config";
    const std::filesystem::path gone = folder.path() / "gone";
    std::filesystem::create_directory(config);
    libraryFile = config / "MacroLibraryFile.mlf";
    WriteLibrary(OneSet({u"Burst"}));
    CMacroManagerDlg& m = Open();
    // The folder is renamed away while the window is open, so every save after this fails.
    std::filesystem::rename(config, gone);

    ClickRow(m.MacroList(), 0);
    const Notices failed = AnswerNotices(1, [&] {
        // Changing the loop type saves at once. The save fails with one notice naming the library
        // file.
        ClickControl(m, M::kLoopWhileHeldId);
        ASSERT_TRUE(WaitFor([] { return ModalAnswers::pending("CAttentionDlg") == 0; }));
    });
    EXPECT_EQ(failed.lastMessage,
              Text(macro_text::kSaveFailed).arg(QString::fromStdString(libraryFile.string())));

    // Up to two notices are allowed, but only one question is expected.
    const Notices asked = AnswerNotices(2, [&] { ClickControl(m, CDlgBase::kCloseId); });
    EXPECT_EQ(asked.shown, 1);
    EXPECT_EQ(asked.lastMessage, Text(macro_text::kCloseUnsaved));
    // After the question, the first close leaves the window open. The second close shuts it
    // without asking again.
    EXPECT_TRUE(m.isVisible()) << "the first close stays to let the user export";
    ClickControl(m, CDlgBase::kCloseId);
    EXPECT_FALSE(m.isVisible());
    // The folder is put back only to read the file, which still holds the loop type written before
    // the window opened.
    std::filesystem::rename(gone, config);
    EXPECT_EQ(ReadLibrary().setAt(0)->macroAt(0)->loopType, Macro::kLoopCounted) << "unchanged";
}

}  // namespace
}  // namespace vantor
