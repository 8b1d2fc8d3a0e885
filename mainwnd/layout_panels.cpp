// The controls of the right column's six panels. Each panel is laid out
// under its header's creation place (h below) and moves with the header
// (panels.cpp). Controls the window never shows are created hidden; they
// still hold values that the refresh and collect operations use.
#include "edit/lighting_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/radio_word.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "model/polling_rate.h"
#include "platform/draw_text.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/level_slider.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"

namespace vantor {

using namespace mainwnd;

namespace {

// Flags shared by every caption and value readout here; value readouts add dt::kCenter to them.
constexpr unsigned kLabel = dt::kSingleLine;
// Colour of the value readouts beside the lighting and debounce sliders; captions use
// kCaptionNormal instead.
constexpr Colour kValueColour = makeColour(255, 255, 255);

// DPI levels: the window shows six, side by side 37 units apart, centred
// in the panel.
constexpr int kShownLevels = 6;
// Distance between neighbouring level columns. With a first bar at 881, level 2's bar starts at
// 881 + 2 × 37 = 955 and level 5's at 1066.
constexpr int kLevelSpacing = 37;
constexpr int kFirstBarLeft = 881;
// Width of each level bar. Every other control in a level's column is centred on the bar's middle,
// x + 3.5.
constexpr int kBarWidth = 7;

// Hidden pointer sliders: stops 0-20, as the desktop's own settings count.
constexpr int kPointerStops = 21;
// Key debounce: 0-254 ms in steps of 2.
constexpr int kDebounceStops = 128;

}  // namespace

// Builds kDpiLevelCount columns in five passes, one pass per kind of control, so each kind's
// controls are created together. Only the first kShownLevels columns are visible. The level
// sliders and the value-show controls share one rectangle per level.
void CVantorDlg::CreateDpiPanel() {
    const Panel panel = Panel::Dpi;
    const int h = CreationTop(panel);
    auto column = [](int level) { return kFirstBarLeft + kLevelSpacing * level; };
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int x = column(i);
        // The check box spans x-4 to x+11, which is 15 units wide, so its middle is x + 3.5, the
        // bar's middle.
        auto* box =
            AddToPanel<CCheckButton>(panel, id::kLevelEnable + i, L(x - 4, h + 35, x + 11, h + 50),
                                     QString(), dt::kCenter, i < kShownLevels);
        box->LoadImages(Skin(QStringLiteral("check_button_dpi_nr.png")),
                        Skin(QStringLiteral("check_button_dpi_ov.png")),
                        Skin(QStringLiteral("check_button_dpi_dn.png")));
        // The accessible names count levels from 1, so level 0 is read as 1.
        box->SetAccessibleName(Text(text::kLevelOn).arg(i + 1));
    }
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int x = column(i);
        // The same rectangle is passed both as the control's place and as the following argument.
        const Rect swatch = L(x - 3, h + 56, x + 10, h + 69);
        AddToPanel<CColorSelectButton>(panel, id::kLevelColour + i, swatch, QString(), swatch,
                                       i < kShownLevels)
            ->SetAccessibleName(Text(text::kLevelColour).arg(i + 1));
    }
    // Both the level sliders and the value-show controls get the step table's count, so a position
    // means the same step in each.
    const int steps = ctx_.steps.count;
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int x = column(i);
        // Created with false as its last argument, unlike the other per-level controls, whose last
        // argument is i < kShownLevels. The slider sits under the value-show control of the same
        // level, in the same rectangle.
        auto* bar = AddToPanel<CVerticalSliderControl>(panel, id::kLevelSlider + i,
                                                       L(x, h + 75, x + kBarWidth, h + 175), steps,
                                                       0, 0, QString(), false);
        bar->LoadBackground(Skin(QStringLiteral("mouse\\dpi_bar_1.png")));
        bar->LoadFill(Skin(QStringLiteral("mouse\\dpi_bar_2.png")));
        bar->SetAccessibleName(Text(text::kLevelSlider).arg(i + 1));
    }
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int x = column(i);
        auto* value = AddToPanel<CDPIValueShowControl>(panel, id::kLevelValue + i,
                                                       L(x, h + 75, x + kBarWidth, h + 175), steps,
                                                       0, 0, QString(), i < kShownLevels);
        value->LoadBackground(Skin(QStringLiteral("mouse\\dpi_bar_1.png")));
        value->LoadFill(Skin(QStringLiteral("mouse\\dpi_bar_2.png")));
        value->SetAccessibleName(Text(text::kLevelBar).arg(i + 1));
    }
    // One plate image is loaded once and passed for all three states, so a selector looks the same
    // normal, hovered and pressed.
    const QString plate = Skin(QStringLiteral("dpi_value.png"));
    for (int i = 0; i < kDpiLevelCount; ++i) {
        const int x = column(i);
        // The selector is 36 units wide, from x-15 to x+21, so its middle is x + 3, about the
        // bar's middle.
        auto* selector = AddToPanel<CDPIRadioButton>(panel, id::kLevelSelector + i,
                                                     L(x - 15, h + 185, x + 21, h + 199), QString(),
                                                     i + 1, i < kShownLevels);
        selector->LoadImages(plate, plate, plate);
        // The figure stands in the eleven units above the plate's dash.
        selector->SetFont(S(12), QString::fromStdU16String(ui().font.face));
        selector->SetAccessibleName(Text(text::kLevelValue).arg(i + 1));
    }
}

