#include "ui/skin_images.h"

#include <QPainter>

#include "platform/image_load.h"

namespace vantor {

void DrawStretched(QPainter& p, const QRect& dst, const QImage& img, const QRect& source) {
    if (img.isNull() || dst.isEmpty() || source.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(dst, img, source);
    p.restore();
}

bool SkinImages::LoadStrip(int resourceId, int frames) {
    QImage img;
    if (frames < 1 || !LoadPngResource(resourceId, img))
        return false;
    strip_ = img;
    frames_ = frames;
    return true;
}

bool SkinImages::LoadFile(int slot, const QString& appFolder, const QString& relative) {
    if (slot < 0 || slot >= kSlots)
        return false;
    QImage img;
    if (!LoadImageFile(ResolvePath(appFolder, relative), img))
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

QSize SkinImages::FrameSize() const {
    if (HasStrip())
        return {strip_.width() / frames_, strip_.height()};
    return File(kNormal).size();
}

void SkinImages::DrawFrame(QPainter& p, const Rect& dst, int frame) const {
    if (!HasStrip() || frame < 0 || frame >= frames_)
        return;
    const int fw = strip_.width() / frames_;
    DrawStretched(p, dst.toQRect(), strip_, QRect(frame * fw, 0, fw, strip_.height()));
}

void SkinImages::DrawFile(QPainter& p, const Rect& dst, int slot) const {
    const QImage& img = File(slot);
    DrawStretched(p, dst.toQRect(), img, img.rect());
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
