// The painter recipes of the skin catalogue, grouped by the file that holds
// them. Each paints one picture (or one strip frame) into a painter whose
// origin is the picture's top-left corner, in layout units.
#pragma once

#include "tools/skingen/skin_catalog.h"

namespace vantor::skingen {

// paint_frames.cpp
void PaintMainFrame(QPainter& p, const SkinArgs& a);
void PaintCommonFrame(QPainter& p, const SkinArgs& a);
void PaintWarningFrame(QPainter& p, const SkinArgs& a);
void PaintMacroManagerFrame(QPainter& p, const SkinArgs& a);
void PaintProgressFrame(QPainter& p, const SkinArgs& a);  // look 1: filled bar
void PaintSettingPanel(QPainter& p, const SkinArgs& a);

// paint_buttons.cpp
void PaintPushButton(QPainter& p, const SkinArgs& a);
void PaintTitleClose(QPainter& p, const SkinArgs& a);
void PaintTitleMinimise(QPainter& p, const SkinArgs& a);
void PaintAddButton(QPainter& p, const SkinArgs& a);
void PaintCheckBox(QPainter& p, const SkinArgs& a);
void PaintRadio(QPainter& p, const SkinArgs& a);
void PaintDirectionButton(QPainter& p, const SkinArgs& a);  // text "up" or "down"
void PaintRateButton(QPainter& p, const SkinArgs& a);       // text: the rate
void PaintRecordButton(QPainter& p, const SkinArgs& a);

// paint_lists.cpp
void PaintPanelHeader(QPainter& p, const SkinArgs& a);
void PaintSectionBar(QPainter& p, const SkinArgs& a);
void PaintCombo(QPainter& p, const SkinArgs& a);           // looks 3, 4: locked
void PaintMenuItem(QPainter& p, const SkinArgs& a);        // text "sub": submenu arrow
void PaintMenuStripFrame(QPainter& p, const SkinArgs& a);  // looks 0-3
void PaintProfileTab(QPainter& p, const SkinArgs& a);
void PaintScrollArrow(QPainter& p, const SkinArgs& a);  // text "up" or "down"

// paint_indicators.cpp
void PaintBattery(QPainter& p, const SkinArgs& a);       // text: full, empty, charging, lighting
void PaintLegendSwatch(QPainter& p, const SkinArgs& a);  // text: green, orange, red
void PaintColourChoice(QPainter& p, const SkinArgs& a);
void PaintLevelBar(QPainter& p, const SkinArgs& a);  // look 1: the fill
void PaintLevelLabel(QPainter& p, const SkinArgs& a);
void PaintSliderTrack(QPainter& p, const SkinArgs& a);
void PaintSliderThumb(QPainter& p, const SkinArgs& a);
void PaintButtonMarker(QPainter& p, const SkinArgs& a);  // text: the number
void PaintMacroIcon(QPainter& p, const SkinArgs& a);     // text: time, up, down

// paint_dial.cpp
void PaintSleepDial(QPainter& p, const SkinArgs& a);  // text: minutes 3-10

// paint_mouse.cpp
void PaintMouse(QPainter& p, const SkinArgs& a);

// paint_palette.cpp
void PaintPalette(QPainter& p, const SkinArgs& a);

// paint_icon.cpp
void PaintAppIcon(QPainter& p, const SkinArgs& a);

}  // namespace vantor::skingen
