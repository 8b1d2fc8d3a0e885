#include "ui/skin_images.h"

#include <QPainter>
#include <algorithm>

#include "platform/image_load.h"

namespace vantor {

void DrawStretched(QPainter& p, const QRect& dst, const QImage& img, const QRect& source) {
    if (img.isNull() || dst.isEmpty() || source.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int ratio = std::max(1, qRound(img.devicePixelRatio()));
    p.drawImage(dst, img,
                QRect(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                      source.height() * ratio));
    p.restore();
}

bool SkinImages::LoadStrip(const ResourceFolders& where, int resourceId, int frames, int scale) {
    QImage img;
    if (frames < 1 || !LoadPngResource(where, resourceId, img, scale))
        return false;
    strip_ = img;
    frames_ = frames;
    return true;
}

bool SkinImages::LoadFile(int slot, const QString& appFolder, const QString& relative, int scale) {
    if (slot < 0 || slot >= kSlots)
        return false;
    QImage img;
    if (!LoadImageFile(ResolvePath(appFolder, relative), img, scale))
        return false;
    files_[static_cast<std::size_t>(slot)] = img;
    return true;
}

void SkinImages::SetFile(int slot, const QImage& image) {
    if (slot >= 0 && slot < kSlots)
        files_[static_cast<std::size_t>(slot)] = image;
}

bool SkinImages::HasFile(int slot) const {
    return !File(slot).isNull();
}

const QImage& SkinImages::File(int slot) const {
    static const QImage kNone;
    return (slot >= 0 && slot < kSlots) ? files_[static_cast<std::size_t>(slot)] : kNone;
}

QSize SkinImages::Size(int slot) const {
    return LayoutSize(File(slot));
}

QSize SkinImages::FrameSize() const {
    if (HasStrip()) {
        const QSize strip = LayoutSize(strip_);
        return {strip.width() / frames_, strip.height()};
    }
    return Size(kNormal);
}

void SkinImages::DrawFrame(QPainter& p, const Rect& dst, int frame) const {
    if (!HasStrip() || frame < 0 || frame >= frames_)
        return;
    const QSize f = FrameSize();
    DrawStretched(p, dst.toQRect(), strip_, QRect(QPoint(frame * f.width(), 0), f));
}

void SkinImages::DrawFile(QPainter& p, const Rect& dst, int slot) const {
    const QImage& img = File(slot);
    DrawStretched(p, dst.toQRect(), img, QRect(QPoint(0, 0), LayoutSize(img)));
}

void SkinImages::DrawPart(QPainter& p, const QRect& dst, int slot, const QRect& source) const {
    if (HasStrip()) {
        DrawStretched(p, dst, strip_, source);
        return;
    }
    DrawStretched(p, dst, File(slot), source);
}

void SkinImages::Release() {
    strip_ = QImage();
    frames_ = 0;
    for (QImage& f : files_)
        f = QImage();
}

}  // namespace vantor
