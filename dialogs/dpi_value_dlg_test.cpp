// The DPI value dialog with real pointer and key events: the slider drag
// that goes on outside the slider, clicks between stops, the arrow keys at
// both ends, Enter and Escape swallowed, and the open-window list.
#include "dialogs/dpi_value_dlg.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_test_support.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

using test::Key;
using test::RunModal;

// Five steps: 100, 200, 400, 800 and 1600 DPI.
DpiStepTable FiveSteps() {
    // The stored values are 2, 4, 8, 16 and 32.
    DpiStepTable t;
    t.count = 5;
    const std::uint16_t dpis[5] = {2, 4, 8, 16, 32};
    for (int i = 0; i < 5; ++i)
        t.dpiDiv50[static_cast<std::size_t>(i)] = dpis[i];
    return t;
}

class DpiValueDialog : public test::DialogFixture {
protected:
    static QString Label(const CDlgBase& dlg, int id) {
        auto* t = dynamic_cast<CStaticText*>(dlg.GetControl(id));
        return t != nullptr ? t->Caption() : QStringLiteral("<none>");
    }
    static QString Shown(const CDPIValueSettingDlg& dlg) {
        return Label(dlg, CDPIValueSettingDlg::kValueLabelId);
    }
    static CSliderControl* Slider(const CDlgBase& dlg) {
        return static_cast<CSliderControl*>(dlg.GetControl(CDPIValueSettingDlg::kSliderId));
    }
    DpiStepTable table = FiveSteps();
};

TEST_F(DpiValueDialog, ADragGoesOnWhenThePointerLeavesTheSliderAtBothScales) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        ui.scale = scale;
        CDPIValueSettingDlg dlg(ui, language, table, 1);
        const int result = RunModal(dlg, [&] {
            CSliderControl* s = Slider(dlg);
            const auto stop = [&](int i) { return s->Stops()[static_cast<std::size_t>(i)]; };
            const int y = s->GetRect().toQRect().center().y();
            // A row 30 scaled pixels under the slider, so the pointer is clearly outside it.
            const int below = s->GetRect().bottom + 30 * scale;  // under the slider
            EXPECT_EQ(Shown(dlg), QStringLiteral("200"));
            test::Move(&dlg, {stop(1), y});
            test::Press(&dlg, {stop(1), y});
            ASSERT_TRUE(s->IsDragging());
            // A move with the left button held drags the thumb to stop 2.
            test::Move(&dlg, {stop(2), y}, Qt::LeftButton);
            EXPECT_EQ(dlg.Index(), 2);
            test::Move(&dlg, {stop(3), below}, Qt::LeftButton);
            EXPECT_EQ(dlg.Index(), 3) << "outside the slider the drag goes on";
            EXPECT_EQ(Shown(dlg), QStringLiteral("800"));
            // A point 200 pixels past the window's right edge still maps to the last step.
            test::Move(&dlg, {dlg.width() + 200, below}, Qt::LeftButton);
            EXPECT_EQ(dlg.Index(), 4) << "past the right end: the last step";
            // A point left of the window maps to the first step.
            test::Move(&dlg, {-50, 5}, Qt::LeftButton);
            EXPECT_EQ(dlg.Index(), 0) << "past the left end: the first step";
            test::Move(&dlg, {stop(2), below}, Qt::LeftButton);
            test::Release(&dlg, {stop(2), below});
            EXPECT_EQ(dlg.Index(), 2) << "released outside: the dragged step stays";
            EXPECT_EQ(s->GetPos(), 2);
            // A move without the button held after the release drags nothing.
            test::Move(&dlg, {stop(4), below});
            EXPECT_EQ(dlg.Index(), 2);
            test::ClickControl(dlg, CDlgBase::kConfirmId);
        });
        EXPECT_EQ(result, kIdOk);
        EXPECT_EQ(dlg.Index(), 2);
        EXPECT_EQ(dlg.Dpi(), 400);
    }
}

TEST_F(DpiValueDialog, AClickBetweenStopsTakesTheNearerAndTheMidpointTheHigher) {
    CDPIValueSettingDlg dlg(ui, language, table, 0);
    RunModal(dlg, [&] {
        CSliderControl* s = Slider(dlg);
        const int y = s->GetRect().toQRect().center().y();
        // The midpoint of stops 1 and 2 after integer halving: one pixel left of it is nearer stop
        // 1, and the point itself goes to the higher stop 2.
        const int mid = (s->Stops()[1] + s->Stops()[2]) / 2;
        test::Click(&dlg, {mid - 1, y});
        EXPECT_EQ(dlg.Index(), 1);
        test::Click(&dlg, {mid, y});
        EXPECT_EQ(dlg.Index(), 2);
        EXPECT_EQ(Shown(dlg), QStringLiteral("400"));
        test::ClickControl(dlg, CDlgBase::kCancelId);
    });
}

