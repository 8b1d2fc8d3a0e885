// The profiles page on the virtual mouse: the list from button 3502, chosen
// and right-clicked with real pointer events, and what reaches the mouse and
// the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <utility>

#include "device/protocol_constants.h"
#include "dialogs/attention_dlg.h"
#include "dialogs/profile_name_dlgs.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/testing/modal_dialogs.h"
#include "mainwnd/testing/window_harness.h"
#include "mainwnd/text_entries.h"
#include "model/profile_file.h"
#include "model/text_settings.h"
#include "platform/edit_box.h"
#include "platform/file_dialog.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"
#include "ui/popup_menus.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::WindowHarness;

// Built from the VANTOR_APP_FOLDER build definition with a slash appended; each window harness the
// fixture makes starts from this folder.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

// Each test builds its own window through Start and drives the popups with real pointer events on
// their item rectangles, so hit-testing and scaling are exercised along with the page logic.
class ProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Queued modal answers and a queued file name would otherwise carry over into the next
        // test, where an unused answer could close the wrong dialog.
        ModalAnswers::clear();
        FileDialog::clearNextFileName();
    }

    // The window up with the given show list, after the start-up write.
    void Start(int shown, const std::function<void(SettingsModel&)>& prepare = {}, int scale = 1) {
        test::HarnessOptions options;
        options.scale = scale;
        // Assigning a new harness destroys the previous one, so calling Start again, as the scale
        // loop below does, gives a fresh window rather than a second one.
        h = std::make_unique<WindowHarness>(kAppFolder, options);
        AppConfig& config = h->model().config;
        config.setProfileShowCount(shown);
        // The identity show list means a test without `prepare` sees profiles 0 to shown-1 in
        // order; `prepare` runs after this, so it can override both the count and the list.
        for (int k = 0; k < kProfileCount; ++k)
            config.setProfileShowList(k, k);
        if (prepare)
            prepare(h->model());
        // The two waits make the start-up write finish before the test begins, so frame counts a
        // test takes right after Start measure only its own actions.
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    CVantorDlg& window() { return h->window(); }

    CComboProfilePopup* OpenList() {
        h->Click(id::kProfileList);
        // Yields null when the click opened no list or something else sits in that popup slot; the
        // first test relies on a null-free result after a reopen.
        return dynamic_cast<CComboProfilePopup*>(window().Popup(popup_slot::kProfileList));
    }
    // A real click on entry n (1-7) of the open list.
    void ClickEntry(CComboProfilePopup* list, int entry, Qt::MouseButton button = Qt::LeftButton) {
        // Entries are numbered from 1 but stored from 0: entry 1 is item 0, so entry 3 clicks the
        // centre of item 2, which lies inside the row at any scale.
        const QPoint at =
            list->Items()[static_cast<std::size_t>(entry - 1)].rect.toQRect().center();
        test::Click(list, at, button);
    }
    // Right-clicks entry n of the list and picks item `item` of the slot menu.
    void ChooseFromSlotMenu(int entry, int item) {
        CComboProfilePopup* list = OpenList();
        ASSERT_NE(list, nullptr);
        ClickEntry(list, entry, Qt::RightButton);
        // A right click on a list entry is expected to put the slot menu in its own popup slot.
        auto* menu = dynamic_cast<CProfileRKeyPopup*>(window().Popup(popup_slot::kProfileSlotMenu));
        ASSERT_NE(menu, nullptr);
        menu->Surface().save(QStringLiteral(VANTOR_RENDER_DIR "/profile-slot-menu.png"));
        // The four items are used by index: 0 import, 1 export, 2 rename and 3 remove, as the
        // tests below pick them.
        ASSERT_EQ(menu->Items().size(), 4u);
        const QPoint at = menu->Items()[static_cast<std::size_t>(item)].rect.toQRect().center();
        // The pointer is moved onto the item before the press, as a real pointer would be.
        test::Move(menu, at);
        test::Click(menu, at);
        // Choosing closes the list at once, yet the action itself waits for timer 60, so results
        // may be checked only after WaitForSlotAction.
        EXPECT_EQ(window().Popup(popup_slot::kProfileList), nullptr);
        WaitForSlotAction();
    }
    static QString ReadText(const std::filesystem::path& file) {
        QFile f(QString::fromStdU16String(file.u16string()));
        // A file that cannot be opened reads as an empty string, so a `contains` check on it fails
        // rather than crashing.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();  // UTF-16 LE, as the program writes it
        // Two bytes make one UTF-16 unit; an odd trailing byte is dropped by the division.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    }
    // Once a name dialog of class T comes up, types `name` into its box and
    // clicks its confirm button.
    template <typename T>
    void AnswerNameDialog(const QString& name) {
        // The handler must be registered before the click that opens the dialog, because the
        // dialog is modal and the click does not return until it closes; the tests call this first
        // and click afterwards.
        test::WhenModal<T>(
            &window(),
            [name](T& dlg) {
                dlg.NameBox()->widget()->setText(name);
                const CControlBase* confirm = dlg.GetControl(CDlgBase::kConfirmId);
                test::Click(&dlg, confirm->GetRect().toQRect().center());
            },
            20);
    }
    ProfileSettings Saved(int profile) {
        // Pending saves are written first so the parsed file reflects the latest change; a parse
        // failure is recorded by the EXPECT and a default ProfileSettings is returned.
        h->DrainSaves();
        ProfileSettings saved;
        EXPECT_TRUE(parseProfileFile(h->model().config.slotPath(profile), saved));
        return saved;
    }
    void WaitForWrite() {
        // Same wait as at start-up: the apply timer going away marks the end of the write to the
        // mouse.
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    // Runs timer 60's deferred action.
    void WaitForSlotAction() {
        // Only the disappearance of timer 60 is awaited, not any particular result, so a test must
        // still check what the action did.
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(60); }));
    }
    QString Name(int profile) {
        // Reads the name from the in-memory store, not from the profile file; Saved covers the
        // file.
        return QString::fromStdU16String(
            textValue(h->model().store.profiles[static_cast<std::size_t>(profile)],
                      TextSetting::ProfileName));
    }

    std::unique_ptr<WindowHarness> h;
};

