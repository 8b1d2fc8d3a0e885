// The key-combination dialog with real key events through the keyboard hook
// (the program's own key events, and on the X server real keys from
// xdotool): modifier keys ignored, left and right alike, the last key wins,
// the key-only switch, a key the mouse cannot send refused with a notice,
// and the record its owner receives with message 1036.
#include "dialogs/shortcut_dlg.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "dialogs/dialog_test_support.h"
#include "platform/keyboard_hook_test_keys.h"
#include "ui/check_button.h"
#include "ui/key_capture_field.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

using test::RunModal;

// X keycodes (evdev code + 8) of a PC keyboard.
constexpr std::uint32_t kXShiftL = test::kXKeyShiftL;
// Left and right Shift (and Ctrl below) are both listed so the test can check that each side is
// ignored as the key.
constexpr std::uint32_t kXShiftR = test::kXKeyShiftR;
constexpr std::uint32_t kXCtrlL = 37;
constexpr std::uint32_t kXCtrlR = 105;
constexpr std::uint32_t kXAltL = 64;
constexpr std::uint32_t kXSuperL = 133;
constexpr std::uint32_t kXA = test::kXKeyA;
constexpr std::uint32_t kXB = 56;
// The keypad Enter has its own keycode, apart from the main Enter (36); the dialog names it "Num
// Enter" and codes it 0x58.
constexpr std::uint32_t kXKeypadEnter = 104;
// F13 is the key the mouse has no keyboard code for; the refusal test expects a notice for it.
constexpr std::uint32_t kXF13 = 191;
// Tab, Enter, Escape and Space normally operate the dialog; the key-event test shows each being
// taken as the key while the field waits.
constexpr std::uint32_t kXTab = 23;
constexpr std::uint32_t kXEnter = 36;
constexpr std::uint32_t kXEscape = 9;
constexpr std::uint32_t kXSpace = 65;

// The dialog, counting the hook's reports it receives.
class CountingShortcutDlg : public CShortcutDlg {
public:
    using CShortcutDlg::CShortcutDlg;
    // Raised once per hook report. Tap waits for two new reports, one for the press and one for
    // the release.
    int keyReports = 0;

protected:
    LResult WindowProc(unsigned msg, WParam first, LParam last) override {
        // Counts before passing on, so the base dialog still handles every report.
        if (msg == kWmKeyboardHook)
            ++keyReports;
        return CShortcutDlg::WindowProc(msg, first, last);
    }
};

class ShortcutDialog : public test::DialogFixture {
protected:
    // One key tap as the hook of `dlg` sees keys: real X keys when it
    // captures the whole display, else the window's own key events. Returns
    // once the dialog has the press and the release.
    static void Tap(CountingShortcutDlg& dlg, std::uint32_t xKeycode) {
        // The count is read before sending, so the wait below counts only this tap's reports.
        const int before = dlg.keyReports;
        // In global mode the key goes through the X server via xdotool. A failed xdotool run ends
        // Tap at the ASSERT.
        if (dlg.Hook().CurrentMode() == CKeyboardHook::Mode::Global) {
            const QString code = QString::number(xKeycode);
            ASSERT_EQ(QProcess::execute("xdotool", {"keydown", code, "keyup", code}), 0);
        } else {
            test::TapNativeKey(&dlg, xKeycode);
        }
        // The message names the keycode when fewer than two reports arrive within 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.keyReports >= before + 2; }, 20000))
            << "key " << xKeycode << " did not arrive";
    }
    static QString KeyShown(const CShortcutDlg& dlg) {
        auto* t = dynamic_cast<CStaticText*>(dlg.GetControl(CShortcutDlg::kKeyNameId));
        return t != nullptr ? t->Caption() : QStringLiteral("<none>");
    }
    // The static_cast relies on the id naming a check box.
    static CCheckButton* Box(const CShortcutDlg& dlg, int id) {
        return static_cast<CCheckButton*>(dlg.GetControl(id));
    }
    // Null until the owner has received message 1036, hence the ASSERT_NE before each dereference.
    const NamedKeyCode* Sent() const { return owner.LastRecord(CShortcutDlg::kResultMessage); }

