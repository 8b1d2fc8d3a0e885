// FramePieces: the part of a window's frame picture that can still be needed
// once the window has shown it. After the first frame the window system's
// backing store holds every pixel; only what repaints later (the controls,
// the panels that open and close) draws the frame again. Only the pixels
// under that live region are kept, as the region's rectangles (square tiles
// would keep a fifth more: the controls are small and scattered), so the
// main window holds half of its largest picture instead of all of it.
// A paint that reaches past the kept pieces (an exposure the backing store
// could not serve) needs the whole frame again: Covers() says so.
#pragma once

#include <QImage>
#include <QRegion>
#include <cstddef>
#include <vector>

class QPainter;

namespace vantor {

class FramePieces {
public:
    FramePieces() = default;
    // The pixels of `frame` (drawn at the window's origin) under `live`.
    FramePieces(const QImage& frame, const QRegion& live);

    bool IsEmpty() const { return pieces_.empty(); }
    // Whether every pixel of `region` that the frame covers is kept.
    bool Covers(const QRegion& region) const;
    // Draws the kept pieces that meet `region` (the painter clips the rest).
    void Draw(QPainter& p, const QRegion& region) const;
    // The pixel bytes held.
    std::size_t Bytes() const;

private:
    struct Piece {
        QRect rect;
        std::size_t offset;  // into pixels_
        int bytesPerLine;
    };
    std::vector<Piece> pieces_;
    // Every piece's pixels in one block: freed when the window hides, a
    // block this large goes back to the system, where hundreds of small
    // copies would leave their memory to the heap.
    std::vector<uchar> pixels_;
    QImage::Format format_ = QImage::Format_RGB888;
    QRegion kept_;
    QRect frameRect_;
};

}  // namespace vantor
