// Makes the skinned windows and their controls known to the desktop's
// accessibility layer (AT-SPI on Linux): installs the factory that gives
// every CDlgBase its AccessibleDialog (with its AccessibilityWatch) and
// every list popup its AccessiblePopup, and sends a focus event whenever the
// keyboard focus moves between windowless controls. Call once, after the
// application object exists and before the first window is made.
#pragma once

namespace vantor {

void InstallAccessibility();

}  // namespace vantor
