/*
 * Tests BitmapFileRows against BMP files that BmpBytes writes byte by byte from a Pattern picture,
 * in both row orders, and against one that Qt saves. Read, Draw and SamePixelsAs must give back
 * exactly the picture's pixels. OpenMatching must keep a finding only while both the file and the
 * picture are unchanged. Open must refuse headers it cannot read rows from. An open reader must
 * keep reading the file it opened, and one whose file shrank must fail. Each test writes into its
 * own TempDir, and Write reuses a name, so one directory serves several cases.
 */
#include "platform/bitmap_file_rows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

// A picture whose every pixel differs from its neighbours in all three
// channels, so a row, column or channel out of place shows.
QImage Pattern(int width, int height) {
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixelColor(
                x, y,
                QColor((x * 37 + y) % 256, (y * 53 + x * 3) % 256, (x * 11 + y * 29 + 7) % 256));
    return img;
}

// Little-endian, low byte first: 0x12345678 is written as 78 56 34 12, which is how Open's U32
// reads it back.
void PutU32(QByteArray& out, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutU16(QByteArray& out, int at, quint16 v) {
    out[at] = static_cast<char>(v & 0xff);
    out[at + 1] = static_cast<char>(v >> 8);
}

// A 24-bit BMP of `img` written byte by byte, stored bottom row first (as
// most writers do) or top row first (a negative height).
QByteArray BmpBytes(const QImage& img, bool bottomUp) {
    // Lines are padded to a multiple of 4 bytes: width 37 gives 111 pixel bytes, so 112 a line.
    const int lineBytes = (img.width() * 3 + 3) / 4 * 4;
    // 54 bytes of headers, then the lines; the zero fill leaves the compression field and each
    // line's padding at 0.
    QByteArray out(54 + lineBytes * img.height(), '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<quint32>(out.size()));
    // The pixels start right after the headers, the lowest offset Open accepts.
    PutU32(out, 10, 54);
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<quint32>(img.width()));
    // A top-row-first file stores the height negated; the cast keeps its two's complement, which
    // Open reads back as a signed height.
    PutU32(out, 22, static_cast<quint32>(bottomUp ? img.height() : -img.height()));
    PutU16(out, 26, 1);
    PutU16(out, 28, 24);
    for (int y = 0; y < img.height(); ++y) {
        const int line = bottomUp ? img.height() - 1 - y : y;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            char* p = out.data() + 54 + line * lineBytes + x * 3;
            p[0] = static_cast<char>(c.blue());
            p[1] = static_cast<char>(c.green());
            p[2] = static_cast<char>(c.red());
        }
    }
    return out;
}

QString Write(const TempDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((dir.path() / name).string());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(BitmapFileRows, AnyRectangleReadsAsTheDecodedPictureHasIt) {
    TempDir dir;
    // An odd width pads every line of the file.
    const QImage picture = Pattern(37, 23);
    for (bool bottomUp : {true, false}) {
        SCOPED_TRACE(bottomUp ? "bottom row first" : "top row first");
        const auto rows = BitmapFileRows::Open(Write(dir, "f.bmp", BmpBytes(picture, bottomUp)));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->size(), picture.size());
        const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
        // The whole picture, one inner pixel, the bottom-right pixel (a one-pixel width reads only
        // through the byte-by-byte path), a column band and a row band.
        for (const QRect& r : {QRect(0, 0, 37, 23), QRect(5, 3, 1, 1), QRect(36, 22, 1, 1),
                               QRect(10, 0, 17, 23), QRect(0, 9, 37, 4)})
            EXPECT_EQ(rows->Read(r), wanted.copy(r)) << r.x() << "," << r.y();
        // Past the edges: only the part inside.
        EXPECT_EQ(rows->Read(QRect(30, 20, 50, 50)), wanted.copy(QRect(30, 20, 7, 3)));
        // Wholly right of the 37-pixel width: the clip leaves nothing, so the image is null.
        EXPECT_TRUE(rows->Read(QRect(40, 0, 5, 5)).isNull());
        // Drawn at its place, through the reader's small buffer.
        QImage canvas(picture.size(), QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter p(&canvas);
            // 30 pixels is 120 bytes a line, so the 64 KiB strip holds 546 lines and all 20 are
            // drawn in one pass.
            ASSERT_TRUE(rows->Draw(p, QRect(3, 2, 30, 20)));
            ASSERT_TRUE(rows->Draw(p, QRect(0, 0, 37, 1)));
        }
        EXPECT_EQ(canvas.copy(3, 2, 30, 20), wanted.copy(3, 2, 30, 20));
        EXPECT_EQ(canvas.copy(0, 0, 37, 1), wanted.copy(0, 0, 37, 1));
        // (2,5) lies left of the first rectangle and below the one-line second, so it stays black.
        EXPECT_EQ(canvas.pixel(2, 5), qRgb(0, 0, 0)) << "drawn outside the rectangle";
        EXPECT_TRUE(rows->SamePixelsAs(picture));
        // RGB32 is converted to RGB888 before the comparison, so both formats match.
        EXPECT_TRUE(rows->SamePixelsAs(picture.convertToFormat(QImage::Format_RGB32)));
    }
    // What Qt itself writes reads back the same.
    const QString saved = QString::fromStdString((dir.path() / "qt.bmp").string());
    // Qt's own writer must yield a header and line layout that Open accepts.
    ASSERT_TRUE(picture.save(saved, "BMP"));
    const auto rows = BitmapFileRows::Open(saved);
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->SamePixelsAs(picture));
}

