// The DPI and lighting pages on the virtual mouse, driven by real pointer
// events: the level rules, the value dialog and the palette as they open
// from the window, the effect menu, the per-effect values, the sliders and
// the colour choices' single and double clicks, and what reaches the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <functional>

#include "device/protocol_constants.h"
#include "dialogs/attention_dlg.h"
#include "dialogs/color_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"
#include "edit/lighting_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/testing/modal_dialogs.h"
#include "mainwnd/testing/window_harness.h"
#include "model/lighting_effects.h"
#include "model/text_settings.h"
#include "platform/modal_answers.h"
#include "platform/test_events.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/level_slider.h"
#include "ui/popup_menus.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

using namespace mainwnd;
using test::WindowHarness;

// The build's app folder with a trailing slash, handed to each harness.
const QString kAppFolder = QStringLiteral(VANTOR_APP_FOLDER "/");
constexpr Colour kRed = makeColour(255, 0, 0);
// Label colours the tests expect on the DPI selectors: this one on the current level, the next on
// the others.
constexpr Colour kSelectorRed = 255;
constexpr Colour kSelectorGrey = 0xB4B4B4;

class PageTest : public ::testing::Test {
protected:
    // Answers queued for dialogs by an earlier test are cleared so they cannot reach this one.
    void SetUp() override { ModalAnswers::clear(); }

    // The window up with a prepared current profile, after the start-up write.
    void Start(const std::function<void(ProfileSettings&)>& prepare = {}, int scale = 1) {
        // A fresh harness replaces any earlier one, so one test may call Start more than once (the
        // render test does, once per scale).
        test::HarnessOptions options;
        options.scale = scale;
        h = std::make_unique<WindowHarness>(kAppFolder, options);
        // The profile is prepared before Open, so the window's first read already sees the test's
        // values.
        if (prepare)
            prepare(h->profile());
        h->Open();
        ASSERT_TRUE(h->PumpUntil([&] { return window().Monitor().mouseOnline(); }));
        // Frame counts a test takes after Start therefore exclude the start-up write.
        WaitForWrite();
    }
    CVantorDlg& window() { return h->window(); }
    template <typename T>
    T* Ctl(int id) {
        return window().Control<T>(id);
    }
    void WaitForWrite() {
        // The apply timer going away marks the write as sent; Settle then lets the virtual mouse
        // take it in.
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(timer::kApply); }));
        h->Settle();
    }
    // Once a modal dialog of class T runs, `act` drives it (and must end it).
    template <typename T>
    void WhenModal(std::function<void(T&)> act) {
        test::WhenModal<T>(&window(), std::move(act));
    }
    // Clicks the centre of a dialog control, in the dialog's own coordinates.
    static void ClickIn(CDlgBase& dlg, int id) {
        test::Click(&dlg, dlg.GetControl(id)->GetRect().toQRect().center());
    }
    // Centre of a window control in window coordinates, for pointer events sent to the window.
    QPoint Centre(int id) { return window().GetControl(id)->GetRect().toQRect().center(); }

    std::unique_ptr<WindowHarness> h;
};

// ---- DPI page -----------------------------------------------------------

class DpiPageTest : public PageTest {
protected:
    // `mask` has bit k for level k+1; `ordinal` counts among the enabled levels only, so mask 0x0A
    // with ordinal 0 makes level 2 current.
    void StartWithLevels(std::uint8_t mask, std::uint8_t ordinal) {
        Start([&](ProfileSettings& p) {
            p.dpi.onOffFlags = mask;
            p.dpi.currentLevel = ordinal;
        });
    }
    bool Ticked(int level) { return Ctl<CCheckButton>(id::kLevelEnable + level)->checked; }
    Colour SelectorColour(int level) {
        return Ctl<CDPIRadioButton>(id::kLevelSelector + level)->labelColour;
    }
};

