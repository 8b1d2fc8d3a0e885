// PageFixture: the window on the virtual mouse for the page tests that walk
// a whole table of choices. It drives the window only through what a user
// and the mouse see: control ids, real pointer events, the dialogs as they
// come up, the notices, the model, the frames the mouse received and the
// saved files. Each step waits for its write, so a row's frames are its own.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "device/protocol_constants.h"
#include "dialogs/attention_dlg.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/testing/modal_dialogs.h"
#include "mainwnd/testing/window_harness.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"

namespace vantor::test {

class PageFixture : public ::testing::Test {
protected:
    void SetUp() override { ModalAnswers::clear(); }
    void TearDown() override {
        CloseNotices();
        h.reset();
    }

    // The window up on `options`, the profiles prepared by `prepare` before
    // it opens, the mouse answered and the start-up write done.
    void Start(HarnessOptions options = {},
               const std::function<void(SettingsModel&)>& prepare = {}) {
        h = std::make_unique<WindowHarness>(QStringLiteral(VANTOR_APP_FOLDER "/"),
                                            std::move(options));
        if (prepare)
            prepare(h->model());
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        WaitForWrite();
    }
    CVantorDlg& window() { return h->window(); }
    template <typename T>
    T* Ctl(int id) {
        return window().Control<T>(id);
    }
    bool Shown(int id) { return window().GetControl(id)->IsVisible(); }
    std::u16string Text(int entry) const { return h->language()[entry]; }

    // Waits until the coalesced write has gone out and its answers are in.
    void WaitForWrite() {
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    // The frames written so far, all and of one command, to compare with
    // after a step.
    struct FrameMark {
        std::uint8_t command;
        int all;
        int ofCommand;
    };
    FrameMark MarkFrames(std::uint8_t command) const {
        return {command, h->FramesWritten(), h->FramesWritten(command)};
    }
    // Exactly one frame went out since `mark`, and it was of the marked command.
    void ExpectOneFrameSince(const FrameMark& mark) const {
        EXPECT_EQ(h->FramesWritten(mark.command) - mark.ofCommand, 1);
        EXPECT_EQ(h->FramesWritten() - mark.all, 1);
    }
    void ExpectNothingSentSince(const FrameMark& mark) const {
        EXPECT_EQ(h->FramesWritten() - mark.all, 0);
    }

    // Once a modal dialog of class T runs, `act` drives it (and must end it).
    template <typename T>
    void WhenModal(std::function<void(T&)> act) {
        test::WhenModal<T>(&window(), std::move(act));
    }
    static void ClickIn(CDlgBase& dlg, int id) {
        test::Click(&dlg, dlg.GetControl(id)->GetRect().toQRect().center());
    }

    // The notices on the screen.
    static std::vector<CAttentionDlg*> Notices() {
        std::vector<CAttentionDlg*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* notice = dynamic_cast<CAttentionDlg*>(w); notice && notice->isVisible())
                shown.push_back(notice);
        return shown;
    }
    void CloseNotices() {
        for (CAttentionDlg* notice : Notices())
            notice->close();
        QCoreApplication::processEvents();
    }
    // Waits for a notice saying `entry` of the language table, then closes it.
    bool NoticeSays(int entry, int ms = 2000) {
        const QString text = QString::fromStdU16String(Text(entry));
        const bool shown = h->PumpUntil(
            [&] { return !Notices().empty() && CAttentionDlg::LastMessage() == text; }, ms);
        CloseNotices();
        return shown;
    }

    std::unique_ptr<WindowHarness> h;
};

}  // namespace vantor::test
