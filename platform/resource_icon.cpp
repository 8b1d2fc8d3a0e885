/*
 * Builds icons whose engine holds only the list of available scales with their file sizes and
 * reads the PNG again on each request. ResourceIcon probes every asked scale, keeps those with a
 * file of their own and sorts them by width. The engine's Best picks which file serves a requested
 * size, actualSize caps that picture to the request, and pixmap loads, scales and then releases
 * the full-size picture. Only the most recent small pixmap is cached.
 */
#include "platform/resource_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace vantor {

namespace {

// Pictures up to this size are kept once made (the tray repaints its icon).
constexpr int kKeptSide = 64;

class ResourceIconEngine : public QIconEngine {
public:
    struct Picture {
        int scale;
        QSize size;
    };

    ResourceIconEngine(ResourceFolders where, int id, std::vector<Picture> pictures)
        : where_(std::move(where)), id_(id), pictures_(std::move(pictures)) {}

    // The clone gets the same picture list but starts without the cached pixmap.
    QIconEngine* clone() const override { return new ResourceIconEngine(where_, id_, pictures_); }
    QString key() const override { return QStringLiteral("vantor-resource"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Picture& picture : pictures_)
            sizes.append(picture.size);
        return sizes;
    }

    // With pictures of 16x16 and 48x48, a 32x32 request picks the 48x48 file and scales it down to
    // 32x32; a 100x100 request gets 48x48, never scaled up.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = Best(size).size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // One pixmap is kept: a request of another actual size reloads the file and, if still
        // small, replaces it.
        if (!kept_.isNull() && kept_.size() == actualSizeOf(size))
            return kept_;
        QImage image;
        if (!LoadPngResource(where_, id_, image, Best(size).scale))
            return {};
        // With the ratio at 1, the image size is in plain pixels and compares directly with the
        // actual size.
        image.setDevicePixelRatio(1);
        const QSize actual = actualSizeOf(size);
        if (image.size() != actual)
            image = image.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(image);
        // The decoded image is released first so DropUnusedPictures finds it unused.
        image = QImage();
        // The full-size picture is nobody's once scaled.
        DropUnusedPictures();
        if (actual.width() <= kKeptSide && actual.height() <= kKeptSide)
            kept_ = pixmap;
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        // The request is in device pixels: a 16x16 rectangle on a ratio-2 device asks for 32x32.
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, picture);
    }

private:
    QSize actualSizeOf(const QSize& size) { return actualSize(size, QIcon::Normal, QIcon::Off); }

    // The smallest picture at least `size`, else the largest (pictures_
    // runs from small to large).
    Picture Best(const QSize& size) const {
        for (const Picture& picture : pictures_)
            if (picture.size.width() >= size.width() && picture.size.height() >= size.height())
                return picture;
        // pictures_ is never empty here, since ResourceIcon returns a null icon rather than make
        // an engine without pictures.
        return pictures_.back();
    }

    ResourceFolders where_;
    int id_;
    std::vector<Picture> pictures_;
    QPixmap kept_;
};

}  // namespace

QIcon ResourceIcon(const ResourceFolders& where, int id, const std::vector<int>& scales) {
    std::vector<ResourceIconEngine::Picture> pictures;
    for (int scale : scales) {
        const PictureSource source = FindPngResource(where, id, scale);
        // A scale without its own picture is served by the 1x one.
        if (source.IsNull() || source.ratio != scale)
            continue;
        const QSize size = PictureFileSize(source.path);
        if (size.isValid())
            pictures.push_back({scale, size});
    }
    if (pictures.empty())
        return {};
    // Sorted by width only; Best relies on heights growing with widths.
    std::sort(pictures.begin(), pictures.end(),
              [](const auto& a, const auto& b) { return a.size.width() < b.size.width(); });
    return QIcon(new ResourceIconEngine(where, id, std::move(pictures)));
}

}  // namespace vantor