TEST_F(DpiPageTest, DisablingTheCurrentLevelMakesTheOneBelowCurrentInOneFrame) {
    // Ordinal 2 among levels 1-3 is level 3, the third selector.
    StartWithLevels(0x07, 2);  // levels 1-3, level 3 current
    EXPECT_EQ(SelectorColour(2), kSelectorRed);
    EXPECT_EQ(SelectorColour(1), kSelectorGrey);
    // Counted before the click so only the frames this change causes are compared.
    const int before = h->FramesWritten(proto::kCmdDpiLevels);
    h->Click(id::kLevelEnable + 2);
    EXPECT_FALSE(Ticked(2));
    // Clearing bit 2 of 0x07 leaves 0x03; level 2, now the highest enabled, becomes current as
    // ordinal 1.
    EXPECT_EQ(h->profile().dpi.onOffFlags, 0x03);
    EXPECT_EQ(h->profile().dpi.currentLevel, 1);
    EXPECT_EQ(window().CurrentLevel(), 1);
    EXPECT_EQ(SelectorColour(1), kSelectorRed);
    // The disabled level's selector can no longer be chosen.
    EXPECT_TRUE(Ctl<CDPIRadioButton>(id::kLevelSelector + 2)->IsDisabled());
    WaitForWrite();
    // Mask and current level travel together in a single DPI-levels frame.
    EXPECT_EQ(h->FramesWritten(proto::kCmdDpiLevels) - before, 1);
    EXPECT_EQ(h->mouse().settings().dpi.enabledMask, 0x03);
    EXPECT_EQ(h->mouse().settings().dpi.currentLevel, 2);  // the mouse counts from 1
    EXPECT_EQ(h->mouse().totalViolations(), 0);

    // Ticking it again keeps level 2 current; disabling level 1 then keeps
    // level 2 current as the first enabled level.
    h->Click(id::kLevelEnable + 2);
    // Re-enabling level 3 adds it above the current level, so ordinal 1 still means level 2.
    EXPECT_EQ(h->profile().dpi.currentLevel, 1);
    h->Click(id::kLevelEnable + 0);
    // Clearing bit 0 of 0x07 gives 0x06; level 2 is now the first enabled one, so its ordinal
    // drops from 1 to 0 while the same selector stays red.
    EXPECT_EQ(h->profile().dpi.onOffFlags, 0x06);
    EXPECT_EQ(h->profile().dpi.currentLevel, 0);
    EXPECT_EQ(SelectorColour(1), kSelectorRed);
    WaitForWrite();
    EXPECT_EQ(h->mouse().settings().dpi.enabledMask, 0x06);
}

TEST_F(DpiPageTest, EnablingALevelBelowKeepsTheCurrentOne) {
    StartWithLevels(0x0A, 0);  // levels 2 and 4, level 2 current
    h->Click(id::kLevelEnable + 0);
    // Enabling level 1 below level 2 turns mask 0x0A into 0x0B and shifts level 2's ordinal from 0
    // to 1, so the current level itself does not move.
    EXPECT_EQ(h->profile().dpi.onOffFlags, 0x0B);
    EXPECT_EQ(h->profile().dpi.currentLevel, 1);
    EXPECT_EQ(SelectorColour(1), kSelectorRed);
    EXPECT_EQ(SelectorColour(0), kSelectorGrey);
}

TEST_F(DpiPageTest, TheLastEnabledLevelStaysTickedAndNothingIsSent) {
    // Only level 3 is enabled, so unticking it would leave no level at all.
    StartWithLevels(0x04, 0);
    const int before = h->FramesWritten();
    h->Click(id::kLevelEnable + 2);
    EXPECT_TRUE(Ticked(2));
    EXPECT_EQ(h->profile().dpi.onOffFlags, 0x04);
    // The refusal marks nothing pending and starts no apply timer.
    EXPECT_FALSE(window().Pending().settings);
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    // A short pump gives any stray write time to show before frames are counted.
    h->Pump(50);
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), before);
}

TEST_F(DpiPageTest, LevelsSevenAndEightAreHiddenButKeepTheirValues) {
    Start([](ProfileSettings& p) {
        // Bits 0, 6 and 7: levels 1, 7 and 8 enabled, the last two hidden.
        p.dpi.onOffFlags = 0xC1;
        p.dpi.levelCodes[7] = 5;
    });
    for (int level : {6, 7})
        for (int first : {id::kLevelEnable, id::kLevelColour, id::kLevelSelector, id::kLevelValue})
            EXPECT_FALSE(window().GetControl(first + level)->IsVisible()) << first + level;
    EXPECT_TRUE(Ticked(7));
    EXPECT_EQ(Ctl<CVerticalSliderControl>(id::kLevelValue + 7)->level, 5);
    // Collect rebuilds the mask from all eight boxes, the hidden ones too.
    h->Click(id::kLevelEnable + 1);
    window().Collect();
    // Ticking level 2 adds bit 1: 0xC1 becomes 0xC3, bits 6 and 7 kept from the hidden boxes.
    EXPECT_EQ(h->profile().dpi.onOffFlags, 0xC3);
    WaitForWrite();
    EXPECT_EQ(h->mouse().settings().dpi.enabledMask, 0xC3);
}