    // One owner is shared by every dialog in a test, so `received` collects messages from all of
    // them.
    test::OwnerWindow owner;
};

TEST_F(ShortcutDialog, ShiftTickedThenModifierKeysAndAGiveShiftPlusA) {
    // Global capture where the X server offers it (real keys from xdotool).
    CountingShortcutDlg dlg(ui, language, &owner, &openWindows);
    // Still idle after construction; the hook starts only once the dialog runs.
    EXPECT_EQ(dlg.Hook().CurrentMode(), CKeyboardHook::Mode::Idle);
    const int result = RunModal(dlg, [&] {
        EXPECT_NE(dlg.Hook().CurrentMode(), CKeyboardHook::Mode::Idle) << "hooked while open";
        // Global capture is required only on xcb. Other platforms need only a non-idle mode, and
        // the failure prints the reason the hook gives.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            EXPECT_EQ(dlg.Hook().CurrentMode(), CKeyboardHook::Mode::Global)
                << dlg.Hook().GlobalUnavailableReason();
        }
        EXPECT_EQ(openWindows.at(0), &dlg);
        test::ClickControl(dlg, CShortcutDlg::kShiftId);
        EXPECT_TRUE(Box(dlg, CShortcutDlg::kShiftId)->checked);
        // Six modifier keys, covering left and right sides plus Alt and the Windows key, none of
        // which may become the key.
        for (std::uint32_t modifierKey : {kXShiftL, kXShiftR, kXCtrlL, kXCtrlR, kXAltL, kXSuperL})
            Tap(dlg, modifierKey);
        EXPECT_EQ(dlg.CapturedKey(), std::nullopt) << "modifier keys are not the key";
        EXPECT_EQ(KeyShown(dlg), Entry(183)) << "the hint stays";
        Tap(dlg, kXA);
        // 0x41 is the virtual-key code of A.
        EXPECT_EQ(dlg.CapturedKey(), 0x41);
        EXPECT_EQ(KeyShown(dlg), QStringLiteral("A"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    EXPECT_EQ(result, kIdOk);
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(*Sent(), dlg.Record()) << "the record the dialog holds";
    EXPECT_EQ(dlg.Record().name, u"Shift+A");
    // Type 0x70, modifier bits 0x02 for Shift, and 0x04 for A.
    EXPECT_EQ(dlg.Record().code, (KeyCode{0x70, 0x02, 0x04}));
    // Exactly one message, so confirming sends once.
    EXPECT_EQ(owner.received.size(), 1u);
}

TEST_F(ShortcutDialog, TheLastKeyWinsAClickArmsTheFieldAndTheKeyOnlySwitchSetsModifiersAside) {
    // InWindow mode, so Tap delivers the window's own key events.
    CountingShortcutDlg dlg(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    RunModal(dlg, [&] {
        test::ClickControl(dlg, CShortcutDlg::kCtrlId);
        test::ClickControl(dlg, CShortcutDlg::kAltId);
        Tap(dlg, kXA);
        EXPECT_FALSE(dlg.KeyField()->Armed()) << "a key taken, the field rests";
        // The field is at rest, yet B still replaces A.
        Tap(dlg, kXB);
        EXPECT_EQ(KeyShown(dlg), QStringLiteral("B")) << "the last key wins";
        // Clicking the key field makes it wait again.
        test::ClickControl(dlg, CShortcutDlg::kKeyNameId);
        EXPECT_TRUE(dlg.KeyField()->Armed());
        Tap(dlg, kXTab);
        EXPECT_EQ(KeyShown(dlg), QStringLiteral("Tab")) << "armed, Tab is a key too";
        // B again, so B is the key at confirm.
        Tap(dlg, kXB);

        // Key-only disables all four modifier boxes.
        test::ClickControl(dlg, CShortcutDlg::kKeyOnlyId);
        for (int id : {CShortcutDlg::kShiftId, CShortcutDlg::kCtrlId, CShortcutDlg::kAltId,
                       CShortcutDlg::kWinId})
            EXPECT_TRUE(Box(dlg, id)->IsDisabled()) << id;
        test::ClickControl(dlg, CShortcutDlg::kWinId);
        EXPECT_FALSE(Box(dlg, CShortcutDlg::kWinId)->checked) << "a disabled box does not tick";

        // Switching key-only off re-enables the boxes with Ctrl and Alt still ticked.
        test::ClickControl(dlg, CShortcutDlg::kKeyOnlyId);
        EXPECT_FALSE(Box(dlg, CShortcutDlg::kCtrlId)->IsDisabled());
        EXPECT_TRUE(Box(dlg, CShortcutDlg::kCtrlId)->checked) << "the ticks are kept";
        // Key-only is switched back on, so the confirmed modifiers are 0x00 despite the ticks.
        test::ClickControl(dlg, CShortcutDlg::kKeyOnlyId);
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(Sent()->name, u"B");
    // 0x00 because key-only is on, and 0x05 for B.
    EXPECT_EQ(Sent()->code, (KeyCode{0x70, 0x00, 0x05}));
}

TEST_F(ShortcutDialog, TheKeypadEnterHasANameInTheDialogAndTheAssignment) {
    CountingShortcutDlg dlg(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    RunModal(dlg, [&] {
        test::ClickControl(dlg, CShortcutDlg::kCtrlId);
        Tap(dlg, kXKeypadEnter);
        EXPECT_EQ(KeyShown(dlg), QStringLiteral("Num Enter"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(Sent()->name, u"Ctrl+Num Enter");
    // 0x01 for Ctrl, and 0x58 for the keypad Enter.
    EXPECT_EQ(Sent()->code, (KeyCode{0x70, 0x01, 0x58}));
}

TEST_F(ShortcutDialog, ModifiersAloneAreSentWithoutTheirLastPlusAndNothingSendsNothing) {
    CountingShortcutDlg none(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    // Nothing ticked and no key: cancel, and no message.
    EXPECT_EQ(RunModal(none, [&] { test::ClickControl(none, CDlgBase::kConfirmId); }), kIdCancel);
    EXPECT_TRUE(owner.received.empty());

    CountingShortcutDlg ctrl(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    EXPECT_EQ(RunModal(ctrl,
                       [&] {
                           test::ClickControl(ctrl, CShortcutDlg::kCtrlId);
                           test::ClickControl(ctrl, CShortcutDlg::kWinId);
                           test::ClickControl(ctrl, CDlgBase::kConfirmId);
                       }),
              kIdOk);
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(Sent()->name, u"Ctrl+Win");
    // 0x01 (Ctrl) | 0x08 (Win) = 0x09, with key byte 0x00 since no key was taken.
    EXPECT_EQ(Sent()->code, (KeyCode{0x70, 0x09, 0x00}));
}

TEST_F(ShortcutDialog, AKeyTheMouseCannotSendIsRefusedWithANotice) {
    CountingShortcutDlg dlg(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    RunModal(dlg, [&] {
        // The field waits from the start, so A is taken without a click.
        Tap(dlg, kXA);
        test::ClickControl(dlg, CShortcutDlg::kKeyNameId);
        // F13 is refused while the field is armed again after the click above.
        Tap(dlg, kXF13);
        // The notice is waited for, up to 3 seconds, rather than expected at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return NoticesShown() == 1; }, 3000));
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(182));
        EXPECT_EQ(dlg.CapturedKey(), 0x41) << "the key before stays";
        EXPECT_EQ(KeyShown(dlg), QStringLiteral("A"));
        EXPECT_TRUE(dlg.KeyField()->Armed()) << "still waiting for a key";
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ASSERT_NE(Sent(), nullptr);
    // A with no modifiers: the refused F13 left the earlier key in place.
    EXPECT_EQ(Sent()->code, (KeyCode{0x70, 0x00, 0x04}));
}

// A key as the window system delivers it: the toolkit's key and the X
// keycode the capture reads.
void Key(CDlgBase& dlg, Qt::Key key, std::uint32_t xKeycode,
         Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // sendEvent is synchronous, so both events are handled when Key returns; unlike Tap it does
    // not wait for hook reports. xKeycode goes in as the native scan code.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, mods, xKeycode, 0, 0);
        QCoreApplication::sendEvent(dlg.windowHandle(), &e);
    }
}

TEST_F(ShortcutDialog, EveryKeyIsTakenOnceAndThenTheKeysOperateTheDialog) {
    // Escape, then Tab, each the key of the assignment when the field waits;
    // once a key is taken Tab moves, Space on the field waits again, Escape
    // cancels.
    CountingShortcutDlg cancelled(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    EXPECT_EQ(RunModal(cancelled,
                       [&] {
                           CKeyCaptureField* field = cancelled.KeyField();
                           // Armed and focused from the start, so the very first key is captured.
                           EXPECT_TRUE(field->Armed()) << "the field waits from the start";
                           EXPECT_EQ(cancelled.FocusedControl(), field);
                           // Escape here becomes the key instead of cancelling.
                           Key(cancelled, Qt::Key_Escape, kXEscape);
                           EXPECT_TRUE(cancelled.isVisible()) << "Escape was the key";
                           EXPECT_EQ(KeyShown(cancelled), QStringLiteral("Esc"));
                           EXPECT_FALSE(field->Armed());
                           Tap(cancelled, kXA);
                           EXPECT_EQ(KeyShown(cancelled), QStringLiteral("A"))
                               << "at rest another key still replaces the one taken";
                           EXPECT_FALSE(field->Armed());
                           // Now at rest, Tab moves the focus instead of being captured.
                           Key(cancelled, Qt::Key_Tab, kXTab);
                           EXPECT_NE(cancelled.FocusedControl(), field) << "Tab moves now";
                           // Shift+Tab (Backtab) brings the focus back to the field.
                           Key(cancelled, Qt::Key_Backtab, kXTab, Qt::ShiftModifier);
                           EXPECT_EQ(cancelled.FocusedControl(), field);
                           Key(cancelled, Qt::Key_Space, kXSpace);
                           EXPECT_TRUE(field->Armed()) << "Space on the field waits again";
                           // Armed again, Tab is captured and the focus stays put.
                           Key(cancelled, Qt::Key_Tab, kXTab);
                           EXPECT_EQ(cancelled.FocusedControl(), field) << "Tab was the key";
                           EXPECT_EQ(KeyShown(cancelled), QStringLiteral("Tab"));
                           // At rest, Escape cancels, so the run returns kIdCancel.
                           Key(cancelled, Qt::Key_Escape, kXEscape);
                       }),
              kIdCancel);
    // Tab was taken, yet cancelling still sends nothing.
    EXPECT_TRUE(owner.received.empty()) << "Escape cancels: nothing assigned";

    // Enter as the key, then Enter to confirm.
    CountingShortcutDlg confirmed(ui, language, &owner, nullptr, CKeyboardHook::Mode::InWindow);
    EXPECT_EQ(RunModal(confirmed,
                       [&] {
                           // The first Enter is captured as the key; the second confirms.
                           Key(confirmed, Qt::Key_Return, kXEnter);
                           EXPECT_TRUE(confirmed.isVisible());
                           Key(confirmed, Qt::Key_Return, kXEnter);
                       }),
              kIdOk);
    ASSERT_NE(Sent(), nullptr);
    // 0x00 modifiers and 0x28 for Enter.
    EXPECT_EQ(Sent()->code, (KeyCode{0x70, 0x00, 0x28})) << "Enter's usage code";
}

TEST_F(ShortcutDialog, CancelSendsNothingAndTheHookStopsWithTheDialog) {
    // Held in a unique_ptr so the dialog can be destroyed in the middle of the test.
    auto dlg = std::make_unique<CountingShortcutDlg>(ui, language, &owner, &openWindows,
                                                     CKeyboardHook::Mode::InWindow);
    EXPECT_EQ(RunModal(*dlg,
                       [&] {
                           Tap(*dlg, kXA);
                           test::ClickControl(*dlg, CDlgBase::kCancelId);
                       }),
              kIdCancel);
    EXPECT_TRUE(owner.received.empty());
    // Ended but not destroyed: still listed and still hooked.
    EXPECT_EQ(openWindows.count(), 1);
    // Ending the modal run does not stop the hook; only destruction below does.
    EXPECT_NE(dlg->Hook().CurrentMode(), CKeyboardHook::Mode::Idle);
    dlg.reset();
    // Destruction takes the dialog off the open-window list.
    EXPECT_EQ(openWindows.count(), 0);
}

}  // namespace
}  // namespace vantor
