// The window's one road after a rule: what Commit schedules, saves and tells.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>

#include "dialogs/attention_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/testing/window_harness.h"
#include "mainwnd/text_entries.h"
#include "platform/modal_answers.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::WindowHarness;

// The build's app folder with a trailing slash, handed to each harness.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

class CommitTest : public ::testing::Test {
protected:
    // Modal answers are cleared first so answers queued by an earlier test cannot answer a dialog
    // here. The waits that follow let the mouse come online and the start-up write finish, so
    // every test begins with no apply timer and no leftover save.
    void SetUp() override {
        ModalAnswers::clear();
        h = std::make_unique<WindowHarness>(kAppFolder);
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
        // Saves left by start-up are flushed before the final check, so the test's own save state
        // starts from nothing.
        h->DrainSaves();
        ASSERT_FALSE(window().HasTimer(timer::kApply));
    }
    CVantorDlg& window() { return h->window(); }
    // Saves are drained before reading, so the file reflects every save the window has made; an
    // unreadable or missing file gives an empty string.
    QString Ini() {
        h->DrainSaves();
        QFile f(QString::fromStdU16String(h->model().configFile.u16string()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder utf16(QStringDecoder::Utf16LE);  // as the program writes it
        return utf16(f.readAll());
    }
    QString Text(int entry) { return QString::fromStdU16String(h->language()[entry]); }

    std::unique_ptr<WindowHarness> h;
};

TEST_F(CommitTest, AnAcceptedResultSchedulesExactlyTheGroupsItNames) {
    edit::EditResult power;
    power.pending.power = true;
    window().Commit(power);
    EXPECT_TRUE(window().HasTimer(timer::kApply));
    // Only the named group is pending: power set, keys and settings untouched.
    EXPECT_TRUE(window().Pending().power);
    EXPECT_FALSE(window().Pending().keys);
    EXPECT_FALSE(window().Pending().settings);

    edit::EditResult keys;
    keys.pending.keys = true;
    window().Commit(keys);
    EXPECT_TRUE(window().Pending().power) << "groups add up until the write";
    EXPECT_TRUE(window().Pending().keys);
}

TEST_F(CommitTest, ProfilesChangedSavesAtOnceConfigOnlyWithTheNextSave) {
    h->model().config.setProfileShowCount(4);
    edit::EditResult config;
    config.configChanged = true;
    window().Commit(config);
    // A config-only change has nothing for the mouse, so no apply timer; it only marks a save and
    // starts the save timer.
    EXPECT_FALSE(window().HasTimer(timer::kApply)) << "nothing to write";
    EXPECT_TRUE(window().SavePending());
    EXPECT_TRUE(window().HasTimer(timer::kSave));
    // Even after draining, the file keeps its old count: the config change waits for a save that
    // something else triggers.
    const QString before = Ini();
    EXPECT_TRUE(before.contains(QStringLiteral("ProfileShowCount="))) << before.toStdString();
    EXPECT_FALSE(before.contains(QStringLiteral("ProfileShowCount=4")));

    edit::EditResult both;
    both.configChanged = both.profilesChanged = true;
    window().Commit(both);
    // Adding profilesChanged saves at once, and that save carries the earlier config change too,
    // so 4 now appears.
    EXPECT_TRUE(Ini().contains(QStringLiteral("ProfileShowCount=4")));
}

TEST_F(CommitTest, ARefusalChangesNothingAndIsToldThroughTheTable) {
    // Start-up may leave a save pending; the refusal must leave that flag exactly as it was.
    const bool savePending = window().SavePending();  // the start-up write's save
    window().Commit(
        edit::EditResult::refused(edit::Refusal::OutOfRange, "button 9 does not exist"));
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    EXPECT_FALSE(window().Pending().keys || window().Pending().settings);
    EXPECT_EQ(window().SavePending(), savePending);
    EXPECT_EQ(CAttentionDlg::LastMessage(), QStringLiteral("button 9 does not exist"));

    window().Commit(edit::EditResult::refused(edit::Refusal::CurrentProfile, "current"));
    // A current-profile refusal shows the language entry, not the text passed in.
    EXPECT_EQ(CAttentionDlg::LastMessage(), Text(text::kRemoveCurrent));

    // The last left click: told by timer 20, once the menus have gone.
    window().Commit(edit::EditResult::refused(edit::Refusal::LastPrimaryClick, "left click"));
    // Checked as not yet shown, so the notice is proven to come from the timer rather than from
    // Commit itself.
    EXPECT_NE(CAttentionDlg::LastMessage(), Text(text::kKeepPrimaryClick));
    EXPECT_TRUE(window().HasTimer(20));
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(20); }));
    EXPECT_EQ(CAttentionDlg::LastMessage(), Text(text::kKeepPrimaryClick));
    EXPECT_FALSE(window().HasTimer(timer::kApply));
}

}  // namespace
}  // namespace vantor
