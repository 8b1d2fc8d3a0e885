// The notice, firmware reset and progress dialogs on the offscreen
// platform: their results, their texts and the bar that closes by itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "dialogs/attention_dlg.h"
#include "dialogs/dialog_test_support.h"
#include "dialogs/firmware_reset_dlg.h"
#include "dialogs/progress_bar_dlg.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"
#include "ui/control_base.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

using test::ClickControl;
using test::Key;
using test::RunModal;
constexpr LParam kClicked = ev::kClicked;

// Sets only the entries these dialogs read: 4 and 5 for the button captions and 140 for the reset
// question. Answers queued by an earlier test are dropped.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.appFolder = QStringLiteral(VANTOR_APP_FOLDER "/");
        language.set(4, u"OK");
        language.set(5, u"Cancel");
        language.set(140, u"Restore the factory settings?");
        ModalAnswers::clear();
    }

    UiState ui;
    LanguageTable language;
};

TEST_F(DialogsTest, NoticeConfirmsOnItsButtonAndCancelsOnTheCross) {
    CAttentionDlg confirm(ui, language, QStringLiteral("Notice"), QStringLiteral("Name too long"),
                          nullptr);
    // 2010 is the confirm button and 2004 the cross; a click on either ends the modal run with its
    // result.
    EXPECT_EQ(RunModal(confirm, [&] { ClickControl(confirm, 2010); }), kIdOk);

    CAttentionDlg cross(ui, language, QStringLiteral("Notice"), QStringLiteral("Name too long"),
                        nullptr);
    EXPECT_EQ(RunModal(cross, [&] { ClickControl(cross, 2004); }), kIdCancel);

    CAttentionDlg press(ui, language, QStringLiteral("Notice"), QStringLiteral("Name too long"),
                        nullptr);
    EXPECT_EQ(RunModal(press,
                       [&] {
                           // Pressing confirm and letting go outside it is no click.
                           const QPoint on = press.GetControl(2010)->GetRect().toQRect().center();
                           // The pointer moves onto the button before the press, as a real pointer
                           // would.
                           test::Move(&press, on);
                           test::Press(&press, on);
                           // The pointer leaves the button with the left button still held and is
                           // released outside it, so no click happens and the dialog stays open
                           // until the cross ends it with cancel.
                           test::Move(&press, QPoint(5, 60), Qt::LeftButton);
                           test::Release(&press, QPoint(5, 60));
                           EXPECT_TRUE(press.IsModalRunning());
                           ClickControl(press, 2004);
                       }),
              kIdCancel);
}

TEST_F(DialogsTest, NoticeShowsItsTextsAndTheConfirmCaptionFromTheLanguageTable) {
    CAttentionDlg dlg(ui, language, QStringLiteral("Notice"), QStringLiteral("The name is empty"),
                      nullptr);
    RunModal(dlg, [&] {
        auto* title = dynamic_cast<CStaticText*>(dlg.GetControl(2012));
        auto* message = dynamic_cast<CStaticText*>(dlg.GetControl(2013));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(title->Caption(), QStringLiteral("Notice"));
        EXPECT_EQ(message->Caption(), QStringLiteral("The name is empty"));
        // The message is painted in grey inside its line, on the frame.
        const QImage shot = dlg.RenderWindow();
        int grey = 0;
        // Rows 40 to 59 across the whole 319-pixel width hold the message line. A pixel counts as
        // grey when its red is above 140 and within 12 of its blue, which matches light neutral
        // text.
        for (int y = 40; y < 60; ++y)
            for (int x = 0; x < 319; ++x) {
                const QRgb c = shot.pixel(x, y);
                grey += (qRed(c) > 140 && qAbs(qRed(c) - qBlue(c)) < 12) ? 1 : 0;
            }
        EXPECT_GT(grey, 40) << "no message text drawn";
        ASSERT_NE(dlg.GetControl(2010), nullptr);
        EXPECT_EQ(dlg.GetControl(2010)->GetText(), QStringLiteral("OK"));
        // 319x102 is the size of a notice whose message fits.
        EXPECT_EQ(dlg.size(), QSize(319, 102));
        // Sending the confirm click message ends the dialog without pointer events.
        dlg.SendMessage(2010, 2010, kClicked);
    });
}

