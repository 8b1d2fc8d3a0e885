// BitmapFileRows: any rectangle of an uncompressed 24-bit BMP file, read
// from the file when asked instead of decoded whole. The rows of such a file
// sit at known offsets, so a window that has shown its frame can let go of
// the decoded copy and read back only the pixels a later paint needs (a
// hovered control's strip is a few kilobytes); the file's pages stay in the
// system's cache, shared and reclaimable, instead of in the program's heap.
#pragma once

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
#include <memory>
#include <vector>

namespace vantor {

class BitmapFileRows {
public:
    // Null when `path` is not a BMP this reader handles (24 bits a pixel,
    // no compression, rows wholly inside the file), or cannot be opened.
    // The file stays open, so a file replaced on disk meanwhile (an update
    // renames the new one over it) does not change what is read.
    static std::unique_ptr<BitmapFileRows> Open(const QString& path);

    // Open() when the file's pixels are exactly `decoded`'s, else null. A
    // pair found equal is remembered by the file's identity on disk (device,
    // inode, size, modification time) and the picture's cache key for the
    // rest of the run, so only the first asker pays the comparison. Any
    // thread.
    static std::unique_ptr<BitmapFileRows> OpenMatching(const QString& path, const QImage& decoded);

    ~BitmapFileRows();
    BitmapFileRows(const BitmapFileRows&) = delete;
    BitmapFileRows& operator=(const BitmapFileRows&) = delete;

    QSize size() const { return size_; }

    // The pixels of `rect` (clipped to the picture) as RGB32, which a
    // window's backing store takes as it is; a null image when the read
    // fails (the file shrank or the disk failed). The file's lines are
    // mapped from the system's cache rather than copied (a copy into the
    // program's own memory cost a page fault a page, more than the reading)
    // and stay mapped for the next rectangles of a paint's region, which lie
    // in the same lines, until ReleaseLines().
    QImage Read(const QRect& rect);
    // Draws the pixels of `rect` at their place, through a small buffer the
    // reader keeps; false when the read fails.
    bool Draw(QPainter& p, const QRect& rect);
    // Maps the lines of the rows `area` spans in one go, for the Read()s of
    // the rectangles inside it; false when the file no longer holds them.
    bool HoldRowsOf(const QRect& area);
    void ReleaseLines();

    // Whether every pixel equals `image`'s (any format): a reader that
    // stands in for a decoded picture must give back exactly its pixels.
    bool SamePixelsAs(const QImage& image);

private:
    BitmapFileRows() = default;
    // Maps file lines [first, first + count) at lines_; false when the file
    // no longer holds them.
    bool HoldLines(int first, int count);
    // Converts the rows of `r` (inside the picture) into RGB32 lines at
    // `out`; false when the read fails.
    bool Convert(const QRect& r, uchar* out, qsizetype outBytesPerLine);
    // The file's identity on disk, empty when it has none (Qt's resources).
    QString Identity() const;

    QFile file_;
    QSize size_;
    qint64 pixelsOffset_ = 0;
    int lineBytes_ = 0;
    bool bottomUp_ = true;
    uchar* lines_ = nullptr;
    std::vector<QRgb> strip_;
    int linesFirst_ = 0;
    int linesCount_ = 0;
};

}  // namespace vantor