TEST_F(DpiPageTest, TheValueDialogSendsTheDraggedStepAndItsCancelNothing) {
    Start([](ProfileSettings& p) { p.dpi.levelCodes[1] = 3; });
    const int steps = window().Context().steps.count;
    // The drag below starts at stop 3 and must end somewhere else at the last step, steps - 1,
    // which needs more than four steps.
    ASSERT_GT(steps, 4);
    const int before = h->FramesWritten();
    const int levelFrames = h->FramesWritten(proto::kCmdDpiLevels);

    // Cancelled: nothing changes, nothing is sent.
    WhenModal<CDPIValueSettingDlg>([&](CDPIValueSettingDlg& dlg) {
        // The dialog opens on the level's stored code, 3.
        EXPECT_EQ(dlg.Index(), 3);
        auto* slider = dynamic_cast<CSliderControl*>(dlg.GetControl(dlg.kSliderId));
        // The dialog's slider has one stop per DPI step.
        EXPECT_EQ(static_cast<int>(slider->Stops().size()), steps);
        ClickIn(dlg, CDlgBase::kCancelId);
    });
    h->Click(id::kLevelValue + 1);
    EXPECT_EQ(h->profile().dpi.levelCodes[1], 3);
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), before);

    // Dragged past the slider's right end and confirmed: the last step.
    WhenModal<CDPIValueSettingDlg>([&](CDPIValueSettingDlg& dlg) {
        auto* slider = dynamic_cast<CSliderControl*>(dlg.GetControl(dlg.kSliderId));
        // The thumb's spot: stop 3 across, the slider's middle down.
        const QPoint thumb(slider->Stops()[3], slider->GetRect().toQRect().center().y());
        test::Move(&dlg, thumb);
        test::Press(&dlg, thumb);
        // The pointer leaves the dialog far right and below; the thumb still ends on the last
        // stop.
        test::Move(&dlg, {dlg.width() + 100, thumb.y() + 40}, Qt::LeftButton);
        test::Release(&dlg, {dlg.width() + 100, thumb.y() + 40});
        EXPECT_EQ(dlg.Index(), steps - 1);
        ClickIn(dlg, CDlgBase::kConfirmId);
    });
    h->Click(id::kLevelValue + 1);
    EXPECT_EQ(h->profile().dpi.levelCodes[1], steps - 1);
    EXPECT_EQ(Ctl<CVerticalSliderControl>(id::kLevelValue + 1)->level, steps - 1);
    // The selector's value is in units of 50 DPI: times 50 it equals the DPI of the new step.
    EXPECT_EQ(Ctl<CDPIRadioButton>(id::kLevelSelector + 1)->value * 50,
              window().Context().steps.dpiOf(steps - 1));
    WaitForWrite();
    // One frame in all, and it is the DPI-levels frame.
    EXPECT_EQ(h->FramesWritten() - before, 1);
    EXPECT_EQ(h->FramesWritten(proto::kCmdDpiLevels) - levelFrames, 1);
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

TEST_F(DpiPageTest, ThePaletteOpensOnTheLevelColourAndItsBackgroundPicksNothing) {
    Start([](ProfileSettings& p) { p.dpi.levelColors[0] = makeColour(1, 2, 3); });
    const int before = h->FramesWritten();

    // A click on the palette's background, then the cross: nothing.
    WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
        // The palette opens on the level's stored colour.
        EXPECT_EQ(dlg.ChosenColour(), makeColour(1, 2, 3));
        const int s = dlg.scale();
        // Palette points are given in unscaled dialog units times the dialog's scale.
        test::Click(&dlg, {246 * s, 30 * s});
        EXPECT_EQ(dlg.ChosenColour(), makeColour(1, 2, 3));
        ClickIn(dlg, CDlgBase::kCloseId);
    });
    h->Click(id::kLevelColour + 0);
    EXPECT_EQ(h->profile().dpi.levelColors[0], makeColour(1, 2, 3));
    EXPECT_FALSE(window().HasTimer(timer::kApply));
    h->Settle();
    EXPECT_EQ(h->FramesWritten(), before);

    // The red swatch, confirmed: the level's colour, one colour frame.
    WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
        const int s = dlg.scale();
        test::Click(&dlg, {255 * s, 46 * s});
        ClickIn(dlg, CDlgBase::kConfirmId);
    });
    h->Click(id::kLevelColour + 0);
    EXPECT_EQ(h->profile().dpi.levelColors[0], kRed);
    EXPECT_EQ(Ctl<CColorSelectButton>(id::kLevelColour + 0)->colour, kRed);
    WaitForWrite();
    EXPECT_EQ(h->FramesWritten() - before, 1);
    // The confirmed colour reaches the mouse as level 1's colour.
    EXPECT_EQ(h->mouse().settings().dpiColours[0], kRed);
}

// ---- Lighting page ------------------------------------------------------