TEST_F(ProfilePageTest, TheListShowsTheShownNamesAndMarksTheCurrentProfile) {
    // After the swap the show list is 2, 1, 0, 3, 4 with three shown, so rows 2 to 4 name profiles
    // 2, 1 and 0.
    Start(3, [](SettingsModel& model) {
        model.config.setProfileShowList(0, 2);
        model.config.setProfileShowList(2, 0);
        setTextValue(model.store.profiles[2], TextSetting::ProfileName, u"Shooter");
    });
    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Seven items: the profile-0 entry, one entry for each of the five show-list positions, and
    // the last entry, which adds a profile.
    ASSERT_EQ(list->Items().size(), 7u);
    EXPECT_EQ(list->Items()[1].text, "Shooter");  // show-list position 0 is profile 2
    EXPECT_EQ(list->Items()[2].text, Name(1));
    EXPECT_EQ(list->Items()[3].text, Name(0));
    EXPECT_EQ(list->Items()[4].text, "");  // beyond the shown count
    EXPECT_EQ(list->Items()[5].text, "");
    // The marked index is the show-list position plus one: position 2 gives item 3.
    EXPECT_EQ(list->Marked(), 3);  // profile 0 at position 2
    // Its top-left corner is 201 units above the button's bottom.
    const Rect button = window().GetControl(id::kProfileList)->GetRect();
    EXPECT_EQ(list->pos(), window().mapToGlobal(QPoint(button.left, button.bottom - 201)));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VANTOR_RENDER_DIR)));
    EXPECT_TRUE(list->Surface().save(QStringLiteral(VANTOR_RENDER_DIR "/profile-list.png")));

    // A click that only closes another popup does not open the list anew.
    const QPoint centre = button.toQRect().center();
    // The list is still open here, so this click lands while a popup covers the button.
    test::Move(&window(), centre);
    h->Click(id::kProfileList);
    // The same list object is still in its slot: the click neither replaced it with a new list nor
    // left the slot empty.
    EXPECT_EQ(window().Popup(popup_slot::kProfileList), list);
    window().ClosePopup(popup_slot::kProfileList);
    h->Pump(20);
    // After closing and pumping, the pointer is moved by one pixel before the next click, which
    // then opens a list again.
    test::Move(&window(), centre + QPoint(1, 0));
    EXPECT_NE(OpenList(), nullptr);
}