// Creates the effect box first, then the two slider rows and the colour and direction row, and the
// captions last. Captions at the same top share one rectangle: brightness and speed at h+67,
// colours and direction at h+117.
void CVantorDlg::CreateLightingPanel() {
    const Panel panel = Panel::Lighting;
    const int h = CreationTop(panel);
    // Clicks on this box come back as msg::kEffectBox carrying id::kEffect. The lighting handlers
    // check that id and open the effect menu through OnEffectBoxClicked.
    auto* effect = AddToPanel<CComboButton>(panel, msg::kEffectBox, id::kEffect,
                                            L(880, h + 37, 1068, h + 59), QString(), QString());
    effect->LoadImages(Skin(QStringLiteral("combo3_nr.png")),
                       Skin(QStringLiteral("combo3_ov.png")));
    effect->SetMargins(S(8), S(22));
    effect->SetAccessibleName(Text(text::kLightingEffect));
    CreateLightingSliders(h);
    CreateColourAndDirectionRow(h);

    // The rows' captions, after the controls they name.
    const struct {
        int id;
        int top;
        int entry;
    } labels[] = {{id::kColourLabel, h + 117, text::kColours},
                  {id::kBrightnessLabel, h + 67, text::kBrightness},
                  {id::kSpeedLabel, h + 67, text::kSpeed},
                  {id::kDirectionLabel, h + 117, text::kDirection}};
    for (const auto& label : labels)
        AddToPanel<CStaticText>(panel, label.id, L(860, label.top, 1060, label.top + 18),
                                Text(label.entry), kCaptionNormal, kLabel);
}

// Takes the panel's creation top from CreateLightingPanel rather than reading it again.
void CVantorDlg::CreateLightingSliders(int h) {
    const Panel panel = Panel::Lighting;
    // Speed and brightness share one row: an effect has one or the other.
    // The tracks go first so that the thumbs are drawn over them.
    for (int track : {id::kSpeedTrack, id::kBrightnessTrack})
        AddToPanel<CStaticImage>(panel, track, L(870, h + 101, 1040, h + 104))
            ->LoadImageFile(Skin(QStringLiteral("Slider_bar.png")));
    const struct {
        int slider;
        int stops;
        int text;
        int label;
        int entry;
    } rows[] = {
        {id::kBrightness, edit::kLightingBrightnessSteps, id::kBrightnessText, id::kBrightnessLabel,
         text::kBrightness},
        {id::kSpeed, edit::kLightingSpeedSteps, id::kSpeedText, id::kSpeedLabel, text::kSpeed}};
    for (const auto& row : rows) {
        // The slider runs from h+96 to h+109, 13 units tall, so its middle, h+102.5, lines up with
        // the track's middle.
        auto* slider = AddToPanel<CSliderControl>(panel, row.slider, L(870, h + 96, 1040, h + 109),
                                                  row.stops, S(6), S(7), QString());
        slider->LoadThumb(Skin(QStringLiteral("Slider_Circle.png")));
        slider->SetAccessibleName(Text(row.entry));
    }
    // The readouts start empty. OnLightingSlider writes position + 1 for speed and
    // edit::brightnessPercent(position) with a percent sign for brightness.
    for (const auto& row : rows)
        AddToPanel<CStaticText>(panel, row.text, L(1046, h + 93, 1104, h + 111), QString(),
                                kValueColour, kLabel | dt::kCenter);
}

