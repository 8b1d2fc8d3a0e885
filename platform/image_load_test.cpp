#include "platform/image_load.h"
#include "platform/resource_icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

QString Save(const TempDir& dir, const char* name, const QImage& img) {
    const QString path = QString::fromStdString((dir.path() / name).string());
    EXPECT_TRUE(img.save(path));
    return path;
}

// The image plugins mapped into this process (SVG, JPEG, GIF...).
QStringList ImagePluginsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList plugins;
    if (!maps.open(QIODevice::ReadOnly))
        return plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
}

// A green pixel pair (0, 200, 0) as a PNG and as a 24-bit BMP, written
// byte by byte: saving through Qt would itself load the image plugins.
constexpr unsigned char kGreenPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x60, 0x38, 0xc1, 0x00, 0x44, 0x00, 0x05, 0x7f, 0x01, 0x91, 0x92, 0x48,
    0xfa, 0x12, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr unsigned char kGreenBmp[] = {
    'B', 'M', 62, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                     // file header
    40,  0,   0,  0, 2,    0,    0, 0, 1,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
    8,   0,   0,  0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
    0,   200, 0,  0, 200,  0,    0, 0};  // one row, blue green red, padded to 8 bytes

QString WriteFile(const TempDir& dir, const char* name, const unsigned char* bytes,
                  std::size_t size) {
    const std::filesystem::path path = dir.path() / name;
    test::writeBytes(path, std::string(reinterpret_cast<const char*>(bytes), size));
    return QString::fromStdString(path.string());
}

// The skins are PNG and BMP files, which Qt reads itself: reading them must
// not load every image plugin installed, whose code would stay mapped for
// the whole run.
TEST(ImageLoad, SkinFilesAreReadWithoutLoadingImagePlugins) {
    if (!ImagePluginsMapped().isEmpty())
        GTEST_SKIP() << "an earlier test of this run loaded the image plugins";
    TempDir dir;
    const QString png = WriteFile(dir, "a.png", kGreenPng, sizeof kGreenPng);
    const QString bmp = WriteFile(dir, "a.bmp", kGreenBmp, sizeof kGreenBmp);
    QImage image;
    ASSERT_TRUE(LoadImageFile(png, image, 1));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 200, 0));
    ASSERT_TRUE(LoadBitmapFile(bmp, image, nullptr, 1));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 200, 0));
    // The window icon asks only the sizes of its numbered PNG files.
    EXPECT_EQ(PictureFileSize(png), QSize(2, 1));
    EXPECT_EQ(PictureFileSize(bmp), QSize(2, 1));
    WriteFile(dir, "128.png", kGreenPng, sizeof kGreenPng);
    ResourceFolders resources;
    resources.Add(QString::fromStdString(dir.path().string()));
    EXPECT_EQ(ResourceIcon(resources, 128, {1, 2}).availableSizes(), QList<QSize>{QSize(2, 1)});
    EXPECT_EQ(ImagePluginsMapped().join(QStringLiteral(", ")).toStdString(), "");
}

// A picture whose name says another kind than its contents is still read.
TEST(ImageLoad, AFileNamedForAnotherKindIsReadByItsContents) {
    TempDir dir;
    QImage src(3, 3, QImage::Format_ARGB32);
    src.fill(qRgba(10, 20, 30, 255));
    const QString path = QString::fromStdString((dir.path() / "named.bmp").string());
    ASSERT_TRUE(src.save(path, "PNG"));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image, 1));
    EXPECT_EQ(image.pixel(2, 2), qRgb(10, 20, 30));
}

TEST(ImageLoad, BitmapFileTurnsTransparencyIntoOpaqueBlack) {
    TempDir dir;
    QImage src(4, 2, QImage::Format_ARGB32);
    src.fill(Qt::transparent);
    src.setPixel(0, 0, qRgba(255, 0, 0, 255));
    const QString path = Save(dir, "a.png", src);

    QImage bmp;
    QSize size;
    ASSERT_TRUE(LoadBitmapFile(path, bmp, &size, 1));
    EXPECT_EQ(size, QSize(4, 2));
    EXPECT_FALSE(bmp.hasAlphaChannel());
    EXPECT_EQ(bmp.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bmp.pixel(3, 1), qRgb(0, 0, 0));
}

TEST(ImageLoad, MissingFilesAndResourcesReportFailureAndLeaveTheImageAlone) {
    QImage keep(1, 1, QImage::Format_RGB32);
    keep.fill(Qt::white);
    QImage img = keep;
    EXPECT_FALSE(LoadBitmapFile("/nonexistent/art/x.bmp", img, nullptr, 1));
    EXPECT_FALSE(LoadImageFile("/nonexistent/art/x_nr.png", img, 1));
    EXPECT_FALSE(LoadPngResource(ResourceFolders(), 99999, img, 1));
    EXPECT_EQ(img, keep);
}