TEST_F(ProfilePageTest, AtScaleTwoTheListAndMenuAreTwiceAsLarge) {
    Start(5, {}, 2);
    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    // At scale 2 each size doubles: width 231 becomes 462, a row of 25 becomes 50, and the menu's
    // left edge at 225 becomes 450.
    EXPECT_EQ(list->width(), 2 * 231);
    EXPECT_EQ(list->Items()[1].rect.bottom - list->Items()[1].rect.top, 2 * 25);
    const Rect button = window().GetControl(id::kProfileList)->GetRect();
    EXPECT_EQ(list->pos(), window().mapToGlobal(QPoint(button.left, button.bottom - 2 * 201)));
    list->Surface().save(QStringLiteral(VANTOR_RENDER_DIR "/profile-list-scale2.png"));
    // Entry 4 is show-list position 2, profile 2, since the list is the identity.
    ClickEntry(list, 4, Qt::RightButton);
    auto* menu = dynamic_cast<CProfileRKeyPopup*>(window().Popup(popup_slot::kProfileSlotMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos().x(), window().mapToGlobal(QPoint(button.left + 2 * 225, 0)).x());
    menu->Surface().save(QStringLiteral(VANTOR_RENDER_DIR "/profile-slot-menu-scale2.png"));
}

TEST_F(ProfilePageTest, SwitchingSendsTheKeysAndSettingsButNotThePower) {
    int otherSleep = 0;
    Start(2, [&](SettingsModel& model) {
        ProfileSettings& second = model.store.profiles[1];
        const int sleep = textInt(model.store.profiles[0], TextSetting::PowerDownTime);
        // The value is chosen to differ from profile 0's, whichever it is: 10 gives 5, and
        // anything else gives 10, so an unsent power setting would show up as a change on the
        // mouse.
        otherSleep = sleep == 10 ? 5 : 10;
        setTextValue(second, TextSetting::PowerDownTime,
                     QString::number(otherSleep).toStdU16String());
        second.pollingRateValue = {0, 0, 0};  // 125 Hz
        // The swap makes profile 1's key table differ from profile 0's, so the switch has keys to
        // send.
        std::swap(second.keys[3], second.keys[4]);
    });
    // Counts are taken after start-up, so the differences below count only what the switch sent.
    const int polling = h->FramesWritten(proto::kCmdPollingRate);
    const int keys = h->FramesWritten(proto::kCmdKeyAssignment);
    const int power = h->FramesWritten(proto::kCmdPower);
    const int sleepBefore = h->mouse().settings().sleepTime;

    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    ClickEntry(list, 3);  // show-list position 1: profile 1
    EXPECT_EQ(h->model().store.currentIndex(), 1);
    // The configuration takes the current profile when it is saved.
    window().SaveSettings();
    h->DrainSaves();
    EXPECT_EQ(h->model().config.currentProfile(), 1);
    EXPECT_TRUE(ReadText(h->model().configFile).contains(QStringLiteral("CurrentProfile=1")));
    // A switch marks keys and settings for writing but leaves power unmarked, which is why the
    // sleep time stays at its start-up value.
    EXPECT_TRUE(window().Pending().keys);
    EXPECT_TRUE(window().Pending().settings);
    EXPECT_FALSE(window().Pending().power);
    WaitForWrite();
    EXPECT_EQ(window().Popup(popup_slot::kProfileList), nullptr);
    // Exactly one polling-rate frame goes out, while key frames are only required to be at least
    // one; the 125 Hz rate shows on the mouse as an 8 ms interval.
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate) - polling, 1);
    EXPECT_GE(h->FramesWritten(proto::kCmdKeyAssignment) - keys, 1);
    EXPECT_EQ(h->FramesWritten(proto::kCmdPower), power);
    EXPECT_EQ(h->mouse().settings().pollingIntervalMs, 8);
    EXPECT_EQ(h->mouse().settings().sleepTime, sleepBefore);
    // The virtual mouse counted no protocol violations across the whole switch.
    EXPECT_EQ(h->mouse().totalViolations(), 0);

    // The first entry goes back to profile 0.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    // Profile 1 sits at show-list position 1, so item 2 is now marked.
    EXPECT_EQ(list->Marked(), 2);
    ClickEntry(list, 1);
    EXPECT_EQ(h->model().store.currentIndex(), 0);
    WaitForWrite();
}