TEST_F(DialogsTest, ANoticeTooLongForOneLineWrapsOntoASecondInsteadOfLosingItsEnd) {
    // Counts the grey text pixels of rows [top, bottom) of the rendered notice.
    const auto greyRows = [](const QImage& shot, int top, int bottom) {
        int grey = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb c = shot.pixel(x, y);
                grey += (qRed(c) > 140 && qAbs(qRed(c) - qBlue(c)) < 12) ? 1 : 0;
            }
        return grey;
    };
    const QString longText =
        QStringLiteral("The macro name is too long: at most 24 characters. Please shorten it.");
    CAttentionDlg wrapped(ui, language, QStringLiteral("Notice"), longText, nullptr);
    RunModal(wrapped, [&] {
        // The second line is drawn below the one-line band, above the button.
        EXPECT_GT(greyRows(wrapped.RenderWindow(), 58, 69), 40) << "the end of the message is lost";
        EXPECT_LE(wrapped.GetControl(2013)->GetRect().bottom,
                  wrapped.GetControl(2010)->GetRect().top);
        ClickControl(wrapped, 2010);
    });
    CAttentionDlg oneLine(ui, language, QStringLiteral("Notice"), QStringLiteral("Full"), nullptr);
    RunModal(oneLine, [&] {
        // A short message keeps the one-line band from 40 to 60.
        EXPECT_EQ(oneLine.GetControl(2013)->GetRect().top, 40);
        EXPECT_EQ(oneLine.GetControl(2013)->GetRect().bottom, 60);
        ClickControl(oneLine, 2010);
    });
}

// A message longer than the notice's line (a file's path and what became
// of it) grows the notice downwards instead of being cut: every line is
// painted above the confirm button, which moves down with the frame's foot.
TEST_F(DialogsTest, ALongNoticeGrowsToShowItsWholeMessage) {
    // Both copies of the path make the message far longer than two rows.
    const QString path = QStringLiteral("/home/someone/.config/vantor/default3.psf");
    const QString message = path + QStringLiteral(" was damaged; it was kept as ") + path +
                            QStringLiteral(".bad; the defaults replace it");
    CAttentionDlg dlg(ui, language, QStringLiteral("Notice"), message, nullptr);
    RunModal(dlg, [&] {
        EXPECT_EQ(dlg.width(), 319);
        ASSERT_GT(dlg.height(), 102) << "more rows than the two a notice has";
        const QRect ok = dlg.GetControl(2010)->GetRect().toQRect();
        // In the 102-high notice the button's bottom edge is at 90, so QRect::bottom() gives 89
        // and 102 - 89 = 13. A grown notice must keep that same distance to its foot.
        EXPECT_EQ(dlg.height() - ok.bottom(), 102 - 90 + 1)
            << "the button keeps its place at the foot";
        const QRect text = dlg.GetControl(2013)->GetRect().toQRect();
        EXPECT_LT(text.bottom(), ok.top());
        // Grey text on every band of the message, down to its last line.
        const QImage shot = dlg.RenderWindow();
        int linesWithText = 0;
        // Every fourth row of the field is sampled, and at least half of the samples must hold
        // grey: a 60-row field gives 15 samples and needs at least 7.
        for (int y = text.top(); y <= text.bottom(); y += 4) {
            bool grey = false;
            for (int x = 0; x < 319 && !grey; ++x) {
                const QRgb c = shot.pixel(x, y);
                grey = qRed(c) > 140 && qAbs(qRed(c) - qBlue(c)) < 12;
            }
            linesWithText += grey ? 1 : 0;
        }
        EXPECT_GE(linesWithText, (text.height() / 4) / 2) << "the message fills its grown field";
        dlg.SendMessage(2010, 2010, kClicked);
    });
}

// At scale 2 the font and the wrap width both double, so a grown notice is
// the same notice twice as large, not one whose growth was scaled twice.
TEST_F(DialogsTest, AGrownNoticeAtScaleTwoIsTheScaleOneNoticeDoubled) {
    const QString message = QStringLiteral(
        "Delete the macro \"Bunny hop\"? These buttons lose their macro: \"Profile 1\" button "
        "3, \"Long range\" button 5.");
    CAttentionDlg one(ui, language, QStringLiteral("Notice"), message, nullptr);
    // A copy of the same state with the scale and the font height doubled.
    UiState twice = ui;
    twice.scale = 2;
    twice.font.height = ui.font.height * 2;
    CAttentionDlg two(twice, language, QStringLiteral("Notice"), message, nullptr);
    // Create is enough to measure the size, so no modal run is needed.
    one.Create();
    two.Create();
    ASSERT_GT(one.height(), 102) << "a message that grows the notice";
    // Up to 8 pixels off are allowed, for rounding in line heights at each scale.
    EXPECT_NEAR(two.height(), 2 * one.height(), 2 * 4) << one.height() << " at scale 1";
}

