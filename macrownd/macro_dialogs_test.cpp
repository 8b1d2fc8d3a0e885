// The naming dialogs and the action dialogs, driven as a person drives them:
// typed keys, clicks on their buttons, Enter and Escape.
#include "macrownd/action_dlgs.h"
#include "macrownd/macro_name_dlgs.h"
#include "macrownd/macro_texts.h"
#include "macrownd/macro_windows_test_support.h"
#include "ui/key_capture_field.h"

namespace vantor {
namespace {

using namespace vantor::test;

class MacroDialogs : public MacroWindowTest {
protected:
    // Types `text` into the open dialog and confirms with `confirmKey` (0: the
    // OK button); returns the notice shown, if any.
    Notices TypeAndConfirm(CDlgBase& dlg, const QString& text, int confirmKey = 0) {
        return AnswerNotices(1, [&] {
            TypeInto(dlg, text);
            if (confirmKey != 0)
                PressKey(*EditOf(dlg), confirmKey);
            else
                ClickControl(dlg, CDlgBase::kConfirmId);
        });
    }
};

TEST_F(MacroDialogs, NewMacroNamesFollowTheRulesAndTheDialogStaysOpenOnARefusal) {
    MacroLibrary library;
    MacroSet& games = library.appendSet(u"Games");
    games.appendMacro(u"Jump");
    library.appendSet(u"Office").appendMacro(u"Paste plain");

    CMacroKeyAddDlg dlg(ui, language, library, 0, nullptr);
    const std::u16string longest(24, u'w');
    std::vector<Notices> notices;
    const int result = RunModal(dlg, [&] {
        notices.push_back(TypeAndConfirm(dlg, QString()));
        notices.push_back(TypeAndConfirm(dlg, QString::fromStdU16String(longest) + u'w'));
        notices.push_back(TypeAndConfirm(dlg, QStringLiteral("Jump"), Qt::Key_Return));
        notices.push_back(TypeAndConfirm(dlg, QString::fromStdU16String(longest)));
    });
    EXPECT_EQ(result, kIdOk);
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].lastMessage, Text(macro_text::kNameEmpty));
    EXPECT_EQ(notices[1].lastMessage, Text(macro_text::kNameTooLong));
    EXPECT_EQ(notices[2].lastMessage, Text(macro_text::kNameExists)) << "Enter confirms too";
    EXPECT_EQ(notices[3].shown, 0) << "24 characters are accepted";
    ASSERT_EQ(games.macroCount(), 2u);
    EXPECT_EQ(games.macroAt(1)->name, longest);

    // A name another set holds is new in this one; cancel changes nothing.
    CMacroKeyAddDlg office(ui, language, library, 0, nullptr);
    RunModal(office, [&] { EXPECT_EQ(TypeAndConfirm(office, "Paste plain").shown, 0); });
    CMacroKeyAddDlg cancelled(ui, language, library, 0, nullptr);
    EXPECT_EQ(RunModal(cancelled,
                       [&] {
                           TypeInto(cancelled, "Never");
                           ClickControl(cancelled, CDlgBase::kCancelId);
                       }),
              kIdCancel);
    EXPECT_EQ(games.macroCount(), 3u);
    EXPECT_FALSE(games.contains(u"Never"));
}

TEST_F(MacroDialogs, RenameStartsFromTheNameAndKeepsItsOwn) {
    MacroLibrary library;
    MacroSet& set = library.appendSet(u"s");
    set.appendMacro(u"Jump");
    set.appendMacro(u"Duck");

    CMacroKeyRenameDlg same(ui, language, library, 0, 0, nullptr);
    RunModal(same, [&] {
        EXPECT_EQ(EditOf(same)->text(), "Jump");
        EXPECT_EQ(TypeAndConfirm(same, "Duck").lastMessage, Text(macro_text::kNameExists));
        EXPECT_EQ(TypeAndConfirm(same, "Jump").shown, 0) << "its own name";
    });
    CMacroKeyRenameDlg rename(ui, language, library, 0, 1, nullptr);
    EXPECT_EQ(RunModal(rename, [&] { TypeAndConfirm(rename, "Crouch", Qt::Key_Enter); }), kIdOk);
    EXPECT_EQ(set.macroAt(0)->name, u"Jump");
    EXPECT_EQ(set.macroAt(1)->name, u"Crouch");
}

