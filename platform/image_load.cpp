#include "platform/image_load.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>

namespace vantor {
namespace {

// Says once per path that an image is missing: the program still runs, but
// whoever looks at a blank button learns which file to supply.
// (The frame bitmap may be read on a thread of its own.)
void ReportMissing(const QString& what) {
    static std::mutex mutex;
    static QSet<QString> reported;
    std::lock_guard lock(mutex);
    if (reported.contains(what))
        return;
    reported.insert(what);
    std::fprintf(stderr, "vantor: image not found or not readable: %s\n",
                 what.toLocal8Bit().constData());
}

QString FindResource(const ResourceFolders& where, const QString& name,
                     const QStringList& extensions) {
    for (const QString& folder : where.folders()) {
        for (const QString& ext : extensions) {
            const QString path = folder + QLatin1Char('/') + name + ext;
            if (QFileInfo::exists(path))
                return path;
        }
    }
    return {};
}

// A numbered bitmap resource is a BMP or, failing that, a PNG.
QStringList BitmapExtensions() {
    return {QStringLiteral(".bmp"), QStringLiteral(".png")};
}

// The resource's picture for the scale, else its 1x picture, with the pixel
// ratio that goes with the one found.
QString FindScaledResource(const ResourceFolders& where, int id, const QStringList& extensions,
                           int scale, int& ratio) {
    ratio = 1;
    if (scale > 1) {
        const QString path = FindResource(
            where, QString::number(id) + QStringLiteral("@%1x").arg(scale), extensions);
        if (!path.isEmpty()) {
            ratio = scale;
            return path;
        }
    }
    return FindResource(where, QString::number(id), extensions);
}

// Pixel for pixel onto black, keeping the pixel ratio. The painter works on
// a ratio-1 copy so it copies pixels instead of drawing at layout size.
QImage Opaque(const QImage& src) {
    // A picture without transparency is its own opaque form: no second
    // window-size copy and painting for the frame bitmaps.
    if (!src.hasAlphaChannel()) {
        QImage out = src.convertToFormat(QImage::Format_RGB32);
        out.setDevicePixelRatio(src.devicePixelRatio());
        return out;
    }
    QImage pixels = src;
    pixels.setDevicePixelRatio(1);
    QImage out(pixels.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    {
        QPainter p(&out);
        p.drawImage(0, 0, pixels);
    }
    out.setDevicePixelRatio(src.devicePixelRatio());
    return out;
}

QImage WithTransparency(const QImage& src) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(src.devicePixelRatio());
    return out;
}

enum class Finish { Opaque, Transparent };

// The file decoded, finished and marked with the pixel ratio; a null image
// when it does not decode. Pictures are shared: the controls that show the
// same file (eight DPI bars, a column of drop-down boxes) hold one copy of
// its pixels instead of one each, as QImage shares them until one is
// changed. The key holds the file's time and size, so a file replaced on
// disk is read again. Pictures no one holds any more are dropped at the next
// decode, so the cache keeps little beyond what is on the screen.
struct SharedPictures {
    std::mutex mutex;
    QHash<QString, QImage> decoded;
};
SharedPictures& PictureCache() {
    static SharedPictures cache;
    return cache;
}

// Pictures only the cache still holds are no longer shown: let them go.
void DropDetached(QHash<QString, QImage>& decoded) {
    decoded.removeIf([](const auto& entry) { return entry.value().isDetached(); });
}

// The skins are PNG and BMP files, which Qt reads itself. Asked to find the
// kind of a file from its contents, Qt first loads every image plugin
// installed (SVG, JPEG, GIF, icons...) to ask each one, and their code then
// stays mapped for the whole run; a file of those two kinds is read as its
// name says. Any other file, or one whose name lies, is read by contents.
bool ReadByName(const QString& file, QImageReader& reader) {
    const QByteArray kind = QFileInfo(file).suffix().toLower().toLatin1();
    if (kind != "png" && kind != "bmp")
        return false;
    reader.setFileName(file);
    reader.setFormat(kind);
    reader.setAutoDetectImageFormat(false);
    return true;
}

QImage ReadImage(const QString& file) {
    QImageReader reader;
    if (ReadByName(file, reader)) {
        QImage img = reader.read();
        if (!img.isNull())
            return img;
    }
    return QImage(file);
}

// What tells one version of a file from the next: its modification time
// and size. One stat; QFileInfo's modification time is a local time, and
// turning it into a number asked the time zone (a stat of /etc/localtime)
// for every picture a control looked up. Qt's resources (":/...") are
// asked through Qt: they never change while the program runs.
struct FileStamp {
    qint64 modifiedNs = 0;
    qint64 size = 0;
};

std::optional<FileStamp> StampOf(const QString& file) {
    if (file.startsWith(QLatin1Char(':'))) {
        const QFileInfo info(file);
        if (!info.exists())
            return std::nullopt;
        return FileStamp{0, info.size()};
    }
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<qint64>(st.st_size)};
}

QImage Decoded(const QString& file, int ratio, Finish finish) {
    const std::optional<FileStamp> stamp = StampOf(file);
    if (!stamp)
        return {};
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(static_cast<int>(finish))
                            .arg(ratio)
                            .arg(stamp->modifiedNs)
                            .arg(stamp->size)
                            .arg(file);
    auto& [mutex, decoded] = PictureCache();
    {
        std::lock_guard lock(mutex);
        if (const auto it = decoded.constFind(key); it != decoded.constEnd())
            return *it;
    }
    QImage img = ReadImage(file);
    if (img.isNull())
        return {};
    img.setDevicePixelRatio(ratio);
    img = finish == Finish::Opaque ? Opaque(img) : WithTransparency(img);
    std::lock_guard lock(mutex);
    DropDetached(decoded);
    decoded.insert(key, img);
    return img;
}

// The picture for the scale when there is one, else the 1x picture; its pixel
// ratio says which. A 1x file keeps ratio 1 whatever its name (Qt would give
// a file named "@2x" ratio 2 on its own).
QImage PictureAtScale(const QString& path, int scale, Finish finish) {
    if (scale > 1) {
        const QImage img = Decoded(PathAtScale(path, scale), scale, finish);
        if (!img.isNull())
            return img;
    }
    return Decoded(path, 1, finish);
}

// The file PictureAtScale would read first, found without decoding, with
// the 1x file to fall back on when that one is the scaled picture.
PictureSource SourceAtScale(const QString& path, int scale, Finish finish) {
    const bool opaque = finish == Finish::Opaque;
    const bool plain = QFileInfo::exists(path);
    if (scale > 1) {
        const QString scaled = PathAtScale(path, scale);
        if (QFileInfo::exists(scaled))
            return {scaled, scale, opaque, plain ? path : QString()};
    }
    if (plain)
        return {path, 1, opaque, {}};
    return {};
}

}  // namespace

