// Rendering and writing of the catalogue's pictures.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "tools/skingen/skin_catalog.h"

namespace vantor::skingen {

// Paints one entry at the given scale (1 or 2) into a new image of
// width × scale by height × scale. Bitmaps (".bmp") come out opaque.
QImage RenderSkin(const SkinEntry& entry, int scale);

// Paints one entry scaled to fill an image of exactly `pixels` (any size;
// the recipe still paints in layout units).
QImage RenderSkinAtSize(const SkinEntry& entry, QSize pixels);

// The square sizes of the desktop icon theme the application icon is
// installed at: the usual menu and panel sizes up to 256, and 512 for
// software centres.
const std::vector<int>& AppIconSizes();

// Writes the application icon (the catalogue's "resources/128.png" recipe)
// as THEME_DIR/NxN/apps/ICON_NAME.png for every size of AppIconSizes().
// False when a file cannot be written.
bool WriteAppIcons(const QString& themeDir, const QString& iconName);

// Writes an entry at scale 1 under its path and at scale 2 under its "@2x"
// name, creating folders as needed. False when a file cannot be written.
bool WriteSkin(const QString& skinsDir, const SkinEntry& entry);

}  // namespace vantor::skingen