// A name of blanks, or one whose direction mark would show it reversed, is
// refused with its own notice in both macro name dialogs; the library keeps
// what it held.
TEST_F(MacroDialogs, NamesTheUserCannotSeeAreRefused) {
    MacroLibrary library;
    MacroSet& set = library.appendSet(u"s");
    set.appendMacro(u"Jump");

    CMacroKeyAddDlg add(ui, language, library, 0, nullptr);
    RunModal(add, [&] {
        EXPECT_EQ(TypeAndConfirm(add, QStringLiteral("   ")).lastMessage,
                  Text(macro_text::kNameUnseen));
        ClickControl(add, CDlgBase::kCancelId);
    });
    // A direction override cannot be typed, but it can be pasted.
    CMacroKeyRenameDlg rename(ui, language, library, 0, 0, nullptr);
    RunModal(rename, [&] {
        const Notices pasted = AnswerNotices(1, [&] {
            EditOf(rename)->setText(QString::fromUtf16(u"exe.\u202Etxt"));
            ClickControl(rename, CDlgBase::kConfirmId);
        });
        EXPECT_EQ(pasted.lastMessage, Text(macro_text::kNameUnseen));
        ClickControl(rename, CDlgBase::kCancelId);
    });
    ASSERT_EQ(set.macroCount(), 1u);
    EXPECT_EQ(set.macroAt(0)->name, u"Jump");
    EXPECT_FALSE(Text(macro_text::kNameUnseen).isEmpty());
}

TEST_F(MacroDialogs, DelayIsHeldToItsLimitAndOnlyDigitsAreTyped) {
    MacroAction delay = makeDelay(100);
    CActionTimeModifyDlg dlg(ui, language, &delay, nullptr);
    Notices letter;
    const int result = RunModal(dlg, [&] {
        QLineEdit* edit = EditOf(dlg);
        EXPECT_EQ(edit->text(), "100");
        EXPECT_EQ(edit->cursorPosition(), 3) << "the caret after the text";
        letter = AnswerNotices(1, [&] { QTest::keyClicks(edit, "2x"); });
        EXPECT_EQ(edit->text(), "1002") << "the letter never reaches the box";
        EXPECT_EQ(delay, makeDelay(100));
        TypeInto(dlg, "20000000");
        PressKey(*edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(letter.shown, 1);
    EXPECT_EQ(letter.lastMessage, Text(macro_text::kDigitsOnly));
    EXPECT_EQ(delay.bytes, (std::array<std::uint8_t, 4>{3, 0xE9, 0x75, 0xA0})) << "15 300 000 ms";

    // Cancel, close and Escape (0) leave all four bytes as they were,
    // whatever was typed.
    MacroAction odd{{0x05, 0x12, 0x34, 0x56}};  // a delay code other than 3
    for (const int button : {CDlgBase::kCancelId, CDlgBase::kCloseId, 0}) {
        CActionTimeModifyDlg cancelled(ui, language, &odd, nullptr);
        EXPECT_EQ(RunModal(cancelled,
                           [&] {
                               TypeInto(cancelled, "7");
                               if (button == 0)
                                   PressKey(*EditOf(cancelled), Qt::Key_Escape);
                               else
                                   ClickControl(cancelled, button);
                           }),
                  kIdCancel);
        EXPECT_EQ(odd, (MacroAction{{0x05, 0x12, 0x34, 0x56}}));
    }
}

TEST_F(MacroDialogs, MovementIsOneToOneHundredTwentySevenInItsDirection) {
    const struct {
        InsertChoice direction;
        const char* typed;
        MacroAction expected;
    } cases[] = {
        {InsertChoice::MoveLeft, "10", MacroAction{{0xE5, 0x80, 0, 0xF6}}},
        {InsertChoice::MoveRight, "0", MacroAction{{0xE5, 0x80, 0, 1}}},
        {InsertChoice::MoveUp, "", MacroAction{{0xE6, 0x80, 0, 0xFF}}},
        {InsertChoice::MoveDown, "500", MacroAction{{0xE6, 0x80, 0, 127}}},
    };
    for (const auto& c : cases) {
        // Byte 1 is left as it was, byte 2 cleared.
        MacroAction target{{0x41, 0x80, 0x33, 0x00}};
        CActionXYModifyDlg dlg(ui, language, &target, c.direction, nullptr);
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               TypeInto(dlg, c.typed);
                               ClickControl(dlg, CDlgBase::kConfirmId);
                           }),
                  kIdOk);
        EXPECT_EQ(target, c.expected) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(MacroDialogs, KeyDialogTakesTheNextKeyWhileItsHookRuns) {
    MacroAction key = makeKey(0x41, true);
    CActionKeyModifyDlg dlg(ui, language, &key, nullptr);
    bool hookRanInside = false;
    const int result = RunModal(dlg, [&] {
        hookRanInside = dlg.HookRunning();
        // Enter is a key like any other while the field waits: it neither
        // confirms nor closes.
        SendKey(&dlg, KEY_ENTER, false, 10);
        ASSERT_TRUE(WaitFor([&] { return dlg.KeyCode() == 0x0D; }));
        SendKey(&dlg, KEY_ENTER, true, 20);
        ASSERT_TRUE(WaitFor([&] { return !dlg.KeyField()->Armed(); }));
        // A click on the field waits for another key.
        ClickControl(dlg, CActionKeyModifyDlg::kValueId);
        EXPECT_TRUE(dlg.KeyField()->Armed());
        SendKey(&dlg, KEY_B, false, 30);
        SendKey(&dlg, KEY_B, true, 40);
        ASSERT_TRUE(WaitFor([&] { return dlg.KeyCode() == 0x42; }));
        EXPECT_TRUE(dlg.isVisible());
        ClickControl(dlg, CDlgBase::kConfirmId);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_TRUE(hookRanInside);
    EXPECT_FALSE(dlg.HookRunning()) << "the hook stops with the dialog";
    EXPECT_EQ(key, makeKey(0x42, true)) << "the release flag stays";

    MacroAction untouched = makeKey(0x41, false);
    CActionKeyModifyDlg cancelled(ui, language, &untouched, nullptr);
    RunModal(cancelled, [&] {
        SendKey(&cancelled, KEY_C, false, 50);
        SendKey(&cancelled, KEY_C, true, 60);
        ASSERT_TRUE(WaitFor([&] { return cancelled.KeyCode() == 0x43; }));
        ClickControl(cancelled, CDlgBase::kCancelId);
    });
    EXPECT_FALSE(cancelled.HookRunning());
    EXPECT_EQ(untouched, makeKey(0x41, false));
}

// A key typed into the dialog: on an X server a real key from xdotool (by
// its name) into the dialog, given the keyboard first (the caller waits for
// its effect);
// elsewhere the window system's key event, with the toolkit's key and the X
// keycode.
void TypeKey(CDlgBase& dlg, Qt::Key key, std::uint32_t evdevCode, const char* keyName) {
    const std::uint32_t xKeycode = evdevCode + 8;
    if (OnXServer()) {
        dlg.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == dlg.windowHandle(); }));
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("key"), QString::fromLatin1(keyName)}),
                  0);
        return;
    }
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier, xKeycode, 0, 0);
        QCoreApplication::sendEvent(dlg.windowHandle(), &e);
    }
}