class LightingPageTest : public PageTest {
protected:
    CComboLightingPopup* OpenMenu() {
        // Returns null when no effect menu opened.
        h->Click(id::kEffect);
        return dynamic_cast<CComboLightingPopup*>(window().Popup(popup_slot::kEffectMenu));
    }
    // Chooses menu entry `index` (0-7) with a real click.
    void Choose(int index) {
        CComboLightingPopup* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        const QPoint at = menu->Items()[static_cast<std::size_t>(index)].rect.toQRect().center();
        // The pointer moves onto the entry before clicking, so the popup sees the hover first, as
        // with a real mouse.
        test::Move(menu, at);
        test::Click(menu, at);
    }
    int MenuIndexOf(int effect) {
        // Finds the menu position of an effect code by searching the menu table; -1 when the code
        // is not on it.
        for (std::size_t i = 0; i < edit::kEffectMenu.size(); ++i)
            if (edit::kEffectMenu[i] == effect)
                return static_cast<int>(i);
        return -1;
    }
    void ChooseEffect(int effect) { Choose(MenuIndexOf(effect)); }
    bool Shown(int id) { return window().GetControl(id)->IsVisible(); }
    CColorSelectCheckButton* Choice(int i) {
        return Ctl<CColorSelectCheckButton>(id::kFirstColourChoice + i);
    }
    // A single click on a colour choice and its wait (the double-click interval).
    void ToggleChoice(int i) {
        // A single click only starts timer i + 1; the toggle happens when that timer fires, once
        // the double-click interval is over.
        h->Click(id::kFirstColourChoice + i);
        EXPECT_TRUE(window().HasTimer(static_cast<unsigned>(i + 1)));
        ASSERT_TRUE(h->PumpUntil([&] { return !window().HasTimer(static_cast<unsigned>(i + 1)); }));
    }
    const LightingZone1& Lighting() { return h->profile().lighting1; }
};

TEST_F(LightingPageTest, TheMenuOffersTheEightEffectsAndShowsEachOnesControls) {
    Start();
    CComboLightingPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Ctl<CComboButton>(id::kEffect)->popupOpen);
    ASSERT_EQ(menu->Items().size(), 8u);
    // Menu codes in order and their language entries; each entry is 99 plus the code, e.g. code 9
    // gives 108.
    const int codes[] = {1, 2, 3, 4, 5, 6, 9, 10};
    const int entries[] = {100, 101, 102, 103, 104, 105, 108, 109};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(menu->Items()[static_cast<std::size_t>(k)].code, codes[k]);
        EXPECT_EQ(menu->Items()[static_cast<std::size_t>(k)].text.toStdU16String(),
                  h->language()[entries[k]]);
    }
    // Closed so the first Choose below opens the menu afresh.
    window().ClosePopup(popup_slot::kEffectMenu);

    // Shown colour choices, speed, brightness, direction by effect.
    const struct {
        int effect, colours;
        bool speed, brightness, direction;
    } rows[] = {{1, 0, true, false, true},  {2, 7, true, false, false}, {3, 1, false, true, false},
                {4, 0, true, false, false}, {5, 0, true, false, false}, {6, 5, false, false, false},
                {9, 0, true, false, false}, {0, 0, false, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.effect);
        ChooseEffect(row.effect);
        // Choosing an entry closes the menu and clears the box's open state.
        EXPECT_EQ(window().Popup(popup_slot::kEffectMenu), nullptr);
        EXPECT_FALSE(Ctl<CComboButton>(id::kEffect)->popupOpen);
        EXPECT_EQ(edit::currentEffect(h->profile()), row.effect);
        EXPECT_EQ(Ctl<CComboButton>(id::kEffect)->displayText.toStdU16String(),
                  h->language()[edit::effectNameEntry(row.effect)]);
        EXPECT_EQ(Shown(id::kColourLabel), row.colours > 0);
        for (int i = 0; i < id::kColourChoiceCount; ++i)
            EXPECT_EQ(Shown(id::kFirstColourChoice + i), i < row.colours) << i;
        for (int c : {id::kSpeed, id::kSpeedText, id::kSpeedLabel, id::kSpeedTrack})
            EXPECT_EQ(Shown(c), row.speed) << c;
        for (int c :
             {id::kBrightness, id::kBrightnessText, id::kBrightnessLabel, id::kBrightnessTrack})
            EXPECT_EQ(Shown(c), row.brightness) << c;
        for (int c : {id::kDirectionFirst, id::kDirectionSecond, id::kDirectionLabel})
            EXPECT_EQ(Shown(c), row.direction) << c;
        // Each effect is waited out so the mouse's mode is checked after its own write.
        WaitForWrite();
        EXPECT_EQ(h->mouse().settings().lighting.mode, row.effect);
    }
    // No frame broke the virtual mouse's protocol rules throughout.
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

