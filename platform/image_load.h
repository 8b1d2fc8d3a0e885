// Image helpers shared by every skinned window: bitmap files, PNG skin files,
// numbered PNG and bitmap resources, the average colour of a bitmap, and the
// resolution of the program's relative skin paths.
//
// Numbered resources are looked up as "<id>.png" (bitmaps also "<id>.bmp")
// first in the Qt resource folder ":/res", then in every folder given to
// AddResourceFolder, in order.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/win_types.h"

namespace vantor {

// Decodes an image file into an opaque bitmap: transparent pixels become
// black. Returns false, leaving bitmap untouched, when the file cannot be
// decoded. size (optional) receives width and height.
bool LoadBitmapFile(const QString& path, QImage& bitmap, QSize* size = nullptr);

// Decodes a PNG (or any image) file keeping its transparency.
bool LoadImageFile(const QString& path, QImage& image);

// Numbered PNG resource; false when it is missing.
bool LoadPngResource(int id, QImage& image);
// Numbered bitmap resource as an opaque bitmap; false when it is missing.
bool LoadBitmapResource(int id, QImage& bitmap, QSize* size = nullptr);
void AddResourceFolder(const QString& folder);

// Mean of red, green and blue over all pixels, as 0x00BBGGRR; 0 for an
// empty image.
Colour AverageColour(const QImage& bitmap);

// "skins\check_nr.png" against the program folder (with trailing separator).
QString ResolvePath(const QString& appFolder, const QString& relative);

}  // namespace vantor