TEST_F(DpiValueDialog, ArrowsStepWithinTheTable) {
    CDPIValueSettingDlg dlg(ui, language, table, 0);
    const int result = RunModal(dlg, [&] {
        // Left at step 0 has no step to go to.
        Key(dlg, Qt::Key_Left);
        EXPECT_EQ(dlg.Index(), 0);
        // Six Right presses from step 0 stop at the last step, 4.
        for (int k = 0; k < 6; ++k)
            Key(dlg, Qt::Key_Right);
        EXPECT_EQ(dlg.Index(), 4);
        EXPECT_EQ(Slider(dlg)->GetPos(), 4);
        EXPECT_EQ(Shown(dlg), QStringLiteral("1600"));
        Key(dlg, Qt::Key_Left);
        EXPECT_EQ(dlg.Index(), 3);
        test::ClickControl(dlg, CDlgBase::kCloseId);
    });
    EXPECT_EQ(result, kIdCancel);
}

// A keyboard user confirms the value with Enter and leaves with Escape.
TEST_F(DpiValueDialog, EnterConfirmsTheShownStepAndEscapeCancels) {
    // Both the main Return key and the keypad Enter must confirm the step moved to.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        CDPIValueSettingDlg dlg(ui, language, table, 1);
        const int result = RunModal(dlg, [&] {
            Key(dlg, Qt::Key_Right);
            Key(dlg, key);
        });
        EXPECT_EQ(result, kIdOk) << key;
        EXPECT_EQ(dlg.Index(), 2);
    }
    CDPIValueSettingDlg dlg(ui, language, table, 1);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Key(dlg, Qt::Key_Right);
                           Key(dlg, Qt::Key_Escape);
                       }),
              kIdCancel);
}

TEST_F(DpiValueDialog, TheEndsAreLabelledAndOneStepLeavesNothingToMove) {
    DpiStepTable one;
    one.count = 1;
    // The only step holds 16, shown as "800".
    one.dpiDiv50[0] = 16;
    CDPIValueSettingDlg dlg(ui, language, one, 0);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Key(dlg, Qt::Key_Right);
                           Key(dlg, Qt::Key_Left);
                           EXPECT_EQ(dlg.Index(), 0);
                           EXPECT_EQ(Shown(dlg), QStringLiteral("800"));
                           test::ClickControl(dlg, CDlgBase::kConfirmId);
                       }),
              kIdOk);
    EXPECT_EQ(dlg.Index(), 0);

    CDPIValueSettingDlg five(ui, language, table, 2);
    RunModal(five, [&] {
        QStringList labels;
        // The labels with id 2012 are, in creation order, the title, the low end and the high end.
        for (CControlBase* c : five.ControlList(0))
            if (auto* t = dynamic_cast<CStaticText*>(c); t != nullptr && c->id() == 2012)
                labels << t->Caption();
        EXPECT_EQ(labels, (QStringList{Entry(273), QStringLiteral("100"), QStringLiteral("1600")}));
        test::ClickControl(five, CDlgBase::kCancelId);
    });
}

TEST_F(DpiValueDialog, AStepPastTheTableIsHeldToItAndNoTableGivesNothingToConfirm) {
    // A profile written for a sensor with more steps.
    CDPIValueSettingDlg past(ui, language, table, 40);
    // Step 40 is held to the last step, 4.
    EXPECT_EQ(past.Index(), 4);

    DpiStepTable none;
    CDPIValueSettingDlg empty(ui, language, none, 3);
    // Confirm ends with cancel here, as WindowProc does for a table with no steps.
    EXPECT_EQ(RunModal(empty, [&] { test::ClickControl(empty, CDlgBase::kConfirmId); }), kIdCancel);
}

TEST_F(DpiValueDialog, ItIsListedAmongTheOpenWindowsWhileItExists) {
    {
        // Passing the list registers the dialog in it while the dialog exists.
        CDPIValueSettingDlg dlg(ui, language, table, 0, &openWindows);
        RunModal(dlg, [&] {
            EXPECT_EQ(openWindows.count(), 1);
            EXPECT_EQ(openWindows.at(0), &dlg);
            // Closing every open dialog ends this one.
            openWindows.CloseAll();
        });
    }
    // Once the dialog is destroyed at the end of its scope, the list is empty.
    EXPECT_EQ(openWindows.count(), 0);
}

}  // namespace
}  // namespace vantor
