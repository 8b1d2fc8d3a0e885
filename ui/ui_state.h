// UiState: what the skinned windows share for the whole run. The application
// owns one and hands it to every dialog; controls reach it through their
// dialog. It holds the layout scale, the program folder, the UI font choice
// and the program-wide control state (radio word, enabled DPI levels, the
// profile-slot and page selections of the tabs).
#pragma once

#include <QString>
#include <cstdint>

namespace vantor {

struct UiFontChoice {
    QString face = QStringLiteral("Tahoma");
    int height = 16;  // already multiplied by the scale
    int charset = 1;
};

struct UiState {
    int scale = 1;
    QString appFolder;  // with trailing separator; base of every skin path
    UiFontChoice font;

    std::uint32_t radioState = 0;        // one bit per radio button (CRadioButton)
    std::uint32_t enabledLevelMask = 0;  // low byte: DPI levels 1-8 (CDPIRadioButton)
    int profileSelection = 0;            // 0-4, the profile-slot tabs 2049-2053
    int pageSelection = 0;               // the page tabs 3001-3004 (0-3), 3007-3009 (7-9)
};

// The state used by controls and popups that have no dialog to ask.
UiState& DetachedUiState();

}  // namespace vantor
