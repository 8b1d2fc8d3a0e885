/*
 * Keeps only the pixels of a frame image that lie under a region, then paints them back later. The
 * constructor clips the region to the frame and records one Piece per rectangle, then copies every
 * piece's lines into the single pixels_ block. Covers tests whether a later repaint stays inside
 * what was kept, and Draw wraps each piece's bytes in a QImage to paint it.
 */
#include "ui/frame_pieces.h"

#include <QPainter>
#include <cstring>

namespace vantor {

FramePieces::FramePieces(const QImage& frame, const QRegion& live)
    : format_(frame.format()), frameRect_(frame.rect()) {
    kept_ = live & frameRect_;
    // This is bytes per pixel; it assumes a whole-byte pixel format.
    const int depth = frame.depth() / 8;
    std::size_t size = 0;
    for (const QRect& rect : kept_) {
        // Lines of whole 32-bit words, as QImage keeps them.
        const int bytesPerLine = (rect.width() * depth + 3) / 4 * 4;
        pieces_.push_back({rect, size, bytesPerLine});
        size += static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(rect.height());
    }
    // pixels_ is sized once here; Draw points QImages at offsets inside it.
    pixels_.resize(size);
    for (const Piece& piece : pieces_)
        for (int y = 0; y < piece.rect.height(); ++y)
            std::memcpy(
                pixels_.data() + piece.offset +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(piece.bytesPerLine),
                frame.constScanLine(piece.rect.top() + y) + piece.rect.left() * depth,
                static_cast<std::size_t>(piece.rect.width() * depth));
}

bool FramePieces::Covers(const QRegion& region) const {
    // Any part of the region outside the frame is ignored, so a region lying wholly outside counts
    // as covered.
    return (region & frameRect_).subtracted(kept_).isEmpty();
}

void FramePieces::Draw(QPainter& p, const QRegion& region) const {
    for (const Piece& piece : pieces_)
        if (region.intersects(piece.rect))
            p.drawImage(piece.rect.topLeft(),
                        QImage(pixels_.data() + piece.offset, piece.rect.width(),
                               piece.rect.height(), piece.bytesPerLine, format_));
}

std::size_t FramePieces::Bytes() const {
    return pixels_.size();
}

}  // namespace vantor
