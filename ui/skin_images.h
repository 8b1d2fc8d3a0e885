// SkinImages: the pictures of one control. Either a strip (one numbered PNG
// resource holding N frames side by side) or separate skin files by slot
// (normal, hover, pressed, ...). Drawing stretches a frame or a file to a
// rectangle with smooth scaling; a missing picture draws nothing. Sizes and
// source rectangles are in layout units (the 1x picture's pixels), also when
// the picture loaded is the @2x one.
//
// Loading only finds the file; the picture is decoded when it is first drawn
// or measured, and its pixels are shared with every control showing the
// same file at the same scale. A window creates all its controls at once,
// closed panels and unused states included, so only what is on the screen
// gets decoded.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "platform/image_load.h"
#include "platform/win_types.h"

class QPainter;

namespace vantor {

// One picture, decoded on first use and kept from then on.
class LazyPicture {
public:
    LazyPicture() = default;
    explicit LazyPicture(PictureSource source) : source_(std::move(source)) {}
    explicit LazyPicture(const QImage& decoded) : image_(decoded), decoded_(true) {}

    // Whether there is a picture to decode (or one already decoded).
    bool IsSet() const { return !source_.IsNull() || !image_.isNull(); }
    bool IsDecoded() const { return decoded_; }
    // The source still to decode; null when decoded or without a picture.
    const PictureSource* Pending() const {
        return decoded_ || source_.IsNull() ? nullptr : &source_;
    }
    const QImage& Image() const;
    // Lets go of the decoded pixels of a picture read from a file; it is
    // read again when next drawn. A picture handed over decoded stays.
    void Forget();

private:
    PictureSource source_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

class SkinImages {
public:
    static constexpr int kSlots = 10;
    enum Slot { kNormal = 0, kHover = 1, kPressed = 2 };

    bool LoadStrip(const ResourceFolders& where, int resourceId, int frames, int scale = 1);
    // relative is a program path such as "skins\check_nr.png".
    bool LoadFile(int slot, const QString& appFolder, const QString& relative, int scale = 1);
    void SetFile(int slot, const QImage& image);
    // The same picture as from's slot, decoded or not.
    void ShareFile(int slot, const SkinImages& from);

    bool HasStrip() const { return strip_.IsSet() && frames_ > 0; }
    bool HasFile(int slot) const;
    const QImage& File(int slot) const;
    QSize Size(int slot) const;  // a file's layout size
    QSize FrameSize() const;     // strip frame, else the normal file's layout size

    void DrawFrame(QPainter& p, const Rect& dst, int frame) const;
    void DrawFile(QPainter& p, const Rect& dst, int slot) const;
    // Source part (in layout units) of a file or, when from a strip, of frame 0.
    void DrawPart(QPainter& p, const QRect& dst, int slot, const QRect& source) const;

    void Release();
    // Forget() on every picture: the window is hidden.
    void ForgetDecoded();
    // The sources of the pictures a first drawing in the normal state
    // decodes (the strip, the normal file), where not decoded yet.
    void CollectFirstPictures(std::vector<PictureSource>& out) const;
    // How many of the pictures have been decoded (the strip counts as one).
    int DecodedCount() const;

private:
    const LazyPicture& Picture(int slot) const;

    LazyPicture strip_;
    int frames_ = 0;
    std::array<LazyPicture, kSlots> files_{};
};

// Draws an image stretched onto dst with the toolkit's smooth scaling. source
// is in layout units; it covers the image's pixels times its pixel ratio.
void DrawStretched(QPainter& p, const QRect& dst, const QImage& img, const QRect& source);

}  // namespace vantor
