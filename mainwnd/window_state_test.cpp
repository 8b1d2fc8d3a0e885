// The window keeps no state of its own beside the model's: showing the model
// changes nothing in it, and the connection monitor reaches the window's
// write cycle only through its host.
#include <gtest/gtest.h>

#include <QApplication>

#include "device/protocol_constants.h"
#include "dialogs/progress_bar_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/testing/window_harness.h"
#include "model/text_settings.h"
#include "platform/modal_answers.h"
#include "ui/combo_button.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::HarnessOptions;
using test::WindowHarness;

const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");

class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override { ModalAnswers::clear(); }

    void Start(HarnessOptions options = {}) {
        h = std::make_unique<WindowHarness>(kAppFolder, std::move(options));
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    CVantorDlg& window() { return h->window(); }
    static bool ProgressShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* bar = dynamic_cast<CProgressBarDlg*>(w); bar != nullptr && bar->isVisible())
                return true;
        return false;
    }

    std::unique_ptr<WindowHarness> h;
};

// The configuration's "CurrentProfile" is the file's; the store's index is
// the program's. A refresh shows the store's and writes neither.
TEST_F(WindowStateTest, RefreshShowsTheModelWithoutChangingIt) {
    Start();
    SettingsModel& model = h->model();
    model.store.currentProfile = 1;
    model.config.setCurrentProfile(3);
    const ProfileStore store = model.store;
    const AppConfig config = model.config;

    window().Refresh();
    EXPECT_EQ(model.store.currentProfile, 1);
    EXPECT_EQ(model.store.profiles, store.profiles);
    EXPECT_EQ(model.config, config);
    EXPECT_EQ(h->ui().profileSelection, 1);
    auto* selector = window().Control<CComboButton>(id::kProfileSelector);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->displayText, QString::fromStdU16String(textValue(
                                         model.store.profiles[1], TextSetting::ProfileName)));

    // The save writes the store's index.
    window().SaveSettings();
    h->DrainSaves();
    EXPECT_EQ(model.config.currentProfile(), 1);
}

// A rescan asks the window, through its host, for a quiet write of every
// group: the window's own flags and timer 30 carry it, and what differs
// reaches the mouse without a progress dialog.
TEST_F(WindowStateTest, ARescanWritesThroughTheWindowsCycleWithoutProgress) {
    Start();
    ASSERT_FALSE(window().HasTimer(timer::kApply));
    ASSERT_FALSE(ProgressShown());
    const int polling = h->FramesWritten(proto::kCmdPollingRate);
    h->profile().pollingRateValue = {0, 0, 0};  // changed behind the device image's back

    window().Monitor().runScan();
    EXPECT_TRUE(window().Pending().keys);
    EXPECT_TRUE(window().Pending().settings);
    EXPECT_TRUE(window().Pending().power);
    EXPECT_TRUE(window().HasTimer(timer::kApply));
    ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
    h->Settle();
    EXPECT_EQ(h->FramesWritten(proto::kCmdPollingRate) - polling, 1);
    EXPECT_FALSE(window().Pending().settings);
    EXPECT_FALSE(ProgressShown());

    // Nothing flagged: resuming starts no write; a flagged group does.
    window().ResumeWrites();
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    window().ScheduleWrite(PendingWrites{.power = true});
    window().KillTimer(timer::kApply);
    window().ResumeWrites();
    EXPECT_TRUE(window().HasTimer(timer::kApply));
}

}  // namespace
}  // namespace vantor
