#include "platform/image_load.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace vantor {
namespace {

QStringList& ResourceFolders() {
    static QStringList folders{QStringLiteral(":/res")};
    return folders;
}

// Says once per path that an image is missing: the program still runs, but
// whoever looks at a blank button learns which file to supply.
void ReportMissing(const QString& what) {
    static QSet<QString> reported;
    if (reported.contains(what))
        return;
    reported.insert(what);
    std::fprintf(stderr, "vantor: image not found or not readable: %s\n",
                 what.toLocal8Bit().constData());
}

QString FindResource(int id, const QStringList& extensions) {
    for (const QString& folder : ResourceFolders()) {
        for (const QString& ext : extensions) {
            const QString path = folder + QLatin1Char('/') + QString::number(id) + ext;
            if (QFileInfo::exists(path))
                return path;
        }
    }
    return {};
}

QImage Opaque(const QImage& src) {
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(0, 0, src);
    return out;
}

}  // namespace

bool LoadBitmapFile(const QString& path, QImage& bitmap, QSize* size) {
    QImage img(path);
    if (img.isNull()) {
        ReportMissing(path);
        return false;
    }
    bitmap = Opaque(img);
    if (size != nullptr)
        *size = bitmap.size();
    return true;
}

bool LoadImageFile(const QString& path, QImage& image) {
    QImage img(path);
    if (img.isNull()) {
        ReportMissing(path);
        return false;
    }
    image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

bool LoadPngResource(int id, QImage& image) {
    const QString path = FindResource(id, {QStringLiteral(".png")});
    QImage img;
    if (path.isEmpty() || !img.load(path)) {
        ReportMissing(QStringLiteral("PNG resource %1").arg(id));
        return false;
    }
    image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

bool LoadBitmapResource(int id, QImage& bitmap, QSize* size) {
    const QString path = FindResource(id, {QStringLiteral(".bmp"), QStringLiteral(".png")});
    QImage img;
    if (path.isEmpty() || !img.load(path)) {
        ReportMissing(QStringLiteral("bitmap resource %1").arg(id));
        return false;
    }
    bitmap = Opaque(img);
    if (size != nullptr)
        *size = bitmap.size();
    return true;
}

void AddResourceFolder(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    if (!ResourceFolders().contains(f))
        ResourceFolders().append(f);
}

Colour AverageColour(const QImage& bitmap) {
    if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0)
        return 0;
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    std::uint64_t r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            r += static_cast<std::uint64_t>(qRed(line[x]));
            g += static_cast<std::uint64_t>(qGreen(line[x]));
            b += static_cast<std::uint64_t>(qBlue(line[x]));
        }
    }
    const std::uint64_t n = static_cast<std::uint64_t>(img.width()) * img.height();
    return Rgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

QString ResolvePath(const QString& appFolder, const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(rel) || appFolder.isEmpty())
        return rel;
    QString base = appFolder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + rel;
}

}  // namespace vantor
