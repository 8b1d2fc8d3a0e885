#include "platform/bitmap_file_rows.h"

#include <sys/stat.h>

#include <QHash>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace vantor {

namespace {

// BITMAPFILEHEADER (14 bytes) and the part of BITMAPINFOHEADER read here.
constexpr int kHeaderBytes = 14 + 40;
constexpr int kLargestSide = 1 << 15;
// Draw()'s buffer: small enough to come from the heap's reused memory.
constexpr int kStripBytes = 64 * 1024;

quint32 U32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 U16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}

// The files found to hold exactly a decoded picture's pixels, by the
// identity of both. One pair a file: the last found equal.
struct Verified {
    std::mutex mutex;
    QHash<QString, QString> files;  // path -> identity
};

Verified& VerifiedFiles() {
    static Verified verified;
    return verified;
}

}  // namespace

std::unique_ptr<BitmapFileRows> BitmapFileRows::Open(const QString& path) {
    std::unique_ptr<BitmapFileRows> rows(new BitmapFileRows);
    rows->file_.setFileName(path);
    if (!rows->file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    const QByteArray header = rows->file_.read(kHeaderBytes);
    if (header.size() != kHeaderBytes)
        return nullptr;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    const quint32 infoSize = U32(h + 14);
    const qint32 width = static_cast<qint32>(U32(h + 18));
    const qint32 height = static_cast<qint32>(U32(h + 22));
    // Only what the skin's frames are: a Windows bitmap header (or a later,
    // longer one), one plane, 24 bits a pixel, no compression, no palette.
    if (h[0] != 'B' || h[1] != 'M' || infoSize < 40 || U16(h + 26) != 1 || U16(h + 28) != 24 ||
        U32(h + 30) != 0 || width <= 0 || width > kLargestSide || height == 0 ||
        height < -kLargestSide || height > kLargestSide)
        return nullptr;
    rows->size_ = QSize(width, height < 0 ? -height : height);
    rows->bottomUp_ = height > 0;
    rows->lineBytes_ = (width * 3 + 3) / 4 * 4;
    rows->pixelsOffset_ = U32(h + 10);
    const qint64 end =
        rows->pixelsOffset_ + qint64{rows->lineBytes_} * qint64{rows->size_.height()};
    if (rows->pixelsOffset_ < kHeaderBytes || end > rows->file_.size())
        return nullptr;
    return rows;
}

std::unique_ptr<BitmapFileRows> BitmapFileRows::OpenMatching(const QString& path,
                                                             const QImage& decoded) {
    std::unique_ptr<BitmapFileRows> rows = Open(path);
    if (rows == nullptr || decoded.size() != rows->size_)
        return nullptr;
    // The file as it is on disk and the decoded picture as it is in memory
    // (a changed picture gets a new cache key).
    QString identity = rows->Identity();
    if (!identity.isEmpty())
        identity += QLatin1Char('|') + QString::number(decoded.cacheKey());
    Verified& verified = VerifiedFiles();
    if (!identity.isEmpty()) {
        std::lock_guard lock(verified.mutex);
        if (verified.files.value(path) == identity)
            return rows;
    }
    if (!rows->SamePixelsAs(decoded))
        return nullptr;
    if (!identity.isEmpty()) {
        std::lock_guard lock(verified.mutex);
        verified.files.insert(path, identity);
    }
    return rows;
}

QString BitmapFileRows::Identity() const {
    struct stat st {};
    const int fd = file_.handle();
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

bool BitmapFileRows::HoldLines(int first, int count) {
    if (lines_ != nullptr && first >= linesFirst_ && first + count <= linesFirst_ + linesCount_)
        return true;
    ReleaseLines();
    const qint64 offset = pixelsOffset_ + qint64{lineBytes_} * first;
    const qint64 bytes = qint64{lineBytes_} * count;
    // A file cut short since it was opened is not mapped: reading its
    // missing pages would end the program (SIGBUS).
    if (file_.size() < offset + bytes)
        return false;
    lines_ = file_.map(offset, bytes);
    if (lines_ == nullptr)
        return false;
    linesFirst_ = first;
    linesCount_ = count;
    return true;
}

bool BitmapFileRows::HoldRowsOf(const QRect& area) {
    const QRect r = area & QRect(QPoint(0, 0), size_);
    if (r.isEmpty())
        return true;
    const int first = bottomUp_ ? size_.height() - 1 - r.bottom() : r.top();
    if (HoldLines(first, r.height()))
        return true;
    ReleaseLines();
    return false;
}

void BitmapFileRows::ReleaseLines() {
    if (lines_ != nullptr)
        file_.unmap(lines_);
    lines_ = nullptr;
    linesCount_ = 0;
}

BitmapFileRows::~BitmapFileRows() {
    ReleaseLines();
}

bool BitmapFileRows::Convert(const QRect& r, uchar* out, qsizetype outBytesPerLine) {
    const int lines = r.height();
    // The file's lines for the picture's rows top..bottom are one run: in
    // reverse order when the file stores the bottom row first.
    const int first = bottomUp_ ? size_.height() - 1 - r.bottom() : r.top();
    if (!HoldLines(first, lines)) {
        ReleaseLines();
        return false;
    }
    for (int y = 0; y < lines; ++y) {
        const int line = (bottomUp_ ? first + lines - 1 - y : first + y) - linesFirst_;
        const uchar* from = lines_ + qint64{lineBytes_} * line + qint64{r.left()} * 3;
        auto* to = reinterpret_cast<QRgb*>(out + outBytesPerLine * y);
        // The file keeps blue, green, red a pixel: read as a little-endian
        // word with the next pixel's blue on top, that is RGB32 once the top
        // byte is set. The last pixel of a line is read byte by byte, as its
        // word could reach past the file's last line.
        const int words = r.width() - 1;
        for (int x = 0; x < words; ++x, from += 3) {
            quint32 word;
            std::memcpy(&word, from, sizeof word);
            to[x] = qFromLittleEndian(word) | 0xff000000u;
        }
        to[words] = qRgb(from[2], from[1], from[0]);
    }
    return true;
}

QImage BitmapFileRows::Read(const QRect& rect) {
    const QRect r = rect & QRect(QPoint(0, 0), size_);
    if (r.isEmpty())
        return {};
    QImage out(r.size(), QImage::Format_RGB32);
    if (out.isNull() || !Convert(r, out.bits(), out.bytesPerLine()))
        return {};
    return out;
}

bool BitmapFileRows::Draw(QPainter& p, const QRect& rect) {
    const QRect r = rect & QRect(QPoint(0, 0), size_);
    if (r.isEmpty())
        return true;
    // A few lines at a time through one small buffer: an image the size of
    // a panel's column, new at every paint, cost a page fault a page.
    // Lines wider than the buffer are drawn one by one through a larger one.
    const int strip = std::max(1, kStripBytes / (r.width() * 4));
    const std::size_t pixels =
        static_cast<std::size_t>(strip) * static_cast<std::size_t>(r.width());
    // Allocated at its full size once: growing it step by step would leave a
    // vector's doubled capacity behind.
    if (strip_.size() < pixels)
        strip_ = std::vector<QRgb>(std::max(pixels, std::size_t{kStripBytes / sizeof(QRgb)}));
    auto* bits = reinterpret_cast<uchar*>(strip_.data());
    for (int top = r.top(); top <= r.bottom(); top += strip) {
        const QRect part(r.left(), top, r.width(), std::min(strip, r.bottom() + 1 - top));
        if (!Convert(part, bits, qsizetype{r.width()} * 4))
            return false;
        p.drawImage(part.topLeft(),
                    QImage(bits, part.width(), part.height(), r.width() * 4, QImage::Format_RGB32));
    }
    return true;
}

bool BitmapFileRows::SamePixelsAs(const QImage& image) {
    if (image.size() != size_)
        return false;
    // Compared with the mapped lines as they are, byte by byte: the frame
    // cache is RGB888 already, and nothing is allocated.
    const QImage wanted = image.convertToFormat(QImage::Format_RGB888);
    if (!HoldLines(0, size_.height())) {
        ReleaseLines();
        return false;
    }
    bool same = true;
    for (int y = 0; same && y < size_.height(); ++y) {
        const int line = bottomUp_ ? size_.height() - 1 - y : y;
        const uchar* file = lines_ + qint64{lineBytes_} * line;
        const uchar* pixel = wanted.constScanLine(y);
        for (int x = 0; same && x < size_.width(); ++x, file += 3, pixel += 3)
            same = file[0] == pixel[2] && file[1] == pixel[1] && file[2] == pixel[0];
    }
    ReleaseLines();
    return same;
}

}  // namespace vantor