TEST(BitmapFileRows, OtherPicturesAreNotStoodInFor) {
    TempDir dir;
    const QImage picture = Pattern(16, 8);
    const auto rows = BitmapFileRows::Open(Write(dir, "f.bmp", BmpBytes(picture, true)));
    ASSERT_NE(rows, nullptr);
    QImage changed = picture;
    // In a bottom-up file the bottom-right pixel is the last pixel of the file's first line.
    changed.setPixelColor(15, 7, Qt::white);
    EXPECT_FALSE(rows->SamePixelsAs(changed));
    // One row short is refused on size alone.
    EXPECT_FALSE(rows->SamePixelsAs(picture.copy(0, 0, 16, 7)));
    EXPECT_FALSE(rows->SamePixelsAs(QImage()));
}

TEST(BitmapFileRows,
     OnlyAFileHoldingTheDecodedPixelsStandsInForThemAndAReplacedOneIsComparedAgain) {
    TempDir dir;
    const QImage picture = Pattern(20, 10);
    const QImage other = picture.mirrored(true, false);
    const QString path = Write(dir, "f.bmp", BmpBytes(picture, true));
    // Compared in full and remembered under the file's identity and this picture's cache key.
    EXPECT_NE(BitmapFileRows::OpenMatching(path, picture), nullptr);
    // The other picture's cache key misses the record, so it is compared and refused; the record
    // for `picture` stays.
    EXPECT_EQ(BitmapFileRows::OpenMatching(path, other), nullptr);
    // Answered from the record, without a comparison.
    EXPECT_NE(BitmapFileRows::OpenMatching(path, picture), nullptr) << "found equal before";
    // The same name and size, other pixels: not taken on the earlier finding.
    const QString next = Write(dir, "next.bmp", BmpBytes(other, true));
    // The renamed file has a new inode, so its identity no longer matches the record.
    std::filesystem::rename(next.toStdString(), path.toStdString());
    EXPECT_EQ(BitmapFileRows::OpenMatching(path, picture), nullptr);
    // Found equal, this pair replaces the path's earlier record.
    EXPECT_NE(BitmapFileRows::OpenMatching(path, other), nullptr);
}

TEST(BitmapFileRows, FilesItCannotReadRowsFromAreRefused) {
    TempDir dir;
    const QByteArray good = BmpBytes(Pattern(8, 4), true);
    auto refused = [&](const char* what, QByteArray bytes) {
        EXPECT_EQ(BitmapFileRows::Open(Write(dir, "bad.bmp", bytes)), nullptr) << what;
    };
    refused("empty", {});
    // Width 8 needs 24 bytes a line, so 4 lines need 96 bytes past the 54-byte header.
    refused("header only", good.left(54));
    refused("last line cut short", good.left(good.size() - 1));
    QByteArray bytes = good;
    bytes[0] = 'P';
    refused("not a bitmap", bytes);
    // One header field changed each.
    struct Field {
        const char* what;
        int at;
        quint32 value;
    };
    // Writing 32 at offset 28 also zeroes the compression field, so only the bit depth is refused.
    // A width of 0x7fffffff exceeds the largest side, and offset 0xfffffff0 puts the lines past
    // the file's end.
    for (const Field& f : {Field{"32 bits a pixel", 28, 32}, Field{"run-length compressed", 30, 1},
                           Field{"no width", 18, 0}, Field{"a width past the file", 18, 0x7fffffff},
                           Field{"pixels past the file", 10, 0xfffffff0}}) {
        bytes = good;
        PutU32(bytes, f.at, f.value);
        refused(f.what, bytes);
    }
    EXPECT_EQ(BitmapFileRows::Open(QString::fromStdString((dir.path() / "none.bmp").string())),
              nullptr);
}

TEST(BitmapFileRows, AFileReplacedAfterOpeningStillReadsAsItWasAndOneCutShortFailsTheRead) {
    TempDir dir;
    const QImage first = Pattern(12, 6);
    const QString path = Write(dir, "f.bmp", BmpBytes(first, true));
    const auto rows = BitmapFileRows::Open(path);
    ASSERT_NE(rows, nullptr);
    // An update writes the new file beside it and renames it over.
    const QString next = Write(dir, "next.bmp", BmpBytes(first.mirrored(true, false), true));
    // The reader's open handle still refers to the replaced file, so it reads the first picture.
    std::filesystem::rename(next.toStdString(), path.toStdString());
    EXPECT_TRUE(rows->SamePixelsAs(first));

    const auto cut = BitmapFileRows::Open(path);
    ASSERT_NE(cut, nullptr);
    // 94 bytes, while 6 lines of 36 bytes need 270; HoldLines sees the shorter size and refuses to
    // map.
    std::filesystem::resize_file(path.toStdString(), 54 + 40);
    EXPECT_TRUE(cut->Read(QRect(0, 0, 12, 6)).isNull());
    // It fails even for the picture the file held, since its lines are gone.
    EXPECT_FALSE(cut->SamePixelsAs(first.mirrored(true, false)));
}

}  // namespace
}  // namespace vantor