TEST_F(MacroDialogs, KeyDialogTakesEscapeOrTabAndThenTheKeysOperateIt) {
    // Escape is the new key while the field waits; the next Escape cancels.
    MacroAction kept = makeKey(0x41, false);
    CActionKeyModifyDlg cancelled(ui, language, &kept, nullptr);
    EXPECT_EQ(RunModal(cancelled,
                       [&] {
                           EXPECT_TRUE(cancelled.KeyField()->Armed());
                           TypeKey(cancelled, Qt::Key_Escape, KEY_ESC, "Escape");
                           ASSERT_TRUE(WaitFor([&] { return cancelled.KeyCode() == 0x1B; }));
                           EXPECT_TRUE(cancelled.isVisible());
                           EXPECT_FALSE(cancelled.KeyField()->Armed());
                           TypeKey(cancelled, Qt::Key_Escape, KEY_ESC, "Escape");
                       }),
              kIdCancel);
    EXPECT_EQ(kept, makeKey(0x41, false));

    // The release of the Enter that opened the dialog from the manager's
    // Edit button is no key: the field still waits, the key is unchanged.
    MacroAction opened = makeKey(0x41, false);
    CActionKeyModifyDlg fromKeys(ui, language, &opened, nullptr);
    RunModal(fromKeys, [&] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, KEY_ENTER + 8, 0, 0);
        QCoreApplication::sendEvent(fromKeys.windowHandle(), &release);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(fromKeys.KeyCode(), 0x41);
        EXPECT_TRUE(fromKeys.KeyField()->Armed());
        ClickControl(fromKeys, CDlgBase::kCancelId);
    });

    // Tab is the new key; Enter then confirms it.
    MacroAction changed = makeKey(0x41, true);
    CActionKeyModifyDlg confirmed(ui, language, &changed, nullptr);
    EXPECT_EQ(RunModal(confirmed,
                       [&] {
                           TypeKey(confirmed, Qt::Key_Tab, KEY_TAB, "Tab");
                           ASSERT_TRUE(WaitFor([&] { return confirmed.KeyCode() == 0x09; }));
                           TypeKey(confirmed, Qt::Key_Return, KEY_ENTER, "Return");
                       }),
              kIdOk);
    EXPECT_EQ(changed, makeKey(0x09, true));
}

}  // namespace
}  // namespace vantor