TEST(ImageLoad, NumberedResourcesComeFromTheRegisteredFolders) {
    TempDir dir;
    QImage src(6, 3, QImage::Format_ARGB32);
    src.fill(qRgba(0, 0, 255, 128));
    Save(dir, "7184.png", src);
    ResourceFolders folders;
    folders.Add(QString::fromStdString(dir.path().string()));
    QImage img;
    ASSERT_TRUE(LoadPngResource(folders, 7184, img, 1));
    EXPECT_EQ(img.size(), QSize(6, 3));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 128) << "PNG resources keep their transparency";
    QImage bmp;
    ASSERT_TRUE(LoadBitmapResource(folders, 7184, bmp, nullptr, 1));
    EXPECT_FALSE(bmp.hasAlphaChannel());
}

QImage Filled(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

TEST(ImageLoad, AtScaleTwoTheScaleTwoPictureIsReadWithTheOneTimesLayoutSize) {
    TempDir dir;
    const QString path = Save(dir, "b_nr.png", Filled(3, 2, qRgb(255, 0, 0)));
    Save(dir, "b_nr@2x.png", Filled(6, 4, qRgb(0, 0, 255)));

    QImage img;
    ASSERT_TRUE(LoadImageFile(path, img, 2));
    EXPECT_EQ(img.size(), QSize(6, 4)) << "the scale-2 pixels";
    EXPECT_EQ(img.devicePixelRatio(), 2.0);
    EXPECT_EQ(LayoutSize(img), QSize(3, 2));
    EXPECT_EQ(img.pixel(5, 3), qRgb(0, 0, 255));

    QImage bmp;
    QSize size;
    ASSERT_TRUE(LoadBitmapFile(path, bmp, &size, 2));
    EXPECT_EQ(bmp.size(), QSize(6, 4));
    EXPECT_EQ(size, QSize(3, 2)) << "the size the layout sees";
    EXPECT_EQ(bmp.pixel(5, 3), qRgb(0, 0, 255)) << "opaque copy is pixel for pixel";
    EXPECT_EQ(bmp.devicePixelRatio(), 2.0);
}

TEST(ImageLoad, AtScaleOneTheOneTimesPictureIsReadUnchanged) {
    TempDir dir;
    const QString path = Save(dir, "c_nr.png", Filled(3, 2, qRgb(255, 0, 0)));
    Save(dir, "c_nr@2x.png", Filled(6, 4, qRgb(0, 0, 255)));
    QImage img;
    ASSERT_TRUE(LoadImageFile(path, img, 1));
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.devicePixelRatio(), 1.0);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    QImage bmp;
    QSize size;
    ASSERT_TRUE(LoadBitmapFile(path, bmp, &size, 1));
    EXPECT_EQ(size, QSize(3, 2));
    EXPECT_EQ(bmp.pixel(2, 1), qRgb(255, 0, 0));
}

TEST(ImageLoad, WithoutAScaleTwoPictureScaleTwoFallsBackToTheOneTimesPicture) {
    TempDir dir;
    const QString path = Save(dir, "d_nr.png", Filled(3, 2, qRgb(255, 0, 0)));
    QImage img;
    ASSERT_TRUE(LoadImageFile(path, img, 2));
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.devicePixelRatio(), 1.0);
    EXPECT_EQ(LayoutSize(img), QSize(3, 2));
    QSize size;
    ASSERT_TRUE(LoadBitmapFile(path, img, &size, 2));
    EXPECT_EQ(size, QSize(3, 2));
}

TEST(ImageLoad, AOneTimesFileNamedLikeAScaleTwoOneKeepsRatioOne) {
    TempDir dir;
    // Qt would mark this file ratio 2 by its name alone; read as the 1x
    // picture it must keep its own size as its layout size.
    const QString path = Save(dir, "e@2x.png", Filled(4, 2, qRgb(0, 255, 0)));
    QImage img;
    ASSERT_TRUE(LoadImageFile(path, img, 1));
    EXPECT_EQ(LayoutSize(img), QSize(4, 2));
}

