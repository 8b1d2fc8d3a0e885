// Renders the gallery (and the popups it opens) at one layout scale into
// pictures, so a person can look at the whole skin without a screen.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "app/language_table.h"
#include "ui/ui_state.h"

namespace vantor {

struct GalleryShot {
    QString name;  // file name without folder, e.g. "gallery@1x.png"
    QImage image;
};

// ui.scale selects the scale; ui.appFolder must hold the skins folder.
std::vector<GalleryShot> RenderGallery(UiState& ui, const LanguageTable& language);

// Writes every shot into folder; false when one cannot be written.
bool SaveShots(const std::vector<GalleryShot>& shots, const QString& folder);

}  // namespace vantor