// A click that cannot switch says why: the first entry while profile 0 is
// hidden, and a row beyond the shown profiles. Nothing changes. The notices
// are rendered at scale 1 and 2 for a look.
TEST_F(ProfilePageTest, AClickThatCannotSwitchSaysWhy) {
    // Each pass restarts the window through Start at the given scale, so the two passes share no
    // state.
    for (int scale = 1; scale <= 2; ++scale) {
        SCOPED_TRACE(scale);
        Start(
            2,
            [](SettingsModel& model) {
                // Shown: profiles 1 and 2; profile 0 was removed to the end.
                for (int k = 0; k < kProfileCount; ++k)
                    model.config.setProfileShowList(k, (k + 1) % kProfileCount);
                model.store.currentProfile = 1;
            },
            scale);
        const int frames = h->FramesWritten();
        const struct {
            int entry;
            int text;
        } clicks[] = {{1, text::kFirstProfileHidden}, {5, text::kEmptyProfileRow}};
        for (const auto& click : clicks) {
            SCOPED_TRACE(click.entry);
            CComboProfilePopup* list = OpenList();
            ASSERT_NE(list, nullptr);
            ClickEntry(list, click.entry);
            EXPECT_EQ(window().Popup(popup_slot::kProfileList), nullptr);
            EXPECT_EQ(CAttentionDlg::LastMessage(),
                      QString::fromStdU16String(h->language()[click.text]));
            // Without this check the comparison above would also pass if both the notice and the
            // language entry were empty.
            EXPECT_FALSE(CAttentionDlg::LastMessage().isEmpty());
            EXPECT_EQ(h->model().store.currentIndex(), 1);
            EXPECT_FALSE(window().HasTimer(timer::kApply));
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* notice = dynamic_cast<CAttentionDlg*>(w); notice && notice->isVisible()) {
                    notice->RenderWindow().save(
                        QStringLiteral(VANTOR_RENDER_DIR "/profile-notice-%1@%2x.png")
                            .arg(click.text)
                            .arg(scale));
                    // Closing each notice keeps it from lying over the list when the next click is
                    // made.
                    notice->close();
                }
        }
        h->Settle();
        // Neither refused click wrote any frame to the mouse.
        EXPECT_EQ(h->FramesWritten(), frames);
    }
}

TEST_F(ProfilePageTest, TheLastEntryTellsWhenAllFiveAreShown) {
    Start(5);
    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    ClickEntry(list, 7);
    // The last entry also runs through timer 60, because it may open a modal dialog.
    WaitForSlotAction();
    EXPECT_EQ(CAttentionDlg::LastMessage(), QString::fromStdU16String(h->language()[143]));
    EXPECT_EQ(h->model().config.profileShowCount(), 5);
}

