#include "tools/skingen/render.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vantor::skingen {

namespace {

bool IsBitmap(const char* path) {
    return QString::fromLatin1(path).endsWith(QLatin1String(".bmp"));
}

}  // namespace

QImage RenderSkin(const SkinEntry& entry, int scale) {
    const bool bitmap = IsBitmap(entry.path);
    QImage image(entry.width * scale, entry.height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(bitmap ? QColor(0, 0, 0) : QColor(Qt::transparent));

    const qreal frameWidth = static_cast<qreal>(entry.width) / entry.frames;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 0; k < entry.frames; ++k) {
        p.save();
        p.scale(scale, scale);
        p.translate(frameWidth * k, 0);
        // A frame never paints into its neighbours.
        p.setClipRect(QRectF(0, 0, frameWidth, entry.height));
        SkinArgs args{frameWidth, static_cast<qreal>(entry.height), entry.look + k,
                      QString::fromUtf8(entry.text)};
        entry.recipe(p, args);
        p.restore();
    }
    p.end();
    return bitmap ? image.convertToFormat(QImage::Format_RGB888)
                  : image.convertToFormat(QImage::Format_ARGB32);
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