TEST_F(LightingPageTest, EveryEffectKeepsItsOwnColoursAndValues) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kBreathing, 0, 0};
        p.lighting1.fixedColor[2][0] = makeColour(10, 20, 30);
        p.lighting1.fixedColor[2][4] = makeColour(200, 100, 50);
        p.lighting1.colorSelected[2] = {1, 0, 1, 0, 1, 0, 0, 0, 0, 0};
        p.lighting1.speed[2] = 4;
        p.lighting1.speed[1] = 0;
        p.lighting1.direction[1] = 0;
        p.lighting1.direction[2] = 0;
    });
    // The speed text shows the step plus one: effect 2's stored 4 reads "5".
    EXPECT_EQ(Ctl<CStaticText>(id::kSpeedText)->Caption(), "5");
    ChooseEffect(effect::kRainbowWave);
    // Effect 1's stored speed 0 reads "1".
    EXPECT_EQ(Ctl<CStaticText>(id::kSpeedText)->Caption(), "1");
    // A stored direction of 0 shows as the second direction button.
    EXPECT_TRUE(RadioSelected(window().ui().radioState, id::kDirectionSecond));
    // The first direction button, for effect 1 only.
    h->Click(id::kDirectionFirst);
    // The first button stores direction 1, for effect 1 only.
    EXPECT_EQ(Lighting().direction[1], 1);
    WaitForWrite();
    EXPECT_EQ(h->mouse().settings().lighting.direction, 1);

    ChooseEffect(effect::kBreathing);
    EXPECT_EQ(Choice(0)->colour, makeColour(10, 20, 30));
    EXPECT_EQ(Choice(4)->colour, makeColour(200, 100, 50));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Choice(i)->selected, i % 2 == 0 && i <= 4) << i;
    EXPECT_EQ(Ctl<CStaticText>(id::kSpeedText)->Caption(), "5");
    EXPECT_EQ(Lighting().direction[2], 0) << "effect 1's direction stays its own";
    WaitForWrite();
    EXPECT_EQ(h->mouse().settings().lighting.mode, effect::kBreathing);
    // Only selected choices are sent, in choice order: 0, 2 and 4.
    EXPECT_EQ(h->mouse().settings().lighting.colours,
              (std::vector<Colour>{makeColour(10, 20, 30), Lighting().fixedColor[2][2],
                                   makeColour(200, 100, 50)}));
}

TEST_F(LightingPageTest, NearTheScreensBottomTheEffectMenuMovesUpAsTheFunctionMenuDoes) {
    Start();
    const QRect screen = window().screen()->geometry();
    // The window hangs below the screen: the box's bottom on the screen's last row.
    window().move(window().x(), screen.bottom() - Ctl<CComboButton>(id::kEffect)->GetRect().bottom);
    h->Pump(20);
    CComboLightingPopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Global y of the box's bottom, where the menu would open if it fit.
    const int below =
        window().mapToGlobal(QPoint(0, Ctl<CComboButton>(id::kEffect)->GetRect().bottom)).y();
    const int overflow = below + menu->height() - screen.bottom();
    ASSERT_GT(overflow, 0);
    // The menu moves up by its overflow plus 20: with below 1000, height 300 and screen bottom
    // 1079, the overflow is 221 and the menu's top is 759.
    EXPECT_EQ(menu->y(), below - overflow - 20);
    EXPECT_LE(menu->geometry().bottom(), screen.bottom());
    window().ClosePopup(popup_slot::kEffectMenu);

    // Where it fits it opens under the box.
    window().move(window().x(), screen.top());
    h->Pump(20);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // With room below, the menu's top is the box's bottom.
    EXPECT_EQ(
        menu->y(),
        window().mapToGlobal(QPoint(0, Ctl<CComboButton>(id::kEffect)->GetRect().bottom)).y());
}

// A drag of the thumb released above or below the strip ends like one
// released on it: the value goes to the mouse.
TEST_F(LightingPageTest, ASliderDraggedAndReleasedOffItsStripWritesTheValue) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kSteady, 0, 0};
        // The steady effect's brightness is stored at index 3; step 3 is the highest.
        p.lighting1.brightness[3] = 3;
    });
    auto* slider = Ctl<CSliderControl>(id::kBrightness);
    const int before = h->FramesWritten(proto::kCmdLighting);
    const Rect r = slider->GetRect();
    const int y = r.toQRect().center().y();
    const auto stop = [&](int i) { return slider->Stops()[static_cast<std::size_t>(i)]; };
    test::Move(&window(), {stop(3), y});
    test::Press(&window(), {stop(3), y});
    // A point 4 scaled pixels above the strip, at stop 1.
    const QPoint above(stop(1), r.top - 4 * window().scale());
    test::Move(&window(), above, Qt::LeftButton);
    test::Move(&window(), {r.left - 200, above.y()}, Qt::LeftButton);
    // Far left of the strip the thumb pins to stop 0, which reads 25%.
    EXPECT_EQ(Ctl<CStaticText>(id::kBrightnessText)->Caption(), "25%")
        << "the thumb follows to the end stop outside the strip";
    test::Release(&window(), {r.left - 200, above.y()});
    // Released off the strip, the value is stored as if released on it.
    EXPECT_EQ(Lighting().brightness[3], 0);
    WaitForWrite();
    EXPECT_EQ(h->FramesWritten(proto::kCmdLighting) - before, 1);
    // The mouse's level byte holds brightness step plus one in its high nibble: step 0 sends 1.
    EXPECT_EQ(h->mouse().settings().lighting.levelByte >> 4, 1);
}

