// The button family in the gallery: drop-down boxes, check boxes, radio
// buttons, the DPI level selectors, colour buttons, the sleep dial and the
// link, each on the skins the main window gives it.
#include <QPainter>

#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "tools/gallery/gallery_dlg.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"

namespace vantor {

namespace {

// Builds a path relative to the skins folder, with a backslash separator; Picture resolves it
// against ui().appFolder before loading.
QString Skin(const QString& name) {
    return QStringLiteral("skins\\") + name;
}

// One caption per mouse-button drop-down box, indexed by the loop counter in CreateButtonExhibits,
// so it must keep at least as many entries as that loop runs.
const char* const kButtonNames[7] = {"Left click", "Right click", "Middle click", "Forward",
                                     "Back",       "DPI loop",    "Play / pause"};
// One colour per DPI level, indexed by the level loop i from 0 to 5.
constexpr Colour kLevelColours[6] = {makeColour(230, 40, 40), makeColour(240, 200, 30),
                                     makeColour(60, 210, 60), makeColour(40, 210, 220),
                                     makeColour(40, 80, 240), makeColour(220, 40, 220)};
// The seven lighting colour choices, indexed by the colour-choice loop i from 0 to 6.
constexpr Colour kLightColours[7] = {makeColour(255, 0, 0),    makeColour(0, 255, 0),
                                     makeColour(0, 0, 255),    makeColour(0, 255, 255),
                                     makeColour(255, 255, 0),  makeColour(255, 0, 255),
                                     makeColour(255, 255, 255)};

}  // namespace

// Each control is created with AddControl and then set up through the pointer it returns. The
// radio groups also write their chosen member into the shared ui().radioState.
void CGalleryDlg::CreateButtonExhibits() {
    // The button list: one drop-down box per mouse button; the first has
    // its menu open, the sixth shows "Disable", the seventh is locked.
    for (int i = 0; i < 7; ++i) {
        // Rows sit 29 layout units apart and each box is 21 high. For example, i = 6 gives y =
        // 255, so the box spans 255 to 276.
        const int y = 81 + 29 * i;
        // The second number runs from 2013 for the first box to 2019 for the seventh.
        auto* box = AddControl(
            std::make_unique<CComboButton>(this, 1028, 2013 + i, L(82, y, 244, y + 21), QString(),
                                           QString::fromLatin1(kButtonNames[i])));
        box->LoadImages(Skin(QStringLiteral("combo2_nr.png")),
                        Skin(QStringLiteral("combo2_ov.png")));
        // The margins pass through S like every coordinate, so they scale with the window.
        box->SetMargins(S(8), S(22));
        // Exactly one box gets each flag: the open menu on the first (i = 0), the disabled marker
        // on the sixth (i = 5) and the lock on the seventh (i = 6).
        box->popupOpen = i == 0;
        box->disabledMarker = i == 5;
        box->locked = i == 6;
    }

    // Sleep dial and lighting while moving.
    auto* dial = AddControl(
        std::make_unique<CPowerManageButton>(this, 3500, L(81, 550, 221, 634), QString()));
    // Loads eight pictures, from power_manage_3min.png to power_manage_10min.png, one per whole
    // minute from 3 to 10.
    for (int m = 3; m <= 10; ++m)
        dial->LoadMinuteImage(m, Skin(QStringLiteral("power_manage_%1min.png").arg(m)));
    auto* moving =
        AddControl(std::make_unique<CCheckButton>(this, 3501, L(50, 662, 65, 677), QString()));
    moving->LoadImages(Skin(QStringLiteral("check_nr.png")), Skin(QStringLiteral("check_ov.png")),
                       Skin(QStringLiteral("check_dn.png")));
    // Starts checked, so the gallery shows the checked picture.
    moving->checked = true;

    // Panel headers: DPI, lighting and polling open, the pointer panel shut.
    const struct {
        // Control id of the header check button.
        int id;
        int top;
        const char* title;
        // Becomes the header's checked state, so a checked header is drawn as an open panel.
        bool open;
    } headers[] = {{3001, 37, "DPI", true},
                   {3002, 263, "Lighting", true},
                   {3004, 473, "Polling rate", true},
                   {3003, 553, "System pointer", false}};
    // Every header is 25 layout units tall and spans from x = 846 to 1108, the width of the
    // right-hand panels.
    for (const auto& h : headers) {
        auto* header = AddControl(std::make_unique<CCheckButton>(
            this, h.id, L(846, h.top, 1108, h.top + 25), QString::fromLatin1(h.title), 0));
        header->LoadImages(Skin(QStringLiteral("header_nr.png")),
                           Skin(QStringLiteral("header_ov.png")),
                           Skin(QStringLiteral("header_dn.png")));
        header->SetMargins(S(14), S(30));
        header->checked = h.open;
    }

    // DPI levels: enable box, colour, level selector with its value.
    ui().enabledLevelMask = 0x1F;
    // Because enabledLevelMask is 0x1F (binary 11111), only the first five levels count as
    // enabled. The enable boxes below agree through i < 5, which leaves the sixth box unchecked.
    for (int i = 0; i < 6; ++i) {
        // Levels sit 37 units apart. For example, i = 5 gives x = 1085, so its enable box spans
        // 1081 to 1096.
        const int x = 900 + 37 * i;
        auto* enable = AddControl(
            std::make_unique<CCheckButton>(this, 3260 + i, L(x - 4, 72, x + 11, 87), QString()));
        enable->LoadImages(Skin(QStringLiteral("check_button_dpi_nr.png")),
                           Skin(QStringLiteral("check_button_dpi_ov.png")),
                           Skin(QStringLiteral("check_button_dpi_dn.png")));
        enable->checked = i < 5;
        auto* colour = AddControl(std::make_unique<CColorSelectButton>(
            this, 3270 + i, L(x - 3, 93, x + 10, 106), QString(), L(x - 3, 93, x + 10, 106)));
        colour->colour = kLevelColours[i];
        auto* level = AddControl(std::make_unique<CDPIRadioButton>(
            this, 3290 + i, L(x - 15, 222, x + 21, 236), QString(), i + 1));
        const QString plate = Skin(QStringLiteral("dpi_value.png"));
        // The same plate picture serves all three states, so the selector looks the same whatever
        // its state.
        level->LoadImages(plate, plate, plate);
        // The figure has eleven units of height above the plate's dash.
        level->SetFont(S(12), QString::fromStdU16String(ui().font.face));
        // The values run 8, 18, 28, 38, 48, 58.
        level->value = 8 + 10 * i;
        // Only the third level (i = 2) gets a red figure; the others use kCaptionNormal.
        level->labelColour = i == 2 ? makeColour(255, 0, 0) : kCaptionNormal;
    }

    // Lighting: effect box, colour choices, direction.
    auto* effect = AddControl(std::make_unique<CComboButton>(
        this, 1144, 3120, L(880, 300, 1068, 322), QString(), QStringLiteral("Breathing")));
    effect->LoadImages(Skin(QStringLiteral("combo3_nr.png")),
                       Skin(QStringLiteral("combo3_ov.png")));
    effect->SetMargins(S(8), S(22));
    for (int i = 0; i < 7; ++i) {
        // Choices sit 32 units apart and are 24 wide. For example, i = 6 gives x = 1054, so that
        // choice spans 1054 to 1078.
        const int x = 862 + 32 * i;
        auto* choice = AddControl(std::make_unique<CColorSelectCheckButton>(
            this, 3180 + i, L(x, 402, x + 24, 426), QString()));
        choice->LoadImages(Skin(QStringLiteral("color_select_nr.png")),
                           Skin(QStringLiteral("color_select_check.png")));
        choice->colour = kLightColours[i];
        // Two choices start selected, the second and fourth entries of kLightColours.
        choice->selected = i == 1 || i == 3;
    }
    // Select returns a new radioState with 3240 chosen in this group. The result is assigned back,
    // so the three groups in this method each fold their choice into the one shared state.
    constexpr RadioGroup kDirections{11, {3240, 3250}};
    ui().radioState = kDirections.Select(ui().radioState, 3240);
    for (int k = 0; k < 2; ++k) {
        const QString dir = k == 0 ? QStringLiteral("up") : QStringLiteral("down");
        // The ids given here must be the members listed in kDirections, or the buttons would not
        // belong to the group's choice.
        auto* b = AddControl(std::make_unique<CRadioButton>(this, k == 0 ? 3240 : 3250,
                                                            L(900 + 40 * k, 434, 924 + 40 * k, 458),
                                                            QString(), kDirections));
        // Picture names are built from the direction, for example up_nr.png, up_ov.png and
        // up_check.png.
        b->LoadImages(Skin(dir + QStringLiteral("_nr.png")), Skin(dir + QStringLiteral("_ov.png")),
                      Skin(dir + QStringLiteral("_check.png")));
    }

    // Polling rates, 1000 Hz chosen.
    constexpr RadioGroup kRates{16, {3030, 3031, 3032, 3033}};
    ui().radioState = kRates.Select(ui().radioState, 3033);
    const char* const rates[4] = {"125hz", "250hz", "500hz", "1000hz"};
    for (int i = 0; i < 4; ++i) {
        // Each button is 56 wide and placed 62 apart, which leaves a gap of 6. The last one (i =
        // 3) spans 1046 to 1102.
        const int x = 860 + 62 * i;
        auto* rate = AddControl(std::make_unique<CRadioButton>(
            this, 3030 + i, L(x, 510, x + 56, 536), QString(), kRates));
        // The picture names come from the rate text plus a state suffix, for example
        // skins\1000hz_nr.png.
        const QString base = Skin(QString::fromLatin1(rates[i]));
        rate->LoadImages(base + QStringLiteral("_nr.png"), base + QStringLiteral("_ov.png"),
                         base + QStringLiteral("_dn.png"));
    }

    // Lift-off distance radio buttons, the first chosen.
    constexpr RadioGroup kLiftOff{20, {3510, 3511}};
    // 3510 is chosen in the lift-off group before its buttons are created.
    ui().radioState = kLiftOff.Select(ui().radioState, 3510);
    for (int k = 0; k < 2; ++k) {
        auto* lift = AddControl(std::make_unique<CRadioButton>(
            this, 3510 + k, L(862 + 100 * k, 630, 877 + 100 * k, 645), QString(), kLiftOff));
        lift->LoadImages(Skin(QStringLiteral("radio_nr.png")), Skin(QStringLiteral("radio_ov.png")),
                         Skin(QStringLiteral("radio_dn.png")));
    }

    // Bottom bar: the profile box from its strip, the link.
    auto* profile = AddControl(std::make_unique<CComboButton>(
        this, 1124, 3100, L(300, 699, 462, 720), QString(), QStringLiteral("Profile 1")));
    // Takes its pictures from the strip through LoadStrip instead of separate images.
    profile->LoadStrip();
    profile->SetMargins(S(8), S(22));
    AddControl(std::make_unique<CLinkButton>(this, 3503, L(36, 700, 200, 720),
                                             QStringLiteral("Support"), 0));
}

// Loads the picture at ui().scale and draws it stretched into r. If the load fails, nothing is
// drawn.
void CGalleryDlg::Picture(QPainter& p, const char* skin, const Rect& r) const {
    QImage image;
    if (LoadImageFile(ResolvePath(ui().appFolder, Skin(QString::fromLatin1(skin))), image,
                      ui().scale))
        p.drawImage(r.toQRect(), image);
}

// The word-ellipsis flag is always added, so text that does not fit ends in an ellipsis whatever
// format the caller passes.
void CGalleryDlg::Label(QPainter& p, const Rect& r, const QString& text, Colour colour,
                        unsigned format) const {
    p.setFont(MakeFont(ui().font));
    p.setPen(ToQColor(colour));
    DrawText(p, text, r, format | dt::kWordEllipsis);
}

void CGalleryDlg::DrawScenery(QPainter& p) {
    const char* const legend[3] = {"battery_green.png", "battery_orange.png", "battery_red.png"};
    const char* const legendText[3] = {"Above 50%", "20-50%", "Below 20%"};
    // Each legend picture is 8 units tall, and its label runs from y - 5 to y + 13. Both
    // rectangles are centred on y + 4, so the vertically centred text lines up with the picture.
    const int legendY[3] = {441, 462, 484};
    for (int i = 0; i < 3; ++i) {
        Picture(p, legend[i], L(165, legendY[i], 173, legendY[i] + 8));
        Label(p, L(180, legendY[i] - 5, 262, legendY[i] + 13), QString::fromLatin1(legendText[i]));
    }
    // Grey, centred both ways across the width of the left panels.
    Label(p, L(36, 640, 266, 658), QStringLiteral("Sleep after"), makeColour(180, 180, 180),
          dt::kSingleLine | dt::kVCenter | dt::kCenter);
    Label(p, L(70, 662, 270, 680), QStringLiteral("Lighting while moving"));

    // Lighting labels and the speed slider's track and thumb.
    Label(p, L(860, 330, 1000, 348), QStringLiteral("Speed"));
    // A white figure at the right end of the speed row.
    Label(p, L(1084, 356, 1106, 374), QStringLiteral("3"), makeColour(255, 255, 255));
    Label(p, L(860, 380, 1000, 398), QStringLiteral("Colours"));
    Label(p, L(880, 627, 950, 648), QStringLiteral("1 mm"));
    Label(p, L(980, 627, 1050, 648), QStringLiteral("2 mm"));
}

}  // namespace vantor
