// The rapid-fire dialog with real key events in its boxes: values above 255
// set back with a notice by the 100 ms timer, the too-small interval, the
// non-digit notice, and the record its owner receives with message 1063.
#include "dialogs/fire_key_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "dialogs/dialog_test_support.h"
#include "platform/edit_box.h"

namespace vantor {
namespace {

using test::Key;
using test::RunModal;

// Each test runs the dialog modally with `owner` as its owner, so `Sent()` shows what `Confirm`
// delivered with message 1063 and null means nothing was sent.
class FireKeyDialog : public test::DialogFixture {
protected:
    // Empties the box with Backspace and types `text`, key by key.
    static void TypeInto(CEditBox* box, const QString& text) {
        QLineEdit* edit = box->widget();
        edit->setFocus();
        // Backspace deletes left of the cursor, so the cursor must be at the end first; at
        // position 0 the loop below would never empty the box.
        edit->end(false);
        while (!edit->text().isEmpty())
            Key(*edit, Qt::Key_Backspace);
        for (const QChar c : text)
            Key(*edit, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }
    static bool WaitForText(CEditBox* box, const QString& text) {
        // Corrections happen only on a 100 ms timer tick, so the test polls for up to three
        // seconds instead of checking at once.
        return QTest::qWaitFor([&] { return box->GetText() == text; }, 3000);
    }
    const NamedKeyCode* Sent() const { return owner.LastRecord(CFireKeyDlg::kResultMessage); }

    test::OwnerWindow owner;
};

TEST_F(FireKeyDialog, ValuesAbove255AreSetBackWithTheirNotice) {
    CFireKeyDlg dlg(ui, language, &owner);
    RunModal(dlg, [&] {
        EXPECT_EQ(dlg.IntervalBox()->GetText(), QStringLiteral("50"));
        EXPECT_EQ(dlg.CountBox()->GetText(), QStringLiteral("0"));
        EXPECT_TRUE(dlg.HasTimer(CFireKeyDlg::kCorrectionTimer));

        // Typing "3", "0", "0" passes through 3 and 30, which are left alone; 300 is above 255, so
        // the next tick writes "255" and shows interval notice 174.
        TypeInto(dlg.IntervalBox(), QStringLiteral("300"));
        ASSERT_TRUE(WaitForText(dlg.IntervalBox(), QStringLiteral("255")));
        EXPECT_EQ(NoticesShown(), 1);
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(174));
        EXPECT_EQ(CAttentionDlg::LastTitle(), Entry(150));

        TypeInto(dlg.CountBox(), QStringLiteral("256"));
        ASSERT_TRUE(WaitForText(dlg.CountBox(), QStringLiteral("255")));
        EXPECT_EQ(NoticesShown(), 2);
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(176));

        // 255 itself stands, and a long run of digits is no overflow.
        TypeInto(dlg.CountBox(), QStringLiteral("99999999999999"));
        // `BoxValue` holds the 14 digits at 9999, which is still above 255, so the box is set
        // back. After that 255 is not above the limit, so three more periods bring no fourth
        // notice.
        ASSERT_TRUE(WaitForText(dlg.CountBox(), QStringLiteral("255")));
        EXPECT_EQ(NoticesShown(), 3);
        QTest::qWait(3 * CFireKeyDlg::kCorrectionPeriodMs);
        EXPECT_EQ(NoticesShown(), 3);
        test::ClickControl(dlg, CDlgBase::kCancelId);
    });
    EXPECT_TRUE(owner.received.empty()) << "cancel sends nothing";
    // Ended, not yet destroyed: its timer tells nobody about a value.
    dlg.CountBox()->SetText(QStringLiteral("999"));
    // The cancelled dialog is hidden, and `OnTimer` skips correction when it is not visible, so
    // 999 stays and no notice opens.
    QTest::qWait(3 * CFireKeyDlg::kCorrectionPeriodMs);
    EXPECT_EQ(NoticesShown(), 3);
}

TEST_F(FireKeyDialog, AnIntervalOfFourIsRefusedFiveIsSentToTheOwner) {
    CFireKeyDlg dlg(ui, language, &owner);
    const int result = RunModal(dlg, [&] {
        // 4 is not above 255, so `CorrectTooLarge` passes it; `checkRapidFire` then refuses it,
        // and `Confirm` shows notice 174 and returns without ending the dialog.
        TypeInto(dlg.IntervalBox(), QStringLiteral("4"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
        EXPECT_TRUE(dlg.IsModalRunning());
        EXPECT_EQ(NoticesShown(), 1);
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(174));
        EXPECT_EQ(Sent(), nullptr);

        TypeInto(dlg.IntervalBox(), QStringLiteral("5"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    EXPECT_EQ(result, kIdOk);
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(*Sent(), dlg.Record()) << "the record the dialog holds";
    EXPECT_EQ(dlg.Record().code, (KeyCode{0x30, 5, 0})) << "a count of 0 is accepted";
    // The expected name is language entry 26 with one trailing '+' dropped.
    std::u16string name = language[26];
    if (!name.empty() && name.back() == u'+')
        name.pop_back();
    EXPECT_EQ(dlg.Record().name, name);
    EXPECT_EQ(NoticesShown(), 1);
}

TEST_F(FireKeyDialog, ANonDigitIsToldAboutAndIsNeverSentAsZero) {
    CFireKeyDlg dlg(ui, language, &owner);
    RunModal(dlg, [&] {
        // The 'x' posts the wrong-character message, so notice 175 opens only after the key has
        // been typed; the text still becomes "3x".
        TypeInto(dlg.CountBox(), QStringLiteral("3x"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return NoticesShown() == 1; }, 3000));
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(175));
        EXPECT_EQ(dlg.CountBox()->GetText(), QStringLiteral("3x")) << "the notice blocks nothing";
        // `BoxValue("3x")` has no number, so `Confirm` shows the digits notice a second time and
        // sends nothing.
        test::ClickControl(dlg, CDlgBase::kConfirmId);
        EXPECT_TRUE(dlg.IsModalRunning());
        EXPECT_EQ(NoticesShown(), 2);
        EXPECT_EQ(Sent(), nullptr);
        test::ClickControl(dlg, CDlgBase::kCloseId);
    });
}

TEST_F(FireKeyDialog, A300ConfirmedBeforeTheTimerSawItIsSetBackNotCutToAByte) {
    CFireKeyDlg dlg(ui, language, &owner);
    RunModal(dlg, [&] {
        // `SetText` produces no key events, and the click comes before any tick, so `Confirm`'s
        // own `CorrectTooLarge` call sets 255. The second click then sends type 0x30, 255, 0.
        dlg.IntervalBox()->SetText(QStringLiteral("300"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
        EXPECT_TRUE(dlg.IsModalRunning());
        EXPECT_EQ(dlg.IntervalBox()->GetText(), QStringLiteral("255"));
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(174));
        EXPECT_EQ(Sent(), nullptr);
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    ASSERT_NE(Sent(), nullptr);
    EXPECT_EQ(Sent()->code, (KeyCode{0x30, 255, 0}));
}

TEST_F(FireKeyDialog, EnterConfirmsEscapeCancelsAndWithoutOwnerTheRecordStaysWithTheCaller) {
    CFireKeyDlg dlg(ui, language, nullptr);
    const int result = RunModal(dlg, [&] {
        TypeInto(dlg.CountBox(), QStringLiteral("7"));
        // Return reaches the toolkit through `PreTranslateKey`. With a null owner nothing is sent,
        // and the record is the default interval 50 with a count of 7.
        Key(*dlg.CountBox()->widget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dlg.Record().code, (KeyCode{0x30, 50, 7}));
    EXPECT_EQ(NoticesShown(), 0);

    CFireKeyDlg escape(ui, language, nullptr);
    EXPECT_EQ(RunModal(escape,
                       [&] {
                           TypeInto(escape.CountBox(), QStringLiteral("9"));
                           Key(*escape.CountBox()->widget(), Qt::Key_Escape);
                       }),
              kIdCancel);
}

TEST(FireKeyBoxValue, DigitsEmptyAndOther) {
    // An empty box is 0, leading zeros are dropped, long input is held at 9999, and a '-' or a
    // space makes the value no number.
    EXPECT_EQ(CFireKeyDlg::BoxValue(QString()), 0);
    EXPECT_EQ(CFireKeyDlg::BoxValue(QStringLiteral("042")), 42);
    EXPECT_EQ(CFireKeyDlg::BoxValue(QStringLiteral("123456789012")), 9999);
    EXPECT_EQ(CFireKeyDlg::BoxValue(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(CFireKeyDlg::BoxValue(QStringLiteral(" 5")), std::nullopt);
}

}  // namespace
}  // namespace vantor
