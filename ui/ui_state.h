// UiState: what the skinned windows share for the whole run. The application
// owns one and hands it to every dialog; controls reach it through their
// dialog and popups are given it. It holds the layout scale, the program
// folder, the folders of the numbered resources, the UI font and the
// program-wide control state (radio word, enabled DPI levels, the
// profile-slot and page selections of the tabs).
#pragma once

#include <QString>
#include <cstdint>

#include "app/ui_font.h"
#include "platform/image_load.h"

namespace vantor {

struct UiState {
    int scale = 1;
    QString appFolder;  // with trailing separator; base of every skin path
    // Numbered resources: ":/res", then the program's skins/resources (added
    // by the first dialog made on this state), then any folder the
    // application adds.
    ResourceFolders resources;
    // Until the language file says otherwise; the height is already
    // multiplied by the scale.
    UiFont font{u"Tahoma", 16, UiFont::kCharSetDefault};

    std::uint32_t radioState = 0;        // one bit per radio button (CRadioButton)
    std::uint32_t enabledLevelMask = 0;  // low byte: DPI levels 1-8 (CDPIRadioButton)
    int profileSelection = 0;            // 0-4, set by the profile-slot tabs (CTabControl)
    int pageSelection = 0;               // set by the page tabs (CTabControl)
};

}  // namespace vantor
