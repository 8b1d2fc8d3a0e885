/*
 * Turns catalogue entries into images by running each entry's recipe once per frame on a painter
 * scaled from layout units to the target pixel size. RenderSkin and the icon writer both go
 * through RenderSkinAtSize. The two writers stop at the first folder or file they cannot create
 * and return false.
 */
#include "tools/skingen/render.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vantor::skingen {

namespace {

// Case-sensitive suffix test on the path, so ".BMP" is not treated as a bitmap.
bool IsBitmap(const char* path) {
    return QString::fromLatin1(path).endsWith(QLatin1String(".bmp"));
}

}  // namespace

QImage RenderSkin(const SkinEntry& entry, int scale) {
    return RenderSkinAtSize(entry, QSize(entry.width * scale, entry.height * scale));
}

QImage RenderSkinAtSize(const SkinEntry& entry, QSize pixels) {
    const bool bitmap = IsBitmap(entry.path);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Bitmaps start opaque black because they end as RGB888 with no alpha. Other pictures start
    // transparent.
    image.fill(bitmap ? QColor(0, 0, 0) : QColor(Qt::transparent));

    // e.g. the 810-unit combo strip with 5 frames gives 162 units per frame.
    const qreal frameWidth = static_cast<qreal>(entry.width) / entry.frames;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 0; k < entry.frames; ++k) {
        p.save();
        // Scaling comes before translating, so the translation is in layout units. For example,
        // the 128-unit icon drawn at 16 pixels uses a scale of 0.125.
        p.scale(static_cast<qreal>(pixels.width()) / entry.width,
                static_cast<qreal>(pixels.height()) / entry.height);
        p.translate(frameWidth * k, 0);
        // A frame never paints into its neighbours.
        p.setClipRect(QRectF(0, 0, frameWidth, entry.height));
        // Frames take successive looks starting at the entry's look.
        SkinArgs args{frameWidth, static_cast<qreal>(entry.height), entry.look + k,
                      QString::fromUtf8(entry.text)};
        entry.recipe(p, args);
        p.restore();
    }
    p.end();
    return bitmap ? image.convertToFormat(QImage::Format_RGB888)
                  : image.convertToFormat(QImage::Format_ARGB32);
}

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

bool WriteAppIcons(const QString& themeDir, const QString& iconName) {
    const SkinEntry* icon = FindSkin("resources/128.png");
    if (icon == nullptr)
        return false;
    for (int size : AppIconSizes()) {
        const QString folder = QDir(themeDir).filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (!QDir().mkpath(folder))
            return false;
        const QString file = QDir(folder).filePath(iconName + QStringLiteral(".png"));
        if (!RenderSkinAtSize(*icon, QSize(size, size)).save(file))
            return false;
    }
    return true;
}

bool WriteSkin(const QString& skinsDir, const SkinEntry& entry) {
    const QString path = QString::fromLatin1(entry.path);
    const QString names[2] = {path, DoubleScaleName(path)};
    for (int scale = 1; scale <= 2; ++scale) {
        const QString file = QDir(skinsDir).filePath(names[scale - 1]);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return false;
        if (!RenderSkin(entry, scale).save(file))
            return false;
    }
    return true;
}

}  // namespace vantor::skingen
