// The controls of the main window outside the right column, in the order the
// window creates them: the mouse picture, battery, power, title bar buttons,
// the button list, the profile controls, the section titles and the bottom
// row. Rectangles are in layout units.
#include "dialogs/aux_dialog.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/skin_name.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"
#include "platform/draw_text.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/power_manage_button.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"

namespace vantor {

using namespace mainwnd;

namespace {

// Colour of the battery percentage text.
constexpr Colour kWhite = makeColour(255, 255, 255);
constexpr unsigned kLabel = dt::kSingleLine;  // left aligned, vertically centred
// Shown as it stands as the version text at the left of the bottom row.
constexpr char kVersionText[] = ":1.1.6";

// Rows of the button list: the first at y 81, the ninth at y 314.
int ButtonRowTop(int row) {
    // Multiplying before the integer division keeps the rows evenly spread: row 1 gives 81 + 29 =
    // 110, row 4 gives 81 + 116 = 197 and row 8 gives 81 + 233 = 314, where dividing first would
    // step by 29 and put the ninth row at 313.
    return 81 + 233 * row / 8;
}

// The battery legend: swatch picture and top edge.
struct LegendRow {
    const char* swatch;
    int top;
};
// The label loop pairs kLegend[i] with text::kBatteryHigh + i, so the green, orange, red order
// here must follow the order of those text entries.
constexpr LegendRow kLegend[3] = {
    {"battery_green.png", 441}, {"battery_orange.png", 462}, {"battery_red.png", 484}};

}  // namespace

// The Rect argument is unused; ShowPanels and PlaceRightColumn run only after every header and
// panel has been created.
void CVantorDlg::CreateControls(const Rect&) {
    CreateLeftColumn();
    CreateTitleAndBottomRow();
    CreateHeaders();
    CreateDpiPanel();
    CreateLightingPanel();
    CreatePointerPanel();
    CreatePollingPanel();
    CreateLiftOffPanel();
    CreateDebouncePanel();
    ShowPanels();
    PlaceRightColumn();
}

void CVantorDlg::CreateLeftColumn() {
    // The mouse picture shares the id kMousePicture with the button markers created later.
    Add<CStaticImage>(id::kMousePicture, L(457, 171, 672, 569))
        ->LoadImageFile(Skin(QStringLiteral("mouse\\mouse_nr.png")));

    auto* battery = Add<CBattery>(L(80, 433, 110, 494));
    battery->SetAccessibleName(Text(text::kBatteryGauge));
    battery->LoadImages(
        Skin(QStringLiteral("battery_full.png")), Skin(QStringLiteral("battery_empty.png")),
        Skin(QStringLiteral("battery_charging.png")), Skin(QStringLiteral("battery_lighting.png")));
    Add<CStaticText>(id::kBatteryPercent, L(115, 480, 155, 498), QStringLiteral("100%"), kWhite)
        ->SetFont(S(16), QStringLiteral("Tahoma"));
    for (const LegendRow& row : kLegend)
        Add<CStaticImage>(id::kBatteryLegendSwatch, L(165, row.top, 173, row.top + 8))
            ->LoadImageFile(Skin(QString::fromLatin1(row.swatch)));
    // Each label spans top - 5 to top + 13, so its centre, top + 4, lines up with the centre of
    // its 8-unit swatch.
    for (int i = 0; i < 3; ++i)
        Add<CStaticText>(id::kLeftLabel, L(180, kLegend[i].top - 5, 320, kLegend[i].top + 13),
                         Text(text::kBatteryHigh + i), kCaptionNormal, kLabel);

    auto* dial = Add<CPowerManageButton>(id::kSleepDial, L(81, 550, 221, 634), QString());
    dial->SetAccessibleName(Text(text::kSleepTime));
    // Eight minute pictures, for 3 to 10 minutes; m = 3 loads power_manage_3min.png.
    for (int m = 3; m <= 10; ++m)
        dial->LoadMinuteImage(m, Skin(QStringLiteral("power_manage_%1min.png").arg(m)));
    // Adding kCenter to kLabel also centres the caption horizontally under the dial.
    Add<CStaticText>(id::kSleepLabel, L(36, 640, 266, 658), Text(text::kSleepTime), kCaptionNormal,
                     kLabel | dt::kCenter);
    auto* movingLight = Add<CCheckButton>(id::kMovingLight, L(50, 662, 65, 677), QString());
    movingLight->LoadImages(Skin(QStringLiteral("check_nr.png")),
                            Skin(QStringLiteral("check_ov.png")),
                            Skin(QStringLiteral("check_dn.png")));
    movingLight->SetAccessibleName(Text(text::kMovingLight));
    Add<CStaticText>(id::kLeftLabel, L(70, 662, 270, 680), Text(text::kMovingLight), kCaptionNormal,
                     kLabel);
}

void CVantorDlg::CreateTitleAndBottomRow() {
    // Its accessible name uses the same text entry as CAuxDialog's close.
    auto* close = Add<CImageButton>(id::kClose, L(1092, 12, 1107, 27), QString());
    close->LoadImages(Skin(QStringLiteral("exit_nr.png")), Skin(QStringLiteral("exit_ov.png")));
    close->SetAccessibleName(Text(CAuxDialog::kCloseTextEntry));
    auto* minimise = Add<CImageButton>(id::kMinimise, L(1072, 12, 1087, 27), QString());
    minimise->LoadImages(Skin(QStringLiteral("min_nr.png")), Skin(QStringLiteral("min_ov.png")));
    minimise->SetAccessibleName(Text(text::kMinimiseWindow));

    // Markers and function boxes of the mouse's buttons; rows 8 and 9 exist
    // but the mouse has seven buttons.
    for (int i = 0; i < id::kFunctionBoxCount; ++i) {
        // Markers are made for all kFunctionBoxCount rows, but only those below
        // kShownFunctionBoxes are visible; row i loads picture serial_number(i + 1), one unit
        // inside the box's 21-unit height.
        const int y = ButtonRowTop(i);
        Add<CStaticImage>(id::kMousePicture, L(52, y + 1, 73, y + 20), QString(),
                          i < id::kShownFunctionBoxes)
            ->LoadImageFile(Skin(QStringLiteral("mouse\\serial_number%1.png").arg(i + 1)));
    }
    // Boxes take consecutive ids from kFirstFunctionBox, so an id minus kFirstFunctionBox is the
    // row; each starts showing Disable and reports through msg::kFunctionBox.
    for (int i = 0; i < id::kFunctionBoxCount; ++i) {
        const int y = ButtonRowTop(i);
        auto* box = Add<CComboButton>(msg::kFunctionBox, id::kFirstFunctionBox + i,
                                      L(82, y, 244, y + 21), QString(), QStringLiteral("Disable"),
                                      dt::kCenter, i < id::kShownFunctionBoxes);
        box->LoadImages(Skin(QStringLiteral("combo2_nr.png")),
                        Skin(QStringLiteral("combo2_ov.png")));
        box->SetMargins(S(8), S(22));
        // The number in the accessible name is 1-based, so row 0 reads as button 1.
        box->SetAccessibleName(Text(text::kButtonNumber).arg(i + 1));
    }
    // The macro manager's top, 335, is the ninth row's bottom (314 + 21).
    Add<CImageButton>(id::kMacroManager, L(71, 335, 231, 359), Text(text::kMacroManager),
                      dt::kCenter)
        ->LoadImages(Skin(QStringLiteral("button1_nr.png")),
                     Skin(QStringLiteral("button1_ov.png")));

    CreateProfileControls();

    // Section titles of the left column; titles only, the pointer passes them by.
    const struct {
        int id;
        int top;
        int entry;
        bool visible;
    } titles[] = {{id::kTitleButtons, 37, text::kTitleButtons, true},
                  {id::kTitleBattery, 398, text::kTitleBattery, true},
                  {id::kTitleMacros, 301, text::kTitleMacros, false},
                  {id::kTitlePower, 520, text::kTitlePower, true}};
    // The titles are check buttons with the mouse turned off, so they only draw; the macros title
    // is created hidden, and the list is not in top-to-bottom order.
    for (const auto& t : titles) {
        auto* title = Add<CCheckButton>(t.id, L(36, t.top, 266, t.top + 25), Text(t.entry), kLabel,
                                        t.visible);
        title->LoadImages(Skin(QStringLiteral("header2_nr.png")),
                          Skin(QStringLiteral("header2_ov.png")));
        title->SetMargins(S(12), S(8));
        title->SetMouseEnabled(false);
    }
}

void CVantorDlg::CreateProfileControls() {
    // The profiles are chosen from the list of button 3502; these stay hidden
    // but keep their texts and the shown slots up to date.
    auto* selector = Add<CComboButton>(msg::kProfileBox, id::kProfileSelector, L(42, 400, 204, 421),
                                       QString(), QString(), dt::kCenter, false);
    selector->LoadImages(Skin(QStringLiteral("combo2_nr.png")),
                         Skin(QStringLiteral("combo2_ov.png")));
    selector->SetAccessibleName(Text(text::kCurrentProfile));
    // Slots sit side by side, each 46 units wide: slot 0 spans 449-495 and slot 1 spans 495-541;
    // each carries its index k in its TabChoice and starts hidden.
    for (int k = 0; k < kProfileCount; ++k) {
        const int x = 449 + 46 * k;
        auto* slot = Add<CTabControl>(id::kFirstProfileSlot + k, L(x, 640, x + 46, 664),
                                      QString::number(k + 1), TabChoice{TabChoice::kProfileSlot, k},
                                      dt::kCenter, false);
        slot->SetAccessibleName(Text(text::kProfileSlot).arg(k + 1));
        slot->LoadLooks(Skin(QStringLiteral("profile_slot_nr.png")),
                        Skin(QStringLiteral("profile_slot_ov.png")),
                        Skin(QStringLiteral("profile_slot_nr2.png")),
                        Skin(QStringLiteral("profile_slot_ov2.png")));
    }
    const struct {
        int id;
        int entry;
    } commands[] = {{id::kProfileAdd, text::kProfileListAdd},
                    {id::kProfileRename, text::kSlotRename},
                    {id::kProfileExport, text::kSlotExport},
                    {id::kProfileImport, text::kSlotImport}};
    // The literal 4 must match the size of commands; the buttons are 20 units wide and start 24
    // apart, at x 690, 714, 738 and 762, all with the add picture and all hidden.
    for (int k = 0; k < 4; ++k) {
        const int x = 690 + 24 * k;
        auto* command = Add<CImageButton>(commands[k].id, L(x, 642, x + 20, 662), QString(),
                                          dt::kCenter, false);
        command->LoadImages(Skin(QStringLiteral("add_nr.png")), Skin(QStringLiteral("add_ov.png")));
        command->SetAccessibleName(Text(commands[k].entry));
    }
}

// The bottom row follows the section titles and the panel headers.
void CVantorDlg::CreateHeaders() {
    const struct {
        Panel panel;
        int entry;
    } headers[] = {
        {Panel::Dpi, text::kHeaderDpi},           {Panel::Lighting, text::kHeaderLighting},
        {Panel::Polling, text::kHeaderPolling},   {Panel::LiftOff, text::kHeaderLiftOff},
        {Panel::Debounce, text::kHeaderDebounce}, {Panel::Pointer, text::kHeaderPointer}};
    for (const auto& h : headers) {
        // Each header's top comes from CreationTop for its panel, so the order of this list does
        // not decide where it sits.
        const int top = CreationTop(h.panel);
        // The debounce header is always hidden, and the lift-off header shows only when
        // ctx_.steps.liftOffPanelAvailable is set.
        const bool visible = h.panel != Panel::Debounce &&
                             (h.panel != Panel::LiftOff || ctx_.steps.liftOffPanelAvailable);
        auto* header = Add<CCheckButton>(HeaderId(h.panel),
                                         L(kHeaderLeft, top, kHeaderRight, top + kHeaderHeight),
                                         Text(h.entry), kLabel, visible);
        header->LoadImages(Skin(QStringLiteral("header_nr.png")),
                           Skin(QStringLiteral("header_ov.png")),
                           Skin(QStringLiteral("header_dn.png")));
        header->SetMargins(S(14), S(30));
        header->SetRepaintsWindow(true);  // it opens or closes panels
        // A header starts checked when its panel is among openPanels_.
        header->checked = openPanels_.has(h.panel);
    }

    // Apply is created hidden on the same rectangle as the profile list button, so at first only
    // the profile list shows there.
    Add<CImageButton>(id::kApply, L(1040, 700, 1109, 720), Text(text::kApply), dt::kCenter, false)
        ->LoadImages(Skin(QStringLiteral("button2_nr.png")),
                     Skin(QStringLiteral("button2_ov.png")));
    // Factory reset sits to the left, with an 11-unit gap (1029 to 1040).
    Add<CImageButton>(id::kFactoryReset, L(960, 700, 1029, 720), Text(text::kFactoryReset),
                      dt::kCenter)
        ->LoadImages(Skin(QStringLiteral("button2_nr.png")),
                     Skin(QStringLiteral("button2_ov.png")));
    auto* profileList = Add<CImageButton>(id::kProfileList, L(1040, 700, 1109, 720),
                                          Text(text::kProfileList), dt::kCenter);
    profileList->LoadImages(Skin(QStringLiteral("button2_nr.png")),
                            Skin(QStringLiteral("button2_ov.png")));
    // Its handler learns whether a popup was open when the pointer came.
    profileList->reportsMoves = true;
    Add<CStaticText>(id::kVersion, L(92, 700, 266, 720), QString::fromLatin1(kVersionText),
                     kCaptionNormal, kLabel);
    // The support link is hidden and has no text, only an accessible name.
    Add<CLinkButton>(id::kWebLink, L(300, 700, 460, 720), QString(), kLabel, false)
        ->SetAccessibleName(Text(text::kSupportTitle));
}

}  // namespace vantor
