// Rendering and writing of the catalogue's pictures.
#pragma once

#include <QImage>
#include <QString>

#include "tools/skingen/skin_catalog.h"

namespace vantor::skingen {

// Paints one entry at the given scale (1 or 2) into a new image of
// width × scale by height × scale. Bitmaps (".bmp") come out opaque.
QImage RenderSkin(const SkinEntry& entry, int scale);

// Writes an entry at scale 1 under its path and at scale 2 under its "@2x"
// name, creating folders as needed. False when a file cannot be written.
bool WriteSkin(const QString& skinsDir, const SkinEntry& entry);

}  // namespace vantor::skingen
