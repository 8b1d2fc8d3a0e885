#include "platform/image_load.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

QString Save(const TempDir& dir, const char* name, const QImage& img) {
    const QString path = QString::fromStdString((dir.path() / name).string());
    EXPECT_TRUE(img.save(path));
    return path;
}

TEST(ImageLoad, BitmapFileTurnsTransparencyIntoOpaqueBlack) {
    TempDir dir;
    QImage src(4, 2, QImage::Format_ARGB32);
    src.fill(Qt::transparent);
    src.setPixel(0, 0, qRgba(255, 0, 0, 255));
    const QString path = Save(dir, "a.png", src);

    QImage bmp;
    QSize size;
    ASSERT_TRUE(LoadBitmapFile(path, bmp, &size));
    EXPECT_EQ(size, QSize(4, 2));
    EXPECT_FALSE(bmp.hasAlphaChannel());
    EXPECT_EQ(bmp.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bmp.pixel(3, 1), qRgb(0, 0, 0));
}

TEST(ImageLoad, MissingFilesAndResourcesReportFailureAndLeaveTheImageAlone) {
    QImage keep(1, 1, QImage::Format_RGB32);
    keep.fill(Qt::white);
    QImage img = keep;
    EXPECT_FALSE(LoadBitmapFile("/nonexistent/art/x.bmp", img));
    EXPECT_FALSE(LoadImageFile("/nonexistent/art/x_nr.png", img));
    EXPECT_FALSE(LoadPngResource(99999, img));
    EXPECT_EQ(img, keep);
}

TEST(ImageLoad, NumberedResourcesComeFromTheRegisteredFolders) {
    TempDir dir;
    QImage src(6, 3, QImage::Format_ARGB32);
    src.fill(qRgba(0, 0, 255, 128));
    Save(dir, "7184.png", src);
    AddResourceFolder(QString::fromStdString(dir.path().string()));
    QImage img;
    ASSERT_TRUE(LoadPngResource(7184, img));
    EXPECT_EQ(img.size(), QSize(6, 3));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 128) << "PNG resources keep their transparency";
    QImage bmp;
    ASSERT_TRUE(LoadBitmapResource(7184, bmp));
    EXPECT_FALSE(bmp.hasAlphaChannel());
}

TEST(ImageLoad, AverageColourIsTheIntegerMeanOfEachChannel) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(10, 0, 255));
    img.setPixel(1, 0, qRgb(11, 0, 255));
    img.setPixel(0, 1, qRgb(10, 3, 0));
    img.setPixel(1, 1, qRgb(10, 0, 0));
    // red (41/4 = 10), green (3/4 = 0), blue (510/4 = 127)
    EXPECT_EQ(AverageColour(img), Rgb(10, 0, 127));
    EXPECT_EQ(AverageColour(QImage()), 0u);
}

TEST(ImageLoad, RelativeSkinPathsResolveAgainstTheProgramFolder) {
    EXPECT_EQ(ResolvePath("/opt/v/", "art\\check_nr.png"), "/opt/v/art/check_nr.png");
    EXPECT_EQ(ResolvePath("/opt/v", "art\\a.png"), "/opt/v/art/a.png");
    EXPECT_EQ(ResolvePath("/opt/v/", "/abs/b.png"), "/abs/b.png");
}

}  // namespace
}  // namespace vantor