TEST(ImageLoad, NumberedResourcesUseTheirScaleTwoPictureAtScaleTwo) {
    TempDir dir;
    Save(dir, "7190.png", Filled(4, 2, qRgb(255, 0, 0)));
    Save(dir, "7190@2x.png", Filled(8, 4, qRgb(0, 0, 255)));
    Save(dir, "7191.png", Filled(4, 2, qRgb(255, 0, 0)));
    ResourceFolders folders;
    folders.Add(QString::fromStdString(dir.path().string()));

    QImage img;
    ASSERT_TRUE(LoadPngResource(folders, 7190, img, 2));
    EXPECT_EQ(img.size(), QSize(8, 4));
    EXPECT_EQ(LayoutSize(img), QSize(4, 2));
    QImage bmp;
    QSize size;
    ASSERT_TRUE(LoadBitmapResource(folders, 7190, bmp, &size, 2));
    EXPECT_EQ(bmp.size(), QSize(8, 4));
    EXPECT_EQ(size, QSize(4, 2));
    EXPECT_EQ(bmp.pixel(7, 3), qRgb(0, 0, 255));

    ASSERT_TRUE(LoadPngResource(folders, 7190, img, 1));
    EXPECT_EQ(img.size(), QSize(4, 2));
    ASSERT_TRUE(LoadPngResource(folders, 7191, img, 2)) << "no scale-2 picture: the 1x one";
    EXPECT_EQ(img.size(), QSize(4, 2));
    EXPECT_EQ(LayoutSize(img), QSize(4, 2));
}

TEST(ImageLoad, ADamagedScaleTwoPictureFallsBackToTheOneTimesPictureWhenDrawn) {
    TempDir dir;
    const QString path = Save(dir, "g_nr.png", Filled(3, 2, qRgb(255, 0, 0)));
    Save(dir, "7192.png", Filled(4, 2, qRgb(0, 255, 0)));
    for (const char* damaged : {"g_nr@2x.png", "7192@2x.png"}) {
        std::FILE* f = std::fopen((dir.path() / damaged).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    const QImage file = DecodePicture(FindImageFile(path, 2));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(LayoutSize(file), QSize(3, 2));
    EXPECT_EQ(file.pixel(0, 0), qRgb(255, 0, 0));

    ResourceFolders folders;
    folders.Add(QString::fromStdString(dir.path().string()));
    const QImage resource = DecodePicture(FindPngResource(folders, 7192, 2));
    ASSERT_FALSE(resource.isNull());
    EXPECT_EQ(LayoutSize(resource), QSize(4, 2));
}

TEST(ImageLoad, PathAtScaleTagsTheNameBeforeItsExtension) {
    EXPECT_EQ(PathAtScale("/a.b/c_nr.png", 2), "/a.b/c_nr@2x.png");
    EXPECT_EQ(PathAtScale("/a.b/c", 2), "/a.b/c@2x");
    EXPECT_EQ(PathAtScale("/a/c.png", 1), "/a/c.png");
}

TEST(ImageLoad, AverageColourIsTheIntegerMeanOfEachChannel) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(10, 0, 255));
    img.setPixel(1, 0, qRgb(11, 0, 255));
    img.setPixel(0, 1, qRgb(10, 3, 0));
    img.setPixel(1, 1, qRgb(10, 0, 0));
    // red (41/4 = 10), green (3/4 = 0), blue (510/4 = 127)
    EXPECT_EQ(AverageColour(img), makeColour(10, 0, 127));
    EXPECT_EQ(AverageColour(QImage()), 0u);
}

TEST(ImageLoad, RelativeSkinPathsResolveAgainstTheProgramFolder) {
    EXPECT_EQ(ResolvePath("/opt/v/", "art\\check_nr.png"), "/opt/v/art/check_nr.png");
    EXPECT_EQ(ResolvePath("/opt/v", "art\\a.png"), "/opt/v/art/a.png");
    EXPECT_EQ(ResolvePath("/opt/v/", "/abs/b.png"), "/abs/b.png");
}

TEST(ImageLoad, ControlsShowingOneFileShareItsPixelsUntilTheFileChanges) {
    TempDir dir;
    const QString path = Save(dir, "f_nr.png", Filled(5, 3, qRgb(255, 0, 0)));
    QImage first;
    QImage second;
    ASSERT_TRUE(LoadImageFile(path, first, 1));
    ASSERT_TRUE(LoadImageFile(path, second, 1));
    EXPECT_EQ(first.constBits(), second.constBits()) << "one decoded copy";
    QImage bitmap;
    ASSERT_TRUE(LoadBitmapFile(path, bitmap, nullptr, 1));
    EXPECT_FALSE(bitmap.hasAlphaChannel()) << "the opaque kind is kept apart";

    // A control that paints on its copy leaves the others alone.
    second.fill(Qt::blue);
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));

    // A file replaced on disk later on is read again.
    Save(dir, "f_nr.png", Filled(7, 3, qRgb(0, 255, 0)));
    const std::filesystem::path file = dir.path() / "f_nr.png";
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    QImage third;
    ASSERT_TRUE(LoadImageFile(path, third, 1));
    EXPECT_EQ(third.size(), QSize(7, 3));
    EXPECT_EQ(third.pixel(0, 0), qRgb(0, 255, 0));
}

}  // namespace
}  // namespace vantor