ResourceFolders::ResourceFolders() : folders_{QStringLiteral(":/res")} {}

void ResourceFolders::Add(const QString& folder) {
    const QString f = QDir::cleanPath(folder);
    if (!folders_.contains(f))
        folders_.append(f);
}

bool LoadBitmapFile(const QString& path, QImage& bitmap, QSize* size, int scale) {
    const QImage img = PictureAtScale(path, scale, Finish::Opaque);
    if (img.isNull()) {
        ReportMissing(path);
        return false;
    }
    bitmap = img;
    if (size != nullptr)
        *size = LayoutSize(bitmap);
    return true;
}

bool LoadImageFile(const QString& path, QImage& image, int scale) {
    const QImage img = PictureAtScale(path, scale, Finish::Transparent);
    if (img.isNull()) {
        ReportMissing(path);
        return false;
    }
    image = img;
    return true;
}

bool LoadPngResource(const ResourceFolders& where, int id, QImage& image, int scale) {
    int ratio = 1;
    const QString path = FindScaledResource(where, id, {QStringLiteral(".png")}, scale, ratio);
    const QImage img = path.isEmpty() ? QImage() : Decoded(path, ratio, Finish::Transparent);
    if (img.isNull()) {
        ReportMissing(QStringLiteral("PNG resource %1").arg(id));
        return false;
    }
    image = img;
    return true;
}

bool LoadBitmapResource(const ResourceFolders& where, int id, QImage& bitmap, QSize* size,
                        int scale) {
    int ratio = 1;
    const QString path = FindScaledResource(where, id, BitmapExtensions(), scale, ratio);
    const QImage img = path.isEmpty() ? QImage() : Decoded(path, ratio, Finish::Opaque);
    if (img.isNull()) {
        ReportMissing(QStringLiteral("bitmap resource %1").arg(id));
        return false;
    }
    bitmap = img;
    if (size != nullptr)
        *size = LayoutSize(bitmap);
    return true;
}

QString BitmapResourcePath(const ResourceFolders& where, int id, int scale) {
    int ratio = 1;
    return FindScaledResource(where, id, BitmapExtensions(), scale, ratio);
}

QString BitmapFilePath(const QString& path, int scale) {
    return SourceAtScale(path, scale, Finish::Opaque).path;
}

PictureSource FindImageFile(const QString& path, int scale) {
    const PictureSource source = SourceAtScale(path, scale, Finish::Transparent);
    if (source.IsNull())
        ReportMissing(path);
    return source;
}

PictureSource FindPngResource(const ResourceFolders& where, int id, int scale) {
    int ratio = 1;
    const QString path = FindScaledResource(where, id, {QStringLiteral(".png")}, scale, ratio);
    if (path.isEmpty()) {
        ReportMissing(QStringLiteral("PNG resource %1").arg(id));
        return {};
    }
    const QString plain =
        ratio > 1 ? FindResource(where, QString::number(id), {QStringLiteral(".png")}) : QString();
    return {path, ratio, false, plain};
}

QImage DecodePicture(const PictureSource& source) {
    if (source.IsNull())
        return {};
    const Finish finish = source.opaque ? Finish::Opaque : Finish::Transparent;
    const QImage img = Decoded(source.path, source.ratio, finish);
    if (!img.isNull())
        return img;
    ReportMissing(source.path);
    // A damaged scaled picture: the 1x one, stretched, is better than none.
    return source.fallback.isEmpty() ? QImage() : Decoded(source.fallback, 1, finish);
}

void DropUnusedPictures() {
    auto& [mutex, decoded] = PictureCache();
    std::lock_guard lock(mutex);
    DropDetached(decoded);
}

QString PathAtScale(const QString& path, int scale) {
    if (scale <= 1)
        return path;
    const QString tag = QStringLiteral("@%1x").arg(scale);
    const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
    const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
    if (dot <= slash + 1)
        return path + tag;
    return path.left(dot) + tag + path.mid(dot);
}

QSize LayoutSize(const QImage& image) {
    const int ratio = std::max(1, qRound(image.devicePixelRatio()));
    return image.size() / ratio;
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
    return makeColour(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                      static_cast<std::uint8_t>(b / n));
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

QSize PictureFileSize(const QString& path) {
    QImageReader reader;
    if (ReadByName(path, reader)) {
        const QSize size = reader.size();
        if (size.isValid())
            return size;
    }
    return QImageReader(path).size();
}

}  // namespace vantor
