// The layout scale: every layout rectangle and font size is multiplied by it.
#pragma once

namespace vantor {

// 2 when a screen of this logical width is wider than 3000 pixels, else 1.
constexpr int LayoutScaleForWidth(int logicalWidth) {
    return logicalWidth > 3000 ? 2 : 1;
}

// The scale for the primary screen (1 when there is none). Qt's own device
// pixel ratio is left alone, so 200 % desktop scaling gives scale 1.
int LayoutScaleForPrimaryScreen();

}  // namespace vantor
