/*
 * Lists every picture the generator can make, and lets callers enumerate the list, look up an
 * entry by path and derive the double-scale file name. Each entry gives a path, its layout width
 * and height, the recipe that paints it, a starting look and a text argument. Strip entries add a
 * frame count, and their width covers all frames, e.g. 640 / 4 = 160 units per menu frame. One
 * recipe serves many entries that differ only in look or text. Paths may contain folders such as
 * "mouse/" or "resources/".
 */
#include "tools/skingen/skin_catalog.h"

#include <string>

#include "tools/skingen/recipes.h"

namespace vantor::skingen {

namespace {

// Sizes are the layout rectangles the windows give each picture; where a
// picture is stretched to several rectangles, the one it is seen at most.
const std::vector<SkinEntry> kCatalog = {
    // Window frames, drawn 1:1 as the dialog background.
    {"Frame_common.bmp", 429, 140, PaintCommonFrame, 0, ""},
    {"Frame_warning.bmp", 319, 102, PaintWarningFrame, 0, ""},
    {"Frame_Macro_Manager.bmp", 528, 365, PaintMacroManagerFrame, 0, ""},
    {"Frame_progress_nr.bmp", 429, 140, PaintProgressFrame, 0, ""},
    {"Frame_progress_ov.bmp", 429, 140, PaintProgressFrame, 1, ""},
    {"Frame_Lighting_Setting.bmp", 230, 82, PaintSettingPanel, 0, ""},

    // Numbered resources of the program: the main window frame, the colour
    // palette, the popup, combo and scroll arrow strips and the icon.
    {"resources/364.bmp", 1127, 740, PaintMainFrame, 0, ""},
    {"resources/287.bmp", 500, 291, PaintPalette, 0, ""},
    {"resources/151.png", 640, 22, PaintMenuStripFrame, 0, "", 4},
    {"resources/184.png", 810, 21, PaintCombo, 0, "", 5},
    {"resources/187.png", 36, 12, PaintScrollArrow, 0, "down", 3},
    {"resources/188.png", 36, 12, PaintScrollArrow, 0, "up", 3},
    {"resources/128.png", 128, 128, PaintAppIcon, 0, ""},

    // Title bar buttons.
    {"exit_nr.png", 15, 15, PaintTitleClose, 0, ""},
    {"exit_ov.png", 15, 15, PaintTitleClose, 1, ""},
    {"min_nr.png", 15, 15, PaintTitleMinimise, 0, ""},
    {"min_ov.png", 15, 15, PaintTitleMinimise, 1, ""},

    // Push buttons.
    {"button1_nr.png", 160, 24, PaintPushButton, 0, ""},
    {"button1_ov.png", 160, 24, PaintPushButton, 1, ""},
    {"button2_nr.png", 69, 20, PaintPushButton, 0, ""},
    {"button2_ov.png", 69, 20, PaintPushButton, 1, ""},
    {"button3_nr.png", 80, 22, PaintPushButton, 0, ""},
    {"button3_ov.png", 80, 22, PaintPushButton, 1, ""},
    {"button4_nr.png", 200, 24, PaintPushButton, 0, ""},
    {"button4_ov.png", 200, 24, PaintPushButton, 1, ""},
    {"add_nr.png", 20, 20, PaintAddButton, 0, ""},
    {"add_ov.png", 20, 20, PaintAddButton, 1, ""},

    // Check boxes and radio buttons.
    {"check_nr.png", 15, 15, PaintCheckBox, 0, ""},
    {"check_ov.png", 15, 15, PaintCheckBox, 1, ""},
    {"check_dn.png", 15, 15, PaintCheckBox, 2, ""},
    {"check_button_dpi_nr.png", 15, 15, PaintCheckBox, 0, ""},
    {"check_button_dpi_ov.png", 15, 15, PaintCheckBox, 1, ""},
    {"check_button_dpi_dn.png", 15, 15, PaintCheckBox, 2, ""},
    {"radio_nr.png", 15, 15, PaintRadio, 0, ""},
    {"radio_ov.png", 15, 15, PaintRadio, 1, ""},
    {"radio_dn.png", 15, 15, PaintRadio, 2, ""},

    // Lighting direction.
    {"up_nr.png", 24, 24, PaintDirectionButton, 0, "up"},
    {"up_ov.png", 24, 24, PaintDirectionButton, 1, "up"},
    {"up_check.png", 24, 24, PaintDirectionButton, 2, "up"},
    {"down_nr.png", 24, 24, PaintDirectionButton, 0, "down"},
    {"down_ov.png", 24, 24, PaintDirectionButton, 1, "down"},
    {"down_check.png", 24, 24, PaintDirectionButton, 2, "down"},

    // Polling rate buttons (hover looks are extras for a layout that wants them).
    {"125hz_nr.png", 56, 26, PaintRateButton, 0, "125"},
    {"125hz_ov.png", 56, 26, PaintRateButton, 1, "125"},
    {"125hz_dn.png", 56, 26, PaintRateButton, 2, "125"},
    {"250hz_nr.png", 56, 26, PaintRateButton, 0, "250"},
    {"250hz_ov.png", 56, 26, PaintRateButton, 1, "250"},
    {"250hz_dn.png", 56, 26, PaintRateButton, 2, "250"},
    {"500hz_nr.png", 56, 26, PaintRateButton, 0, "500"},
    {"500hz_ov.png", 56, 26, PaintRateButton, 1, "500"},
    {"500hz_dn.png", 56, 26, PaintRateButton, 2, "500"},
    {"1000hz_nr.png", 56, 26, PaintRateButton, 0, "1000"},
    {"1000hz_ov.png", 56, 26, PaintRateButton, 1, "1000"},
    {"1000hz_dn.png", 56, 26, PaintRateButton, 2, "1000"},

    // Macro manager.
    {"macro_record_nr.png", 80, 22, PaintRecordButton, 0, ""},
    {"macro_record_dn.png", 80, 22, PaintRecordButton, 2, ""},
    {"macro_time.png", 12, 14, PaintMacroIcon, 0, "time"},
    {"macro_up.png", 12, 14, PaintMacroIcon, 0, "up"},
    {"macro_down.png", 12, 14, PaintMacroIcon, 0, "down"},

    // Panel headers and section title bars (pressed looks: open panels).
    {"header_nr.png", 262, 25, PaintPanelHeader, 0, ""},
    {"header_ov.png", 262, 25, PaintPanelHeader, 1, ""},
    {"header_dn.png", 262, 25, PaintPanelHeader, 2, ""},
    {"header2_nr.png", 230, 25, PaintSectionBar, 0, ""},
    {"header2_ov.png", 230, 25, PaintSectionBar, 1, ""},

    // Drop-down boxes and menu entries.
    {"combo2_nr.png", 162, 21, PaintCombo, 0, ""},
    {"combo2_ov.png", 162, 21, PaintCombo, 1, ""},
    {"combo3_nr.png", 188, 22, PaintCombo, 0, ""},
    {"combo3_ov.png", 188, 22, PaintCombo, 1, ""},
    {"menu_nr.png", 160, 22, PaintMenuItem, 0, ""},
    {"menu_ov.png", 160, 22, PaintMenuItem, 1, ""},
    {"menusub_nr.png", 160, 22, PaintMenuItem, 0, "sub"},
    {"menusub_ov.png", 160, 22, PaintMenuItem, 1, "sub"},

    // Profile slot tabs: normal, hover, selected, selected while hovered.
    {"profile_slot_nr.png", 46, 24, PaintProfileTab, 0, ""},
    {"profile_slot_ov.png", 46, 24, PaintProfileTab, 1, ""},
    {"profile_slot_nr2.png", 46, 24, PaintProfileTab, 2, ""},
    {"profile_slot_ov2.png", 46, 24, PaintProfileTab, 3, ""},

    // Sliders.
    {"Slider_bar.png", 290, 3, PaintSliderTrack, 0, ""},
    {"Slider_bar2.png", 200, 3, PaintSliderTrack, 0, ""},
    {"Slider_Circle.png", 13, 13, PaintSliderThumb, 0, ""},

    // Lighting colour choices.
    {"color_select_nr.png", 24, 24, PaintColourChoice, 0, ""},
    {"color_select_check.png", 24, 24, PaintColourChoice, 2, ""},

    // DPI level label plate.
    {"dpi_value.png", 36, 14, PaintLevelLabel, 0, ""},

    // Battery gauge and its legend.
    {"battery_full.png", 30, 61, PaintBattery, 0, "full"},
    {"battery_empty.png", 30, 61, PaintBattery, 0, "empty"},
    {"battery_charging.png", 30, 61, PaintBattery, 0, "charging"},
    {"battery_lighting.png", 30, 61, PaintBattery, 0, "lighting"},
    {"battery_green.png", 8, 8, PaintLegendSwatch, 0, "green"},
    {"battery_orange.png", 8, 8, PaintLegendSwatch, 0, "orange"},
    {"battery_red.png", 8, 8, PaintLegendSwatch, 0, "red"},

    // Sleep-time dial, one picture per selected minute count.
    {"power_manage_3min.png", 140, 84, PaintSleepDial, 0, "3"},
    {"power_manage_4min.png", 140, 84, PaintSleepDial, 0, "4"},
    {"power_manage_5min.png", 140, 84, PaintSleepDial, 0, "5"},
    {"power_manage_6min.png", 140, 84, PaintSleepDial, 0, "6"},
    {"power_manage_7min.png", 140, 84, PaintSleepDial, 0, "7"},
    {"power_manage_8min.png", 140, 84, PaintSleepDial, 0, "8"},
    {"power_manage_9min.png", 140, 84, PaintSleepDial, 0, "9"},
    {"power_manage_10min.png", 140, 84, PaintSleepDial, 0, "10"},

    // The mouse picture, its button markers and the DPI level bars.
    {"mouse/mouse_nr.png", 215, 398, PaintMouse, 0, ""},
    {"mouse/serial_number1.png", 21, 19, PaintButtonMarker, 0, "1"},
    {"mouse/serial_number2.png", 21, 19, PaintButtonMarker, 0, "2"},
    {"mouse/serial_number3.png", 21, 19, PaintButtonMarker, 0, "3"},
    {"mouse/serial_number4.png", 21, 19, PaintButtonMarker, 0, "4"},
    {"mouse/serial_number5.png", 21, 19, PaintButtonMarker, 0, "5"},
    {"mouse/serial_number6.png", 21, 19, PaintButtonMarker, 0, "6"},
    {"mouse/serial_number7.png", 21, 19, PaintButtonMarker, 0, "7"},
    {"mouse/serial_number8.png", 21, 19, PaintButtonMarker, 0, "8"},
    {"mouse/serial_number9.png", 21, 19, PaintButtonMarker, 0, "9"},
    {"mouse/dpi_bar_1.png", 7, 100, PaintLevelBar, 0, ""},
    {"mouse/dpi_bar_2.png", 7, 100, PaintLevelBar, 1, ""},
};

}  // namespace

// Returns the whole list in declaration order, as a reference to storage that lives for the rest
// of the program.
const std::vector<SkinEntry>& SkinCatalog() {
    return kCatalog;
}

// Returns the first entry whose path equals the given one exactly (case-sensitive) once
// backslashes become forward slashes. For example, "mouse\mouse_nr.png" finds
// "mouse/mouse_nr.png". Returns null when nothing matches. The pointer refers into the catalogue
// itself.
const SkinEntry* FindSkin(std::string_view path) {
    // The view is read-only, so the separators are rewritten in a copy.
    std::string key(path);
    for (char& c : key)
        if (c == '\\')
            c = '/';
    // key is a std::string, so comparing it with the entry path compares characters, not pointers.
    // Each call scans the list linearly.
    for (const SkinEntry& e : kCatalog)
        if (key == e.path)
            return &e;
    return nullptr;
}

QString DoubleScaleName(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf gives −1 when the path has no dot, so the suffix is simply appended: "name"
    // becomes "name@2x".
    if (dot < 0)
        return path + QStringLiteral("@2x");
    // left(dot) keeps everything before the dot and mid(dot) keeps the dot and the extension.
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

}  // namespace vantor::skingen
