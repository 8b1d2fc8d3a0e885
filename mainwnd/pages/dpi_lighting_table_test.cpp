// The DPI and lighting pages across their tables: each of the six shown
// levels' enable box (with the current level in several places), value box
// and colour button, and each entry of the effect menu. Every row checks that
// its own level or effect changed and no other, and the one frame the mouse
// receives.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <bit>

#include "dialogs/color_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"
#include "mainwnd/testing/page_fixture.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/popup_menus.h"
#include "ui/radio_button.h"

namespace vantor {
namespace {

using namespace mainwnd;

constexpr int kShownLevels = 6;
constexpr Colour kCurrentMark = 255;  // red, in the selector's label

class DpiTable : public test::PageFixture {
protected:
    CDPIRadioButton* Selector(int level) {
        return Ctl<CDPIRadioButton>(id::kLevelSelector + level);
    }
    // The level marked current on the page: the only red selector.
    int MarkedLevel() {
        int marked = -1;
        for (int i = 0; i < kShownLevels; ++i)
            if (Selector(i)->labelColour == kCurrentMark) {
                EXPECT_EQ(marked, -1) << "two levels marked current";
                marked = i;
            }
        return marked;
    }
    // The ordinal among the enabled levels of `level`.
    static int OrdinalOf(std::uint8_t mask, int level) {
        return std::popcount(static_cast<unsigned>(mask & ((1u << level) - 1)));
    }
    // The page, the profile and the mouse agree: `mask` enabled, `level` current.
    void ExpectLevels(std::uint8_t mask, int level) {
        EXPECT_EQ(h->profile().dpi.onOffFlags, mask);
        EXPECT_EQ(h->profile().dpi.currentLevel, OrdinalOf(mask, level));
        EXPECT_EQ(MarkedLevel(), level);
        for (int i = 0; i < kShownLevels; ++i) {
            const bool on = (mask >> i) & 1;
            EXPECT_EQ(Ctl<CCheckButton>(id::kLevelEnable + i)->checked, on) << i;
            EXPECT_EQ(Selector(i)->IsDisabled(), !on) << i;
        }
        WaitForWrite();
        EXPECT_EQ(h->mouse().settings().dpi.enabledMask, mask);
        EXPECT_EQ(h->mouse().settings().dpi.currentLevel, OrdinalOf(mask, level) + 1);
    }
};

class DpiEnableTable : public DpiTable, public ::testing::WithParamInterface<int> {};

// With all six levels on and level `current` current, each level is turned
// off and on again in turn. The current level stays the same level while it
// stays on; turned off, the level below takes over (above, for the first).
TEST_P(DpiEnableTable, EachLevelOffAndOnKeepsTheCurrentLevelWherePossible) {
    const int start = GetParam();
    Start({}, [&](SettingsModel& model) {
        model.store.current().dpi.onOffFlags = 0x3F;
        model.store.current().dpi.currentLevel = static_cast<std::uint8_t>(start);
    });
    ASSERT_EQ(MarkedLevel(), start);
    int current = start;
    for (int level = 0; level < kShownLevels; ++level) {
        SCOPED_TRACE(testing::Message()
                     << "level " << level + 1 << ", level " << current + 1 << " current");
        const auto off = static_cast<std::uint8_t>(0x3F & ~(1 << level));
        if (level == current)
            current = level > 0 ? level - 1 : 1;
        FrameMark mark = MarkFrames(proto::kCmdDpiLevels);
        h->Click(id::kLevelEnable + level);
        ExpectLevels(off, current);
        ExpectOneFrameSince(mark);

        mark = MarkFrames(proto::kCmdDpiLevels);
        h->Click(id::kLevelEnable + level);
        ExpectLevels(0x3F, current);
        ExpectOneFrameSince(mark);
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

INSTANTIATE_TEST_SUITE_P(CurrentLevels, DpiEnableTable, ::testing::Values(0, 2, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1) + "Current";
                         });

// Level i's value box, moved i + 1 steps up in the value dialog: that level's
// step and selector change, no other, and the mouse's registers follow.
TEST_F(DpiTable, EachLevelsValueBoxSetsThatLevelsStep) {
    Start({}, [](SettingsModel& model) {
        for (int i = 0; i < kDpiLevelCount; ++i)
            model.store.current().dpi.levelCodes[static_cast<std::size_t>(i)] = 5;
    });
    const DpiStepTable& steps = window().Context().steps;
    ASSERT_GT(steps.count, 5 + kShownLevels);
    for (int level = 0; level < kShownLevels; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        auto codes = h->profile().dpi.levelCodes;
        const int step = 5 + level + 1;
        WhenModal<CDPIValueSettingDlg>([&](CDPIValueSettingDlg& dlg) {
            EXPECT_EQ(dlg.Index(), 5);
            for (int n = 0; n <= level; ++n) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QApplication::sendEvent(&dlg, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
                QApplication::sendEvent(&dlg, &release);
            }
            EXPECT_EQ(dlg.Index(), step);
            ClickIn(dlg, CDlgBase::kConfirmId);
        });
        const FrameMark mark = MarkFrames(proto::kCmdDpiLevels);
        h->Click(id::kLevelValue + level);
        codes[static_cast<std::size_t>(level)] = static_cast<std::uint16_t>(step);
        EXPECT_EQ(h->profile().dpi.levelCodes, codes);
        EXPECT_EQ(Selector(level)->value * 50, steps.dpiOf(step));
        WaitForWrite();
        ExpectOneFrameSince(mark);
        for (int i = 0; i < kShownLevels; ++i)
            EXPECT_EQ(h->mouse().settings().dpi.registers[static_cast<std::size_t>(i)],
                      steps.registerCodeOf(codes[static_cast<std::size_t>(i)]))
                << "register " << i;
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

// Level i's colour button, with a colour picked in the palette: that level's
// colour changes on the page, in the profile and on the mouse, no other.
TEST_F(DpiTable, EachLevelsColourButtonSetsThatLevelsColour) {
    Start({}, [](SettingsModel& model) {
        for (int i = 0; i < kDpiLevelCount; ++i)
            model.store.current().dpi.levelColors[static_cast<std::size_t>(i)] =
                makeColour(1, 2, static_cast<std::uint8_t>(3 + i));
    });
    for (int level = 0; level < kShownLevels; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        auto colours = h->profile().dpi.levelColors;
        Colour picked = 0;
        WhenModal<CColorPaletteDlg>([&](CColorPaletteDlg& dlg) {
            EXPECT_EQ(dlg.ChosenColour(), colours[static_cast<std::size_t>(level)]);
            // A different place of the colour strip for each level.
            const int s = dlg.scale();
            const Colour initial = dlg.ChosenColour();
            for (int x = 200 + 9 * level; x < 420 && dlg.ChosenColour() == initial; x += 5)
                test::Click(&dlg, {x * s, 46 * s});
            picked = dlg.ChosenColour();
            ClickIn(dlg, CDlgBase::kConfirmId);
        });
        const FrameMark mark = MarkFrames(proto::kCmdDpiColours);
        h->Click(id::kLevelColour + level);
        ASSERT_NE(picked, colours[static_cast<std::size_t>(level)]) << "the palette picked nothing";
        colours[static_cast<std::size_t>(level)] = picked;
        EXPECT_EQ(h->profile().dpi.levelColors, colours);
        EXPECT_EQ(Ctl<CColorSelectButton>(id::kLevelColour + level)->colour, picked);
        WaitForWrite();
        ExpectOneFrameSince(mark);
        for (int i = 0; i < kShownLevels; ++i)
            EXPECT_EQ(h->mouse().settings().dpiColours[static_cast<std::size_t>(i)],
                      colours[static_cast<std::size_t>(i)])
                << "colour " << i;
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

// ---- Lighting --------------------------------------------------------------

// The effect menu's entries in order: the effect each stands for.
constexpr int kMenuEffects[] = {1, 2, 3, 4, 5, 6, 9, 0};
// The language entry naming effect 0-9.
int EffectName(int effect) {
    return effect == 0 ? 109 : 99 + effect;
}

class LightingTable : public test::PageFixture {
protected:
    void Choose(int entry) {
        h->Click(id::kEffect);
        auto* menu = dynamic_cast<CItemPopup*>(window().Popup(popup_slot::kEffectMenu));
        ASSERT_NE(menu, nullptr);
        const QPoint at = menu->Items()[static_cast<std::size_t>(entry)].rect.toQRect().center();
        test::Move(menu, at);
        test::Click(menu, at);
        EXPECT_TRUE(
            h->PumpUntil([&] { return window().Popup(popup_slot::kEffectMenu) == nullptr; }));
    }
};

// Each entry of the effect menu, every one chosen from another effect:
// the effect and its name are stored and shown, and one lighting frame
// gives the mouse the effect with that effect's own speed and brightness.
TEST_F(LightingTable, EveryEffectOfTheMenuIsStoredAndSentWithItsOwnValues) {
    Start({}, [](SettingsModel& model) {
        LightingZone1& l = model.store.current().lighting1;
        l.modeValue = {3, 0, 0};
        for (std::size_t m = 0; m < 10; ++m) {
            l.speed[m] = static_cast<std::uint8_t>(m % 5);
            l.brightness[m] = static_cast<std::uint8_t>((m + 1) % 4);
        }
    });
    for (int entry : {7, 0, 6, 1, 5, 2, 4, 3}) {
        const int effect = kMenuEffects[entry];
        SCOPED_TRACE(testing::Message() << "entry " << entry + 1 << ", effect " << effect);
        const FrameMark mark = MarkFrames(proto::kCmdLighting);
        Choose(entry);
        const LightingZone1& l = h->profile().lighting1;
        EXPECT_EQ(l.modeValue[0], effect);
        EXPECT_EQ(l.name, Text(EffectName(effect)));
        EXPECT_EQ(Ctl<CComboButton>(id::kEffect)->displayText.toStdU16String(),
                  Text(EffectName(effect)));
        WaitForWrite();
        ExpectOneFrameSince(mark);
        const auto& sent = h->mouse().settings().lighting;
        EXPECT_EQ(sent.mode, effect);
        const auto m = static_cast<std::size_t>(effect);
        EXPECT_EQ(sent.levelByte, (l.brightness[m] + 1) << 4 | (l.speed[m] + 1));
    }
    EXPECT_EQ(h->mouse().totalViolations(), 0);
}

}  // namespace
}  // namespace vantor