// Colour choices and direction buttons share one row too.
void CVantorDlg::CreateColourAndDirectionRow(int h) {
    const Panel panel = Panel::Lighting;
    for (int i = 0; i < id::kColourChoiceCount; ++i) {
        // Choices are 24 units wide and 30 apart, which leaves a 6-unit gap. Choice 3, for
        // example, spans 952 to 976.
        const int x = 862 + 30 * i;
        auto* choice = AddToPanel<CColorSelectCheckButton>(
            panel, id::kFirstColourChoice + i, L(x, h + 139, x + 24, h + 163), QString());
        choice->LoadImages(Skin(QStringLiteral("color_select_nr.png")),
                           Skin(QStringLiteral("color_select_check.png")));
        choice->SetAccessibleName(Text(text::kColourNumber).arg(i + 1));
    }
    const struct {
        int id;
        const char* look;
        int entry;
    } directions[] = {{id::kDirectionFirst, "up", text::kDirectionUp},
                      {id::kDirectionSecond, "down", text::kDirectionDown}};
    // The two direction buttons sit on the colour choices' row at 862 and 902, over the places of
    // the first two colour choices.
    for (int k = 0; k < 2; ++k) {
        // The look name becomes the image prefix: "up" loads up_nr.png, up_ov.png and
        // up_check.png.
        const QString look = QString::fromLatin1(directions[k].look);
        auto* direction = AddToPanel<CRadioButton>(panel, directions[k].id,
                                                   L(862 + 40 * k, h + 139, 886 + 40 * k, h + 163),
                                                   QString(), radio::kDirection);
        direction->LoadImages(Skin(look + QStringLiteral("_nr.png")),
                              Skin(look + QStringLiteral("_ov.png")),
                              Skin(look + QStringLiteral("_check.png")));
        direction->SetAccessibleName(Text(directions[k].entry));
    }
}

// Every control on this panel is created with false as its last argument except the desktop mouse
// settings button. The hidden controls keep their values all the same.
void CVantorDlg::CreatePointerPanel() {
    const Panel panel = Panel::Pointer;
    const int h = CreationTop(panel);
    // The desktop's own pointer settings, kept in the profile but never
    // shown: only the button that opens the desktop's mouse settings is.
    const struct {
        int id;
        int top;
        int entry;
    } sliders[] = {{id::kPointerSpeed, h + 140, text::kPointerSpeed},
                   {id::kScrollLines, h + 170, text::kLinesToScroll},
                   {id::kDoubleClickSpeed, h + 200, text::kDoubleClickSpeed}};
    for (const auto& s : sliders) {
        auto* slider = AddToPanel<CSliderControl>(panel, s.id, L(877, s.top, 1077, s.top + 13),
                                                  kPointerStops, S(6), S(7), QString(), false);
        slider->LoadThumb(Skin(QStringLiteral("Slider_bar2.png")));
        slider->SetAccessibleName(Text(s.entry));
    }
    auto* acceleration = AddToPanel<CCheckButton>(
        panel, id::kAcceleration, L(862, h + 230, 877, h + 245), QString(), dt::kCenter, false);
    acceleration->LoadImages(Skin(QStringLiteral("check_nr.png")),
                             Skin(QStringLiteral("check_ov.png")),
                             Skin(QStringLiteral("check_dn.png")));
    acceleration->SetAccessibleName(Text(text::kPointerPrecision));
    for (int k = 0; k < 2; ++k) {
        auto* scroll = AddToPanel<CRadioButton>(
            panel, k == 0 ? id::kScrollByLines : id::kScrollByPage,
            L(862 + 110 * k, h + 260, 877 + 110 * k, h + 275), QString(), radio::kScroll, false);
        scroll->LoadImages(Skin(QStringLiteral("radio_nr.png")),
                           Skin(QStringLiteral("radio_ov.png")),
                           Skin(QStringLiteral("radio_dn.png")));
        scroll->SetAccessibleName(Text(k == 0 ? text::kLinesPerNotch : text::kScreenAtATime));
    }
    // This button is created without a final false, unlike the panel's sliders, check box and
    // radio buttons.
    AddToPanel<CImageButton>(panel, id::kSystemMouseSettings, L(877, h + 53, 1077, h + 77),
                             Text(text::kMouseSettings), dt::kCenter)
        ->LoadImages(Skin(QStringLiteral("button4_nr.png")),
                     Skin(QStringLiteral("button4_ov.png")));
    // Caption texts in the order of their ids, starting at kFirstPointerLabel. Slow and Fast
    // appear twice, once for each speed slider.
    const int labelEntries[id::kPointerLabelCount] = {
        text::kPointerSpeed,     text::kSlow,          text::kFast,
        text::kScrolling,        text::kLinesPerNotch, text::kScreenAtATime,
        text::kDoubleClickSpeed, text::kSlow,          text::kFast,
        text::kPointerPrecision, text::kLinesToScroll, text::kDesktopSettingsNote};
    // Captions are stacked 14 units apart: caption 11 spans h+274 to h+288.
    for (int i = 0; i < id::kPointerLabelCount; ++i)
        AddToPanel<CStaticText>(panel, id::kFirstPointerLabel + i,
                                L(862, h + 120 + 14 * i, 1100, h + 134 + 14 * i),
                                Text(labelEntries[i]), kCaptionNormal, kLabel, false);
}

