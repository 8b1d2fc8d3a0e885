// SkinImages: the pictures of one control. Either a strip (one numbered PNG
// resource holding N frames side by side) or separate skin files by slot
// (normal, hover, pressed, ...). Drawing stretches a frame or a file to a
// rectangle with smooth scaling; a missing picture draws nothing. Sizes and
// source rectangles are in layout units (the 1x picture's pixels), also when
// the picture loaded is the @2x one.
#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "platform/image_load.h"
#include "platform/win_types.h"

class QPainter;

namespace vantor {

class SkinImages {
public:
    static constexpr int kSlots = 10;
    enum Slot { kNormal = 0, kHover = 1, kPressed = 2 };

    bool LoadStrip(const ResourceFolders& where, int resourceId, int frames, int scale = 1);
    // relative is a program path such as "skins\check_nr.png".
    bool LoadFile(int slot, const QString& appFolder, const QString& relative, int scale = 1);
    void SetFile(int slot, const QImage& image);

    bool HasStrip() const { return !strip_.isNull() && frames_ > 0; }
    bool HasFile(int slot) const;
    const QImage& File(int slot) const;
    QSize Size(int slot) const;  // a file's layout size
    QSize FrameSize() const;     // strip frame, else the normal file's layout size

    void DrawFrame(QPainter& p, const Rect& dst, int frame) const;
    void DrawFile(QPainter& p, const Rect& dst, int slot) const;
    // Source part (in layout units) of a file or, when from a strip, of frame 0.
    void DrawPart(QPainter& p, const QRect& dst, int slot, const QRect& source) const;

    void Release();

private:
    QImage strip_;
    int frames_ = 0;
    std::array<QImage, kSlots> files_{};
};

// Draws an image stretched onto dst with the toolkit's smooth scaling. source
// is in layout units; it covers the image's pixels times its pixel ratio.
void DrawStretched(QPainter& p, const QRect& dst, const QImage& img, const QRect& source);

}  // namespace vantor