TEST_F(LightingPageTest, SlidersShowTheirTextsWhileDraggedAndWriteOnRelease) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kSteady, 0, 0};
        p.lighting1.brightness[3] = 3;
    });
    auto* slider = Ctl<CSliderControl>(id::kBrightness);
    auto* text = Ctl<CStaticText>(id::kBrightnessText);
    // Brightness reads as (step + 1) * 25%, so step 3 reads 100%.
    EXPECT_EQ(text->Caption(), "100%");
    const int before = h->FramesWritten(proto::kCmdLighting);
    const int y = slider->GetRect().toQRect().center().y();
    const auto stop = [&](int i) { return slider->Stops()[static_cast<std::size_t>(i)]; };
    test::Move(&window(), {stop(3), y});
    test::Press(&window(), {stop(3), y});
    test::Move(&window(), {stop(0), y}, Qt::LeftButton);
    EXPECT_EQ(text->Caption(), "25%");
    EXPECT_EQ(Lighting().brightness[3], 0);
    // During the drag the value is stored and marked pending, but the write waits for the release.
    EXPECT_TRUE(window().Pending().settings);
    EXPECT_FALSE(window().HasTimer(timer::kApply)) << "no write while the thumb moves";
    test::Move(&window(), {stop(1), y}, Qt::LeftButton);
    test::Release(&window(), {stop(1), y});
    EXPECT_EQ(text->Caption(), "50%");
    EXPECT_EQ(Lighting().brightness[3], 1);
    WaitForWrite();
    EXPECT_EQ(h->FramesWritten(proto::kCmdLighting) - before, 1);
    // Step 1 sends 2 in the high nibble.
    EXPECT_EQ(h->mouse().settings().lighting.levelByte >> 4, 2);

    // The speed of another effect: "%d" of the step plus one.
    ChooseEffect(effect::kNeon);
    WaitForWrite();
    auto* speed = Ctl<CSliderControl>(id::kSpeed);
    const int sy = speed->GetRect().toQRect().center().y();
    test::Move(&window(), {speed->Stops()[0], sy});
    // The press lands on the thumb's current stop, so the drag starts from the stored speed.
    test::Press(&window(), {speed->Stops()[static_cast<std::size_t>(speed->GetPos())], sy});
    test::Move(&window(), {speed->Stops()[4], sy}, Qt::LeftButton);
    test::Release(&window(), {speed->Stops()[4], sy});
    EXPECT_EQ(Ctl<CStaticText>(id::kSpeedText)->Caption(), "5");
    // Stop 4 stores step 4, which reads "5".
    EXPECT_EQ(Lighting().speed[effect::kNeon], 4);
    EXPECT_EQ(Lighting().brightness[3], 1) << "the steady effect keeps its brightness";
}

TEST_F(LightingPageTest, AClickTogglesAfterItsWaitAndTheLastNeededColoursStay) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kMultiColour, 0, 0};
        // Effect 6 with choices 0 and 1 selected.
        p.lighting1.colorSelected[6] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    const int before = h->FramesWritten();
    // Two selected: unselecting one is refused with the notice.
    ToggleChoice(0);
    // Unselecting one of two is refused: it stays selected, and the notice shows language entry
    // 392.
    EXPECT_TRUE(Choice(0)->selected);
    EXPECT_EQ(Lighting().colorSelected[6][0], 1);
    EXPECT_EQ(CAttentionDlg::LastMessage().toStdU16String(), h->language()[392]);
    h->Settle();
    // The refusal sends nothing.
    EXPECT_EQ(h->FramesWritten(), before);

    // A third is selected; then one of three may go.
    ToggleChoice(3);
    EXPECT_TRUE(Choice(3)->selected);
    WaitForWrite();
    // Adding the third choice makes one frame.
    EXPECT_EQ(h->FramesWritten() - before, 1);
    ToggleChoice(0);
    EXPECT_FALSE(Choice(0)->selected);
    EXPECT_EQ(Lighting().colorSelected[6][0], 0);
    WaitForWrite();
    // Removing one of three is allowed and makes a second frame.
    EXPECT_EQ(h->FramesWritten() - before, 2);
    EXPECT_EQ(h->mouse().totalViolations(), 0);

    // Effect 3's one colour never goes.
    ChooseEffect(effect::kSteady);
    ToggleChoice(0);
    EXPECT_TRUE(Choice(0)->selected);
    // The steady effect's single colour is refused with language entry 390 instead.
    EXPECT_EQ(CAttentionDlg::LastMessage().toStdU16String(), h->language()[390]);
}