TEST_F(ProfilePageTest, RemovingMovesTheProfileToTheEndAndRefusesTheCurrentOne) {
    Start(3, [](SettingsModel& model) { model.store.currentProfile = 1; });
    const int before = h->FramesWritten();
    // Entry 2 is position 0, profile 0, which is not current here because profile 1 is.
    ChooseFromSlotMenu(2, 3);  // profile 0: remove
    const AppConfig& config = h->model().config;
    EXPECT_EQ(config.profileShowCount(), 2);
    for (int k = 0; k < kProfileCount; ++k)
        EXPECT_EQ(config.profileShowList(k), (k + 1) % kProfileCount) << k;
    h->DrainSaves();
    const QString ini = ReadText(h->model().configFile);
    EXPECT_TRUE(ini.contains(QStringLiteral("ProfileShowCount=2"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("ProfileShowList4=0"))) << ini.toStdString();

    // Profile 1, now first in the list, is the current one: a notice, no change.
    ChooseFromSlotMenu(2, 3);
    EXPECT_EQ(CAttentionDlg::LastMessage(), QString::fromStdU16String(h->language()[376]));
    EXPECT_EQ(config.profileShowCount(), 2);
    EXPECT_EQ(config.profileShowList(0), 1);
    h->Settle();
    // Neither the removal nor the refusal sent any frame: only the configuration changed.
    EXPECT_EQ(h->FramesWritten(), before);
}

TEST_F(ProfilePageTest, AddingNamesTheFirstHiddenProfileAndRenamingSavesTheName) {
    Start(2);
    CComboProfilePopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    AnswerNameDialog<CAddProfileDlg>(QStringLiteral("Sniper"));
    // With two shown, the first hidden profile is the one at position 2 of the identity list,
    // profile 2.
    ClickEntry(list, 7);
    WaitForSlotAction();
    EXPECT_EQ(h->model().config.profileShowCount(), 3);
    EXPECT_EQ(Name(2), "Sniper");
    EXPECT_EQ(textValue(Saved(2), TextSetting::ProfileName), u"Sniper");
    list = OpenList();
    ASSERT_NE(list, nullptr);
    // Item 3 is position 2, where the added profile now shows; item 4 stays blank because only
    // three are shown.
    EXPECT_EQ(list->Items()[3].text, "Sniper");
    EXPECT_EQ(list->Items()[4].text, "");

    AnswerNameDialog<CEditProfileDlg>(QStringLiteral(" Long  range"));  // spaces are kept
    // Entry 3 is position 1, profile 1.
    ChooseFromSlotMenu(3, 2);                                           // profile 1: rename
    EXPECT_EQ(Name(1), " Long  range");
    EXPECT_EQ(textValue(Saved(1), TextSetting::ProfileName), u" Long  range");
}

TEST_F(ProfilePageTest, ImportChangesTheShownSettingsAndSendsNothing) {
    Start(2, [](SettingsModel& model) { model.store.profiles[1].pollingRateValue = {0, 0, 0}; });
    const std::filesystem::path file = h->dataFolder() / "second.psf";
    FileDialog::setNextFileName(QString::fromStdU16String(file.u16string()));
    // The file dialog returns the queued name instead of asking, so the export writes straight to
    // `file`.
    ChooseFromSlotMenu(3, 1);  // profile 1: export
    ASSERT_TRUE(std::filesystem::exists(file));

    h->Settle();
    const int before = h->FramesWritten();
    FileDialog::setNextFileName(QString::fromStdU16String(file.u16string()));
    // Entry 2 is profile 0, the current one, so the imported values must appear on the page and in
    // profile 0's saved file.
    ChooseFromSlotMenu(2, 0);  // profile 0, the current one: import
    EXPECT_EQ(h->profile().pollingRateValue[0], 0);
    EXPECT_TRUE(RadioSelected(window().ui().radioState, id::kFirstRate));
    EXPECT_EQ(Saved(0).pollingRateValue[0], 0);
    // Pumping for a while before counting shows that no write was merely deferred.
    h->Pump(100);
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), before);

    // A file that does not read changes nothing and says why.
    const std::filesystem::path bad = h->dataFolder() / "bad.psf";
    {
        QFile out(QString::fromStdU16String(bad.u16string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a profile");
    }
    const ProfileSettings kept = h->profile();
    FileDialog::setNextFileName(QString::fromStdU16String(bad.u16string()));
    // The bad file is offered to the same import on profile 0.
    ChooseFromSlotMenu(2, 0);
    // The notice names the file it could not read; profile 0 is left exactly as it was.
    EXPECT_EQ(h->profile(), kept);
    EXPECT_TRUE(CAttentionDlg::LastMessage().contains(QStringLiteral("bad.psf")))
        << CAttentionDlg::LastMessage().toStdString();
}

// The notices of an import are the language file's, never the command
// line's English; a current level that names no level is mended at once.
TEST_F(ProfilePageTest, ImportNoticesAreInTheWindowsLanguageAndAStrayLevelIsMended) {
    Start(2);
    const auto language = [&](int entry) {
        return QString::fromStdU16String(h->language()[entry]);
    };
    const auto import = [&](const std::filesystem::path& file) {
        FileDialog::setNextFileName(QString::fromStdU16String(file.u16string()));
        // Each import goes to profile 0 through entry 2 and menu item 0; the returned path is the
        // text the notices are expected to embed.
        ChooseFromSlotMenu(2, 0);
        return QString::fromStdU16String(file.u16string());
    };
    const ProfileSettings kept = h->profile();
    ProfileSettings noClick = kept;
    for (KeyAssignment& key : noClick.keys)
        key.code = KeyCode{};
    ASSERT_TRUE(writeProfile(noClick, h->dataFolder() / "noclick.psf"));
    QString path = import(h->dataFolder() / "noclick.psf");
    // The notice is language entry 402 with the file's path in place of its argument; a missing
    // file gives entry 400 in the same way.
    EXPECT_EQ(CAttentionDlg::LastMessage(), language(402).arg(path));
    path = import(h->dataFolder() / "missing.psf");
    EXPECT_EQ(CAttentionDlg::LastMessage(), language(400).arg(path));
    // Neither import changed the profile.
    EXPECT_EQ(h->profile(), kept);

    ProfileSettings stray = kept;
    stray.dpi.onOffFlags = 0x07;
    stray.dpi.currentLevel = 5;  // three levels are on: no sixth
    ASSERT_TRUE(writeProfile(stray, h->dataFolder() / "stray.psf"));
    h->Settle();
    const int before = h->FramesWritten();
    import(h->dataFolder() / "stray.psf");
    EXPECT_EQ(CAttentionDlg::LastMessage(), language(404));
    // The level is reset to 0 both in the model and in profile 0's saved file, and entry 404 is
    // shown without a path.
    EXPECT_EQ(h->profile().dpi.currentLevel, 0);
    EXPECT_EQ(Saved(0).dpi.currentLevel, 0);
    h->Pump(100);
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), before) << "an import still sends nothing";
}

}  // namespace
}  // namespace vantor