void CVantorDlg::CreatePollingPanel() {
    const Panel panel = Panel::Polling;
    const int h = CreationTop(panel);
    // The rate list is created with dt::kCenter and false as its last argument. Its clicks come
    // back as msg::kPollingBox.
    auto* list = AddToPanel<CComboButton>(panel, msg::kPollingBox, id::kPollingList,
                                          L(880, h + 37, 1068, h + 59), QString(), QString(),
                                          dt::kCenter, false);
    list->LoadImages(Skin(QStringLiteral("combo3_nr.png")), Skin(QStringLiteral("combo3_ov.png")));
    list->SetAccessibleName(Text(text::kPollingRateList));
    for (int i = 0; i < kPollingRateCount; ++i) {
        // Rate buttons are 56 wide and 62 apart, so the third one spans 984 to 1040.
        const int x = 860 + 62 * i;
        const PollingRate& rate = kPollingRates[static_cast<std::size_t>(i)];
        // Image names are built from the rate's hz: a rate of 500 loads 500hz_nr.png, 500hz_ov.png
        // and 500hz_dn.png.
        const QString base = QStringLiteral("%1hz").arg(rate.hz);
        auto* button = AddToPanel<CRadioButton>(
            panel, id::kFirstRate + i, L(x, h + 70, x + 56, h + 96), QString(), radio::kRates);
        button->LoadImages(Skin(base + QStringLiteral("_nr.png")),
                           Skin(base + QStringLiteral("_ov.png")),
                           Skin(base + QStringLiteral("_dn.png")));
        // The picture shows the rate; the reader says it as the lists do.
        button->SetAccessibleName(QString::fromStdU16String(std::u16string(rate.displayText)));
    }
    // All rate captions share one rectangle and are created with false as their last argument. The
    // text entries are taken as consecutive, starting at text::kRate125.
    for (int i = 0; i < kPollingRateCount; ++i)
        AddToPanel<CStaticText>(panel, id::kFirstRateLabel + i, L(860, h + 120, 1100, h + 140),
                                Text(text::kRate125 + i), kCaptionNormal, kLabel | dt::kCenter,
                                false);
}

// Creates two lift-off choices in the radio::kLiftOff group at x = 880 and x = 990, then their
// captions starting 20 units to the right of each button.
void CVantorDlg::CreateLiftOffPanel() {
    const Panel panel = Panel::LiftOff;
    const int h = CreationTop(panel);
    const struct {
        int button;
        int label;
        int entry;
        int left;
    } choices[] = {{id::kLiftOffNear, id::kLiftOffNearLabel, text::kLiftOffNear, 880},
                   {id::kLiftOffFar, id::kLiftOffFarLabel, text::kLiftOffFar, 990}};
    for (const auto& c : choices) {
        auto* button = AddToPanel<CRadioButton>(
            panel, c.button, L(c.left, h + 60, c.left + 15, h + 75), QString(), radio::kLiftOff);
        button->LoadImages(Skin(QStringLiteral("radio_nr.png")),
                           Skin(QStringLiteral("radio_ov.png")),
                           Skin(QStringLiteral("radio_dn.png")));
        button->SetAccessibleName(Text(c.entry));
    }
    for (const auto& c : choices)
        AddToPanel<CStaticText>(panel, c.label, L(c.left + 20, h + 58, c.left + 100, h + 77),
                                Text(c.entry), kCaptionNormal, kLabel);
}

// Lays out one slider over its track, with a value readout to its right, the same arrangement as
// the lighting rows.
void CVantorDlg::CreateDebouncePanel() {
    const Panel panel = Panel::Debounce;
    const int h = CreationTop(panel);
    AddToPanel<CStaticImage>(panel, id::kDebounceTrack, L(870, h + 60, 1040, h + 63))
        ->LoadImageFile(Skin(QStringLiteral("Slider_bar.png")));
    // The slider spans h+55 to h+68, so its middle, h+61.5, matches the track's middle between
    // h+60 and h+63.
    auto* debounce = AddToPanel<CSliderControl>(panel, id::kDebounce, L(870, h + 55, 1040, h + 68),
                                                kDebounceStops, S(6), S(7), QString());
    debounce->LoadThumb(Skin(QStringLiteral("Slider_bar.png")));
    debounce->SetAccessibleName(Text(text::kDebounceTime));
    // The starting text matches position 6 at 2 ms per stop.
    AddToPanel<CStaticText>(panel, id::kDebounceText, L(1046, h + 52, 1104, h + 70),
                            QStringLiteral("12ms"), kValueColour, kLabel | dt::kCenter);
}

}  // namespace vantor