TEST_F(LightingPageTest, ADoubleClickOpensThePaletteAndDoesNotToggle) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kBreathing, 0, 0};
        p.lighting1.colorSelected[2] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        p.lighting1.fixedColor[2][1] = makeColour(0, 0, 255);
    });
    const int before = h->FramesWritten();
    // Choice 1, whose click timer is 2.
    const QPoint at = Centre(id::kFirstColourChoice + 1);
    // Press, release, press (with its double click) and release, as the
    // window system delivers them; the palette opens at the last release.
    auto doubleClick = [&] {
        test::Move(&window(), at);
        test::Press(&window(), at);
        test::Release(&window(), at);
        // The first click has started the toggle wait.
        EXPECT_TRUE(window().HasTimer(2));
        test::Press(&window(), at);
        test::DoubleClick(&window(), at);
        // The double-click event cancels the waiting toggle before it fires.
        EXPECT_FALSE(window().HasTimer(2));
        test::Release(&window(), at);
    };
    // Cancelled: the choice stays selected and nothing is sent.
    WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
        EXPECT_EQ(dlg.ChosenColour(), makeColour(0, 0, 255));
        // The window has released its mouse grab before the palette runs.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the window let the pointer go";
        ClickIn(dlg, CDlgBase::kCloseId);
    });
    doubleClick();
    EXPECT_FALSE(window().HasTimer(2));
    // Longer than any toggle wait still outstanding, to prove none fires late.
    h->Pump(300);
    EXPECT_TRUE(Choice(1)->selected);
    h->Settle();
    // A closed palette sends nothing.
    EXPECT_EQ(h->FramesWritten(), before);

    // Confirmed: the new colour, still selected.
    WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
        const int s = dlg.scale();
        test::Click(&dlg, {255 * s, 46 * s});
        ClickIn(dlg, CDlgBase::kConfirmId);
    });
    doubleClick();
    // The confirmed colour replaces choice 1's stored colour and its button colour.
    EXPECT_EQ(Lighting().fixedColor[2][1], kRed);
    EXPECT_EQ(Choice(1)->colour, kRed);
    h->Pump(300);
    EXPECT_TRUE(Choice(1)->selected);
    WaitForWrite();
    EXPECT_EQ(h->FramesWritten() - before, 1);
    // Choice 1 is the second selected choice, so its colour is the second one sent.
    EXPECT_EQ(h->mouse().settings().lighting.colours[1], kRed);

    // A later single click toggles as usual.
    ToggleChoice(1);
    EXPECT_FALSE(Choice(1)->selected);
}

// A double click as slow as the desktop allows: the first click's wait
// lasts the whole double-click interval, so only the palette opens.
TEST_F(LightingPageTest, ASlowDoubleClickWithinTheDesktopsIntervalDoesNotToggle) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // Set long so the 400 ms gap below falls well inside it; the old value is restored at the end.
    hints->setMouseDoubleClickInterval(1500);
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kBreathing, 0, 0};
        p.lighting1.colorSelected[2] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    const QPoint at = Centre(id::kFirstColourChoice + 1);
    test::Click(&window(), at);
    h->Pump(400);  // a slow second click, well inside the interval
    EXPECT_TRUE(window().HasTimer(2)) << "the toggle still waits";
    EXPECT_TRUE(Choice(1)->selected);
    bool paletteOpened = false;
    WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
        paletteOpened = true;
        ClickIn(dlg, CDlgBase::kCloseId);
    });
    test::Press(&window(), at);
    test::DoubleClick(&window(), at);
    test::Release(&window(), at);
    // The second click's double-click event opens the palette even after the long gap.
    EXPECT_TRUE(paletteOpened);
    EXPECT_FALSE(window().HasTimer(2));
    EXPECT_TRUE(Choice(1)->selected);
    EXPECT_EQ(Lighting().colorSelected[2][1], 1);
    hints->setMouseDoubleClickInterval(interval);
}

TEST_F(LightingPageTest, AClickStillWaitingWhenTheEffectChangesTogglesNothing) {
    Start([](ProfileSettings& p) {
        p.lighting1.modeValue = {effect::kBreathing, 0, 0};
        p.lighting1.colorSelected[2] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    });
    h->Click(id::kFirstColourChoice + 0);
    // Choice 0 of effect 2 waits on timer 1.
    ASSERT_TRUE(window().HasTimer(1));
    ChooseEffect(effect::kSteady);
    // Changing the effect cancels the waiting toggle.
    EXPECT_FALSE(window().HasTimer(1));
    h->Pump(300);
    EXPECT_EQ(Lighting().colorSelected[2][0], 1);
    // Neither effect 2's choice nor the steady effect's choice was toggled.
    EXPECT_EQ(Lighting().colorSelected[3][0], 1);
    // No refusal notice is left visible among the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<CAttentionDlg*>(w) != nullptr && w->isVisible())
            << "no refusal for the steady colour either";
}