TEST_F(DialogsTest, NoticeTakesTheAnswerATestQueuedAndRecordsWhatItSaid) {
    // With an answer queued, Show returns it without a modal run. A pending count of 0 afterwards
    // shows the answer was used.
    CAttentionDlg::SetNextAnswer(kIdOk);
    EXPECT_EQ(CAttentionDlg::Show(ui, language, QStringLiteral("Notice"), QStringLiteral("Full"),
                                  nullptr),
              kIdOk);
    EXPECT_EQ(CAttentionDlg::LastTitle(), QStringLiteral("Notice"));
    EXPECT_EQ(CAttentionDlg::LastMessage(), QStringLiteral("Full"));
    EXPECT_EQ(ModalAnswers::pending(QStringLiteral("CAttentionDlg")), 0);
}

TEST_F(DialogsTest, FirmwareResetConfirmsOnlyOnConfirmOrEnter) {
    // Each case names an action on a fresh reset dialog and the result it must give.
    struct Case {
        const char* what;
        std::function<void(CFirmwareResetDlg&)> act;
        int result;
    };
    const Case cases[] = {
        {"confirm", [](CFirmwareResetDlg& d) { ClickControl(d, 2010); }, kIdOk},
        {"cancel", [](CFirmwareResetDlg& d) { ClickControl(d, 2011); }, kIdCancel},
        {"close", [](CFirmwareResetDlg& d) { ClickControl(d, 2004); }, kIdCancel},
        {"enter", [](CFirmwareResetDlg& d) { Key(d, Qt::Key_Return); }, kIdOk},
        {"escape", [](CFirmwareResetDlg& d) { Key(d, Qt::Key_Escape); }, kIdCancel},
        {"enter on the focused cancel button",
         [](CFirmwareResetDlg& d) {
             // With focus and its mark on cancel, Enter presses the focused button, so the result
             // is cancel and not confirm.
             d.SetFocusedControl(d.GetControl(2011));
             d.ShowFocusMark(true);
             Key(d, Qt::Key_Return);
         },
         kIdCancel},
    };
    for (const Case& c : cases) {
        // Every run ends its dialog, so each case builds its own.
        CFirmwareResetDlg dlg(ui, language, nullptr);
        EXPECT_EQ(RunModal(dlg, [&] { c.act(dlg); }), c.result) << c.what;
    }
}

TEST_F(DialogsTest, FirmwareResetTextsComeFromTheLanguageTable) {
    CFirmwareResetDlg dlg(ui, language, nullptr);
    RunModal(dlg, [&] {
        auto* text = dynamic_cast<CStaticText*>(dlg.GetControl(3001));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Caption(), QStringLiteral("Restore the factory settings?"));
        EXPECT_EQ(dlg.GetControl(2010)->GetText(), QStringLiteral("OK"));
        EXPECT_EQ(dlg.GetControl(2011)->GetText(), QStringLiteral("Cancel"));
        // 2011 is cancel; sending its click message closes the dialog once the checks are done.
        dlg.SendMessage(2011, 2011, kClicked);
    });
}

TEST_F(DialogsTest, ProgressBarFillsAndClosesByItself) {
    CProgressBarDlg dlg(ui, language, QStringLiteral("Applying settings..."), QString(), nullptr);
    // No action is given: the bar has to fill and close by itself with OK, before the guard would
    // end it with 77.
    EXPECT_EQ(RunModal(dlg, nullptr), kIdOk);
    EXPECT_EQ(dlg.progress(), 100);
}

TEST_F(DialogsTest, ASecondProgressBarWhileOneAnimatesStillCloses) {
    CProgressBarDlg first(ui, language, QStringLiteral("first"), QString(), nullptr);
    CProgressBarDlg second(ui, language, QStringLiteral("second"), QString(), nullptr);
    int secondResult = 0;
    // The second run is nested inside the first one's modal loop. Both must still end with OK, and
    // the first must reach 100.
    const int firstResult = RunModal(first, [&] { secondResult = RunModal(second, nullptr); });
    EXPECT_EQ(secondResult, kIdOk);
    EXPECT_EQ(firstResult, kIdOk);
    EXPECT_EQ(first.progress(), 100);
}

}  // namespace
}  // namespace vantor
