/*
 * Finds, lazily decodes and draws a control's skin pictures. The load calls only locate a
 * PictureSource and wrap it in a LazyPicture. The first Image() call, reached through File, Size,
 * FrameSize or a draw, decodes it, and ForgetDecoded drops the pixels so the next use decodes
 * again. All drawing goes through DrawStretched.
 */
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
    // For an @2x picture the ratio is 2, so source (0, 0, 16, 16) reads pixels (0, 0, 32, 32); a
    // ratio that rounds to 0 is taken as 1.
    const int ratio = std::max(1, qRound(img.devicePixelRatio()));
    p.drawImage(dst, img,
                QRect(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                      source.height() * ratio));
    p.restore();
}

const QImage& LazyPicture::Image() const {
    if (!decoded_) {
        image_ = DecodePicture(source_);
        // decoded_ is set even when decoding yields a null image, so that picture is not tried
        // again until Forget.
        decoded_ = true;
    }
    return image_;
}

void LazyPicture::Forget() {
    if (source_.IsNull())
        return;
    image_ = QImage();
    decoded_ = false;
}

bool SkinImages::LoadStrip(const ResourceFolders& where, int resourceId, int frames, int scale) {
    // On any failure the current strip and frame count are left as they were.
    if (frames < 1)
        return false;
    PictureSource source = FindPngResource(where, resourceId, scale);
    if (source.IsNull())
        return false;
    strip_ = LazyPicture(std::move(source));
    frames_ = frames;
    return true;
}

bool SkinImages::LoadFile(int slot, const QString& appFolder, const QString& relative, int scale) {
    if (slot < 0 || slot >= kSlots)
        return false;
    PictureSource source = FindImageFile(ResolvePath(appFolder, relative), scale);
    if (source.IsNull())
        return false;
    files_[static_cast<std::size_t>(slot)] = LazyPicture(std::move(source));
    return true;
}

void SkinImages::SetFile(int slot, const QImage& image) {
    if (slot >= 0 && slot < kSlots)
        files_[static_cast<std::size_t>(slot)] = LazyPicture(image);
}

void SkinImages::ShareFile(int slot, const SkinImages& from) {
    // The LazyPicture is copied with its own decoded flag, so decoding it here or in from does not
    // mark the other as decoded.
    if (slot >= 0 && slot < kSlots)
        files_[static_cast<std::size_t>(slot)] = from.Picture(slot);
}

const LazyPicture& SkinImages::Picture(int slot) const {
    // Out-of-range slots get this empty picture, so HasFile is false for them.
    static const LazyPicture kNone;
    return (slot >= 0 && slot < kSlots) ? files_[static_cast<std::size_t>(slot)] : kNone;
}

bool SkinImages::HasFile(int slot) const {
    return Picture(slot).IsSet();
}

const QImage& SkinImages::File(int slot) const {
    return Picture(slot).Image();
}

void SkinImages::CollectFirstPictures(std::vector<PictureSource>& out) const {
    for (const LazyPicture* picture : {&strip_, &files_[kNormal]})
        if (const PictureSource* source = picture->Pending())
            out.push_back(*source);
}

int SkinImages::DecodedCount() const {
    int n = strip_.IsDecoded() ? 1 : 0;
    for (const LazyPicture& f : files_)
        n += f.IsDecoded() ? 1 : 0;
    return n;
}

QSize SkinImages::Size(int slot) const {
    return LayoutSize(File(slot));
}

QSize SkinImages::FrameSize() const {
    if (HasStrip()) {
        const QSize strip = LayoutSize(strip_.Image());
        // Integer division drops the remainder: a 91-wide strip of 3 frames gives frames 30 wide.
        return {strip.width() / frames_, strip.height()};
    }
    return Size(kNormal);
}

void SkinImages::DrawFrame(QPainter& p, const Rect& dst, int frame) const {
    if (!HasStrip() || frame < 0 || frame >= frames_)
        return;
    const QSize f = FrameSize();
    DrawStretched(p, dst.toQRect(), strip_.Image(), QRect(QPoint(frame * f.width(), 0), f));
}

void SkinImages::DrawFile(QPainter& p, const Rect& dst, int slot) const {
    const QImage& img = File(slot);
    DrawStretched(p, dst.toQRect(), img, QRect(QPoint(0, 0), LayoutSize(img)));
}

void SkinImages::DrawPart(QPainter& p, const QRect& dst, int slot, const QRect& source) const {
    if (HasStrip()) {
        // With a strip loaded, the slot is not used.
        DrawStretched(p, dst, strip_.Image(), source);
        return;
    }
    DrawStretched(p, dst, File(slot), source);
}

void SkinImages::ForgetDecoded() {
    strip_.Forget();
    for (LazyPicture& f : files_)
        f.Forget();
}

void SkinImages::Release() {
    // Unlike ForgetDecoded, this drops the sources as well, so HasStrip and HasFile are false
    // until the next load.
    strip_ = LazyPicture();
    frames_ = 0;
    for (LazyPicture& f : files_)
        f = LazyPicture();
}

}  // namespace vantor