// Each handler whose value lives in a control gathers every such value
// before its write: the hidden debounce slider turns a stored 13 into 12.
TEST_F(PageTest, DpiAndLightingHandlersCollectBeforeTheirWrite) {
    Start([](ProfileSettings& p) {
        p.dpi.onOffFlags = 0x3F;
        p.lighting1.modeValue = {effect::kRainbowWave, 0, 0};
        // The debounce setting starts at 13 so that collection visibly turns it into 12.
        setTextInt(p, TextSetting::KeyDebounce, 13);
    });
    // Drags the thumb from its current stop to stop 1 if it is at 0, else to stop 0, so the value
    // always changes.
    auto drag = [&](int id) {
        auto* slider = Ctl<CSliderControl>(id);
        const int y = slider->GetRect().toQRect().center().y();
        const int from = slider->Stops()[static_cast<std::size_t>(slider->GetPos())];
        const int to = slider->Stops()[slider->GetPos() == 0 ? 1u : 0u];
        test::Move(&window(), {from, y});
        test::Press(&window(), {from, y});
        test::Move(&window(), {to, y}, Qt::LeftButton);
        test::Release(&window(), {to, y});
    };
    auto expectEvened = [&](const char* handler, const std::function<void()>& act) {
        SCOPED_TRACE(handler);
        // Reset before each handler, so each one must do its own collecting to produce 12.
        setTextInt(h->profile(), TextSetting::KeyDebounce, 13);
        act();
        EXPECT_EQ(textInt(h->profile(), TextSetting::KeyDebounce), 12);
        WaitForWrite();
    };
    // Mask 0x3F enables levels 1-6; unticking level 6 leaves five enabled, so it is accepted.
    expectEvened("level enable", [&] { h->Click(id::kLevelEnable + 5); });
    expectEvened("level value", [&] {
        WhenModal<CDPIValueSettingDlg>(
            [&](CDPIValueSettingDlg& dlg) { ClickIn(dlg, CDlgBase::kConfirmId); });
        h->Click(id::kLevelValue + 1);
    });
    expectEvened("level colour", [&] {
        WhenModal<CColorPaletteDlg>(
            [&](CColorPaletteDlg& dlg) { ClickIn(dlg, CDlgBase::kConfirmId); });
        h->Click(id::kLevelColour + 1);
    });
    expectEvened("speed", [&] { drag(id::kSpeed); });
    expectEvened("direction", [&] {
        // Clicks whichever direction button is not selected, so the value changes.
        h->Click(RadioSelected(window().ui().radioState, id::kDirectionFirst)
                     ? id::kDirectionSecond
                     : id::kDirectionFirst);
    });
    // Brightness controls show only for the steady effect, so the effect is changed and the window
    // refreshed before dragging.
    h->profile().lighting1.modeValue = {effect::kSteady, 0, 0};
    window().Refresh();
    expectEvened("brightness", [&] { drag(id::kBrightness); });
}

// The two panels with disabled levels and the effect menu open, and both
// dialogs as the window opens them, at scale 1 and 2, for a look.
TEST_F(PageTest, PanelsMenuAndDialogsRenderAtScaleOneAndTwo) {
    const QString folder = QStringLiteral(VANTOR_RENDER_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int scale = 1; scale <= 2; ++scale) {
        // Each scale starts its own harness and window.
        SCOPED_TRACE(scale);
        Start(
            [this](ProfileSettings& p) {
                p.dpi.onOffFlags = 0x1B;  // levels 1, 2, 4, 5; level 4 current
                p.dpi.currentLevel = 2;
                // The effect goes through the edit rules, so the profile holds a valid multicolour
                // setup.
                ASSERT_TRUE(edit::chooseEffect(p, effect::kMultiColour, h->language()).accepted());
            },
            scale);
        EXPECT_EQ(Ctl<CDPIRadioButton>(id::kLevelSelector + 3)->labelColour, kSelectorRed);
        EXPECT_TRUE(Ctl<CDPIRadioButton>(id::kLevelSelector + 2)->IsDisabled());
        const QString suffix = QStringLiteral("@%1x.png").arg(scale);
        h->Click(id::kEffect);
        auto* menu = dynamic_cast<CComboLightingPopup*>(window().Popup(popup_slot::kEffectMenu));
        ASSERT_NE(menu, nullptr);
        // The effect menu is 189 units wide at each scale.
        EXPECT_EQ(menu->width(), 189 * scale);
        EXPECT_TRUE(menu->Surface().save(folder + "/effect-menu" + suffix));
        // The DPI and lighting panels are cut from the whole window render, scaled with it.
        const QImage panels =
            window().RenderWindow().copy(QRect(836 * scale, 30 * scale, 280 * scale, 440 * scale));
        EXPECT_TRUE(panels.save(folder + "/dpi-lighting-panels" + suffix));
        h->Click(id::kEffect);  // a second click closes the menu
        EXPECT_EQ(window().Popup(popup_slot::kEffectMenu), nullptr);

        // Each dialog is saved as it renders and then closed, which ends it so the click that
        // opened it returns.
        auto render = [&](CDlgBase& dlg, const char* name) {
            EXPECT_TRUE(dlg.RenderWindow().save(folder + "/" + name + suffix));
            ClickIn(dlg, CDlgBase::kCloseId);
        };
        WhenModal<CDPIValueSettingDlg>([&](CDPIValueSettingDlg& d) { render(d, "dpi-value"); });
        h->Click(id::kLevelValue + 0);
        WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& d) { render(d, "palette"); });
        h->Click(id::kLevelColour + 0);
    }
}

}  // namespace
}  // namespace vantor
