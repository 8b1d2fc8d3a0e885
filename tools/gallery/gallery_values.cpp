// The value controls in the gallery: markers and the slider track as static
// images, the battery gauge, the DPI level bars, the speed slider, a scroll
// bar beside the button list and the profile slot tabs.
#include "platform/draw_text.h"
#include "tools/gallery/gallery_dlg.h"
#include "ui/battery.h"
#include "ui/level_slider.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"
#include "ui/vscroll_bar.h"

namespace vantor {

namespace {

// Names are relative to the skins folder with backslash separators, as every image path below is
// built.
QString Skin(const QString& name) {
    return QStringLiteral("skins\\") + name;
}

}  // namespace

void CGalleryDlg::CreateValueExhibits() {
    for (int i = 0; i < 7; ++i) {
        // Seven rows 29 units apart from y = 81, the last at 81 + 29 * 6 = 255; each marker box is
        // 21 by 19 units, one unit below its row top.
        const int y = 81 + 29 * i;
        auto* marker =
            AddControl(std::make_unique<CStaticImage>(this, 3400, L(52, y + 1, 73, y + 20)));
        // Loop index 0-6 picks the files numbered 1-7.
        marker->LoadImageFile(Skin(QStringLiteral("mouse\\serial_number%1.png").arg(i + 1)));
    }
    auto* scroll =
        AddControl(std::make_unique<CVScrollBar>(this, 2021, L(250, 81, 262, 276), QString()));
    scroll->LoadArrows();
    scroll->SetScrollInfo(2, 7, 12);

    // The battery's mode and level are set directly; the static text beside it writes out the same
    // level, 60, as "60%".
    auto* battery = AddControl(std::make_unique<CBattery>(this, L(80, 433, 110, 494)));
    battery->LoadImages(
        Skin(QStringLiteral("battery_full.png")), Skin(QStringLiteral("battery_empty.png")),
        Skin(QStringLiteral("battery_charging.png")), Skin(QStringLiteral("battery_lighting.png")));
    battery->mode = 0;
    battery->level = 60;
    AddControl(std::make_unique<CStaticText>(this, 3405, L(115, 480, 155, 498),
                                             QStringLiteral("60%"), makeColour(255, 255, 255)));

    for (int i = 0; i < 6; ++i) {
        // Six bars 37 units apart from x = 900, each 7 units wide and 100 high, with levels 8, 18,
        // 28, 38, 48, 58.
        const int x = 900 + 37 * i;
        auto* bar = AddControl(std::make_unique<CDPIValueShowControl>(
            this, 3300 + i, L(x, 112, x + 7, 212), 74, 0, 0, QString()));
        bar->LoadBackground(Skin(QStringLiteral("mouse\\dpi_bar_1.png")));
        bar->LoadFill(Skin(QStringLiteral("mouse\\dpi_bar_2.png")));
        bar->level = 8 + 10 * i;
    }

    // The 3-unit-high track lies inside the slider's 13-unit-high box (364-367 within 359-372) and
    // spans the same 870-1080 width, so the thumb runs along it.
    auto* track = AddControl(std::make_unique<CStaticImage>(this, 3190, L(870, 364, 1080, 367)));
    track->LoadImageFile(Skin(QStringLiteral("Slider_bar.png")));
    auto* speed = AddControl(std::make_unique<CSliderControl>(this, 3200, L(870, 359, 1080, 372), 5,
                                                              S(6), S(7), QString()));
    speed->LoadThumb(Skin(QStringLiteral("Slider_Circle.png")));
    speed->SetPos(2);

    // Profile slot tabs; the second is the selected profile.
    ui().profileSelection = 1;
    for (int k = 0; k < 5; ++k) {
        // Five 46-unit tabs sit edge to edge from x = 449 to 679, with ids 2049-2053 and labels
        // "1" to "5".
        const int x = 449 + 46 * k;
        auto* tab = AddControl(std::make_unique<CTabControl>(
            this, 2049 + k, L(x, 640, x + 46, 664), QString::number(k + 1),
            TabChoice{TabChoice::kProfileSlot, k}));
        tab->LoadLooks(Skin(QStringLiteral("profile_slot_nr.png")),
                       Skin(QStringLiteral("profile_slot_ov.png")),
                       Skin(QStringLiteral("profile_slot_nr2.png")),
                       Skin(QStringLiteral("profile_slot_ov2.png")));
    }
}

}  // namespace vantor
