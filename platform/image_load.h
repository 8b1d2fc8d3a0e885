// Image helpers shared by every skinned window: bitmap files, PNG skin files,
// numbered PNG and bitmap resources, the average colour of a bitmap, and the
// resolution of the program's relative skin paths.
//
// Numbered resources are looked up as "<id>.png" (bitmaps also "<id>.bmp")
// in the folders of a ResourceFolders list: the Qt resource folder ":/res"
// first, then the folders added to it, in order. The application owns the
// list (in its UiState) and hands it to the loaders.
//
// Every loader takes the layout scale (there is no default, so no caller can
// forget it and show 1x pictures stretched at scale 2). At scale 2 it reads the picture drawn
// for that scale, "NAME@2x.EXT" ("<id>@2x.png" for resources), when there is
// one, and marks it with a device pixel ratio of 2; otherwise it reads the 1x
// picture (ratio 1), which drawing then stretches. LayoutSize gives the size in
// layout units either way, the size every drawing formula works with.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/win_types.h"

namespace vantor {

// Where numbered resources are looked up, in order.
class ResourceFolders {
public:
    ResourceFolders();
    // Appends a folder; one already listed keeps its place.
    void Add(const QString& folder);
    const QStringList& folders() const { return folders_; }

private:
    QStringList folders_;
};

// Decodes an image file into an opaque bitmap: transparent pixels become
// black. Returns false, leaving bitmap untouched, when the file cannot be
// decoded. size (optional) receives its layout size.
bool LoadBitmapFile(const QString& path, QImage& bitmap, QSize* size, int scale);

// Decodes a PNG (or any image) file keeping its transparency.
bool LoadImageFile(const QString& path, QImage& image, int scale);

// Numbered PNG resource; false when it is missing.
bool LoadPngResource(const ResourceFolders& where, int id, QImage& image, int scale);
// Numbered bitmap resource as an opaque bitmap; false when it is missing.
bool LoadBitmapResource(const ResourceFolders& where, int id, QImage& bitmap, QSize* size,
                        int scale);

// The file LoadBitmapResource and LoadBitmapFile read first at `scale`;
// empty when there is none.
QString BitmapResourcePath(const ResourceFolders& where, int id, int scale);
QString BitmapFilePath(const QString& path, int scale);

// A picture found on disk but not decoded yet: the file for the scale (or
// the 1x one) and the pixel ratio that goes with it. The skinned controls
// hold these and decode on first use, so the pictures of closed panels and
// unused states cost nothing until they are shown.
struct PictureSource {
    QString path;  // empty: no picture
    int ratio = 1;
    bool opaque = false;
    QString fallback;  // the 1x file, when path is the scaled picture
    bool IsNull() const { return path.isEmpty(); }
};

// The PNG (or any image) file for the scale, keeping transparency; a null
// source, reported once, when neither it nor the 1x file exists.
PictureSource FindImageFile(const QString& path, int scale);
// The numbered PNG resource for the scale; null (reported once) when missing.
PictureSource FindPngResource(const ResourceFolders& where, int id, int scale);
// Decodes the source, sharing the pixels with every other holder of the
// same file; a null image (reported once) when it does not decode. A scaled
// picture that does not decode is reported and its 1x picture read instead.
QImage DecodePicture(const PictureSource& source);
// Lets go of the decoded pictures no one holds any more (otherwise they go
// at the next decode).
void DropUnusedPictures();
// The picture's pixel size from the file's header, without decoding it;
// invalid when the file cannot be read.
QSize PictureFileSize(const QString& path);

// "art/a_nr.png" at scale 2 is "art/a_nr@2x.png"; scale 1 keeps the path.
QString PathAtScale(const QString& path, int scale);
// The picture's size in layout units: its pixel size over its pixel ratio.
QSize LayoutSize(const QImage& image);

// Mean of red, green and blue over all pixels, as 0x00BBGGRR; 0 for an
// empty image.
Colour AverageColour(const QImage& bitmap);

// "skins\check_nr.png" against the program folder (with trailing separator).
QString ResolvePath(const QString& appFolder, const QString& relative);

}  // namespace vantor
