// Checks the rendered skins folder against what the windows load: every
// name present at the size its layout rectangle expects, strips that split
// into their frames, and the pixels whose colours other code relies on.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <string>

#include "tools/skingen/render.h"
#include "tools/skingen/skin_catalog.h"

namespace vantor::skingen {
namespace {

QImage Load(const QString& name, int scale = 1) {
    const QString file = scale == 1 ? name : DoubleScaleName(name);
    return QImage(QDir(QStringLiteral(VANTOR_SKINS_DIR)).filePath(file));
}

// Each catalogue entry must exist at both scales and measure its layout size times the scale, so a
// 15x15 entry must be 30x30 in its @2x file.
TEST(SkinFolder, EveryCatalogueEntryIsRenderedAtBothScales) {
    for (const SkinEntry& e : SkinCatalog()) {
        for (int scale = 1; scale <= 2; ++scale) {
            const QImage image = Load(QString::fromLatin1(e.path), scale);
            // ASSERT ends the test at the first missing file, because size and alpha checks on a
            // null image would only add noise.
            ASSERT_FALSE(image.isNull()) << e.path << " at scale " << scale;
            EXPECT_EQ(image.size(), QSize(e.width * scale, e.height * scale))
                << e.path << " at scale " << scale;
            // Only .bmp names must come out without an alpha channel; .png pictures may keep
            // transparency.
            if (QString::fromLatin1(e.path).endsWith(QLatin1String(".bmp"))) {
                EXPECT_FALSE(image.hasAlphaChannel()) << e.path << " must be opaque";
            }
        }
    }
}

// The names the windows load, with the sizes their layouts fix. Sizes of 0
// mean the picture is stretched to its control and any size serves.
struct Expected {
    const char* path;
    int width;
    int height;
};

// Only the scale-1 file of each name is checked against these rows; the catalogue test covers the
// @2x sizes.
const Expected kLoadedByWindows[] = {
    {"Frame_common.bmp", 429, 140},
    {"Frame_warning.bmp", 319, 102},
    {"Frame_Macro_Manager.bmp", 528, 365},
    {"Frame_progress_nr.bmp", 429, 140},
    {"Frame_progress_ov.bmp", 429, 140},
    {"Frame_Lighting_Setting.bmp", 230, 82},
    {"resources/364.bmp", 1127, 740},
    {"resources/287.bmp", 500, 291},
    {"resources/128.png", 0, 0},
    {"resources/151.png", 0, 0},
    {"resources/184.png", 0, 0},
    {"resources/187.png", 0, 0},
    {"resources/188.png", 0, 0},
    {"mouse/mouse_nr.png", 215, 398},
    {"exit_nr.png", 15, 15},
    {"exit_ov.png", 15, 15},
    {"min_nr.png", 15, 15},
    {"min_ov.png", 15, 15},
    {"button1_nr.png", 0, 0},
    {"button1_ov.png", 0, 0},
    {"button2_nr.png", 69, 20},
    {"button2_ov.png", 69, 20},
    {"button3_nr.png", 0, 0},
    {"button3_ov.png", 0, 0},
    {"button4_nr.png", 0, 0},
    {"add_nr.png", 0, 0},
    {"add_ov.png", 0, 0},
    {"check_nr.png", 15, 15},
    {"check_ov.png", 15, 15},
    {"check_dn.png", 15, 15},
    {"check_button_dpi_nr.png", 0, 0},
    {"check_button_dpi_ov.png", 0, 0},
    {"check_button_dpi_dn.png", 0, 0},
    {"radio_nr.png", 0, 0},
    {"radio_ov.png", 0, 0},
    {"radio_dn.png", 0, 0},
    {"up_nr.png", 0, 0},
    {"up_ov.png", 0, 0},
    {"up_check.png", 0, 0},
    {"down_nr.png", 0, 0},
    {"down_ov.png", 0, 0},
    {"down_check.png", 0, 0},
    {"125hz_nr.png", 0, 0},
    {"125hz_dn.png", 0, 0},
    {"250hz_nr.png", 0, 0},
    {"250hz_dn.png", 0, 0},
    {"500hz_nr.png", 0, 0},
    {"500hz_dn.png", 0, 0},
    {"1000hz_nr.png", 0, 0},
    {"1000hz_dn.png", 0, 0},
    {"macro_record_nr.png", 0, 0},
    {"macro_record_dn.png", 0, 0},
    {"macro_time.png", 0, 0},
    {"macro_up.png", 0, 0},
    {"macro_down.png", 0, 0},
    {"header_nr.png", 262, 25},
    {"header_ov.png", 262, 25},
    {"header2_nr.png", 0, 0},
    {"header2_ov.png", 0, 0},
    {"combo2_nr.png", 162, 21},
    {"combo2_ov.png", 162, 21},
    {"combo3_nr.png", 0, 0},
    {"combo3_ov.png", 0, 0},
    {"menu_nr.png", 160, 22},
    {"menu_ov.png", 160, 22},
    {"menusub_nr.png", 160, 22},
    {"menusub_ov.png", 160, 22},
    {"profile_slot_nr.png", 0, 0},
    {"profile_slot_ov.png", 0, 0},
    {"profile_slot_nr2.png", 0, 0},
    {"profile_slot_ov2.png", 0, 0},
    {"Slider_bar.png", 290, 3},
    {"Slider_bar2.png", 0, 0},
    {"Slider_Circle.png", 13, 13},
    {"color_select_nr.png", 0, 0},
    {"color_select_check.png", 0, 0},
    {"dpi_value.png", 0, 0},
    {"battery_full.png", 30, 61},
    {"battery_empty.png", 30, 61},
    {"battery_charging.png", 30, 61},
    {"battery_lighting.png", 30, 61},
    {"battery_green.png", 8, 8},
    {"battery_orange.png", 8, 8},
    {"battery_red.png", 8, 8},
    {"power_manage_3min.png", 140, 84},
    {"power_manage_4min.png", 140, 84},
    {"power_manage_5min.png", 140, 84},
    {"power_manage_6min.png", 140, 84},
    {"power_manage_7min.png", 140, 84},
    {"power_manage_8min.png", 140, 84},
    {"power_manage_9min.png", 140, 84},
    {"power_manage_10min.png", 140, 84},
    {"mouse/serial_number1.png", 21, 19},
    {"mouse/serial_number2.png", 21, 19},
    {"mouse/serial_number3.png", 21, 19},
    {"mouse/serial_number4.png", 21, 19},
    {"mouse/serial_number5.png", 21, 19},
    {"mouse/serial_number6.png", 21, 19},
    {"mouse/serial_number7.png", 21, 19},
    {"mouse/serial_number8.png", 21, 19},
    {"mouse/serial_number9.png", 21, 19},
    {"mouse/dpi_bar_1.png", 0, 0},
    {"mouse/dpi_bar_2.png", 0, 0},
};

// Every row must exist, but the size comparison runs only for a nonzero width, so a {name, 0, 0}
// row checks presence alone.
TEST(SkinFolder, HoldsEveryPictureTheWindowsLoadAtItsLayoutSize) {
    for (const Expected& e : kLoadedByWindows) {
        const QImage image = Load(QString::fromLatin1(e.path));
        ASSERT_FALSE(image.isNull()) << e.path << " is missing";
        if (e.width != 0) {
            EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.path;
        }
    }
}

// Any "skins\..." or "skins/..." literal in the program's own sources must
// name a picture of the catalogue, so a window never loads a missing file.
TEST(SkinFolder, EverySkinNamedInTheSourcesExists) {
    // Captures the path after "skins" and any run of '/', single backslashes or doubled
    // backslashes, up to a .png or .bmp extension. For the source text skins\\mouse\\mouse_nr.png
    // it captures mouse\\mouse_nr.png.
    const QRegularExpression literal(QStringLiteral(
        R"(skins(?:\\\\|\\|/)+([A-Za-z0-9_]+(?:(?:\\\\|\\|/)+[A-Za-z0-9_]+)*\.(?:png|bmp)))"));
    // Collapses each run of separators into one '/', so the capture above becomes
    // "mouse/mouse_nr.png", the form FindSkin accepts.
    const QRegularExpression separators(QStringLiteral(R"((\\\\|\\|/)+)"));
    const QDir root(QStringLiteral(VANTOR_SOURCE_DIR));
    int scanned = 0;
    // Only these top-level folders are searched, recursively, and only their .cpp and .h files.
    for (const char* folder : {"app", "ui", "platform", "mainwnd", "dialogs", "macro"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            ++scanned;
            for (const auto& m : literal.globalMatch(text)) {
                QString name = m.captured(1);
                name.replace(separators, QStringLiteral("/"));
                EXPECT_NE(FindSkin(name.toStdString()), nullptr)
                    << file.fileName().toStdString() << " names skins/" << name.toStdString()
                    << ", which the generator does not draw";
            }
        }
    }
    // A wrong source folder would match nothing and pass silently; requiring at least one scanned
    // file makes that fail instead.
    EXPECT_GT(scanned, 0);
}

// Each strip's width must divide evenly by its frame count, and no two frames may be
// pixel-identical. For example, a 4-frame strip 200 wide gives fw 50, and the frames at x 0, 50,
// 100 and 150 are compared pairwise.
TEST(SkinStrips, SplitIntoDistinctFramesOfEqualWidth) {
    const struct {
        const char* path;
        int frames;
    } strips[] = {{"resources/151.png", 4},
                  {"resources/184.png", 5},
                  {"resources/187.png", 3},
                  {"resources/188.png", 3}};
    for (const auto& s : strips) {
        const QImage image = Load(QString::fromLatin1(s.path));
        ASSERT_FALSE(image.isNull()) << s.path;
        // A remainder would shift every frame boundary, so the frame comparisons below would be
        // meaningless.
        ASSERT_EQ(image.width() % s.frames, 0) << s.path;
        const int fw = image.width() / s.frames;
        // Starting b after a compares each unordered pair once: 4 frames give 6 comparisons, 5
        // frames give 10.
        for (int a = 0; a < s.frames; ++a)
            for (int b = a + 1; b < s.frames; ++b)
                EXPECT_NE(image.copy(a * fw, 0, fw, image.height()),
                          image.copy(b * fw, 0, fw, image.height()))
                    << s.path << ": frames " << a << " and " << b << " look the same";
    }
}

// Each "_nr" picture in the catalogue is compared at scale 1 with those of its "_ov", "_dn",
// "_nr2" and "_ov2" siblings that the catalogue also holds, and each must differ from it.
TEST(SkinLooks, HoverAndPressedDifferFromNormal) {
    for (const SkinEntry& e : SkinCatalog()) {
        const QString path = QString::fromLatin1(e.path);
        if (!path.contains(QLatin1String("_nr")))
            continue;
        const QImage normal = Load(path);
        for (const char* other : {"_ov", "_dn", "_nr2", "_ov2"}) {
            QString sibling = path;
            // replace changes every "_nr" in the name. "profile_slot_nr.png" with "_nr2" gives
            // "profile_slot_nr2.png". "profile_slot_nr2.png" with "_nr2" gives
            // "profile_slot_nr22.png", which FindSkin does not find, so that pair is skipped.
            sibling.replace(QLatin1String("_nr"), QString::fromLatin1(other));
            if (FindSkin(sibling.toStdString()) == nullptr || sibling == path)
                continue;
            EXPECT_NE(normal, Load(sibling)) << e.path << " and " << sibling.toStdString();
        }
    }
}

// The colour dialog ignores a click on exactly RGB(15, 15, 15); the gaps of
// both palette areas must be that colour and no colour field may contain it.
TEST(Palette, BackgroundIsExactAndNoColourMatchesIt) {
    const QRgb background = qRgb(15, 15, 15);
    for (int s = 1; s <= 2; ++s) {
        const QImage palette = Load(QStringLiteral("resources/287.bmp"), s);
        ASSERT_FALSE(palette.isNull());
        // Gap points are in layout units and are multiplied by the scale, so at scale 2 the point
        // (19, 27) is read at pixel (38, 54).
        const QPoint gaps[] = {{19, 27},   {221, 269}, {120, 228}, {20, 150},  {245, 27},
                               {472, 189}, {250, 37},  {275, 50},  {360, 180}, {470, 100}};
        for (QPoint g : gaps)
            EXPECT_EQ(palette.pixel(g * s), background)
                << "gap (" << g.x() << ", " << g.y() << ") at scale " << s;
        // The three colour areas in layout units: a 192-unit square, a 192x28 strip beneath it,
        // and a 220x136 grid of swatches starting at x 249.
        const QRect fields[] = {{24, 32, 192, 192}, {24, 234, 192, 28}, {249, 40, 220, 136}};
        int coloured = 0;
        for (const QRect& f : fields) {
            // Both loops run over device pixels from top*s or left*s up to the far edge times s,
            // exclusive, so every pixel of a field is visited at both scales.
            for (int y = f.top() * s; y < (f.top() + f.height()) * s; ++y)
                for (int x = f.left() * s; x < (f.left() + f.width()) * s; ++x) {
                    // The swatch grid repeats every 28 units with 24 units of colour, and x / s
                    // maps back to layout units. At scale 2, x = 550 gives 275, and (275 - 249) %
                    // 28 = 26 lies in a gap; x = 520 gives 260 and 11, inside a swatch.
                    const bool inSwatchGap = f.left() == 249 && (((x / s - 249) % 28) >= 24 ||
                                                                 ((y / s - 40) % 28) >= 24);
                    if (inSwatchGap)
                        continue;
                    // ASSERT stops at the first offending pixel rather than reporting every pixel
                    // of a large field.
                    ASSERT_NE(palette.pixel(x, y), background)
                        << "colour pixel (" << x << ", " << y << ") at scale " << s;
                    ++coloured;
                }
        }
        // Fails if the loops end up checking no colour pixel at all.
        EXPECT_GT(coloured, 0);
    }
}

// The progress dialog reveals the full bar picture's rows 66-77 from the
// left; outside those rows both pictures must be identical, inside they
// must differ, or the animation would show a seam or nothing.
TEST(ProgressFrames, DifferOnlyInTheRevealedBarRows) {
    for (int s = 1; s <= 2; ++s) {
        const QImage empty = Load(QStringLiteral("Frame_progress_nr.bmp"), s);
        const QImage full = Load(QStringLiteral("Frame_progress_ov.bmp"), s);
        ASSERT_EQ(empty.size(), full.size());
        // The band covers rows 66 to 77 at scale 1 and rows 132 to 155 at scale 2, across the full
        // width.
        const QRect bar(0, 66 * s, empty.width(), 12 * s);
        bool differsInBar = false;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x) {
                if (bar.contains(x, y)) {
                    // Inside the band a difference is only recorded, because one differing pixel
                    // anywhere there is enough.
                    differsInBar = differsInBar || empty.pixel(x, y) != full.pixel(x, y);
                    continue;
                }
                ASSERT_EQ(empty.pixel(x, y), full.pixel(x, y))
                    << "(" << x << ", " << y << ") at scale " << s;
            }
        EXPECT_TRUE(differsInBar) << "scale " << s;
    }
}

// The dial control selects a minute count by the wedge a click falls in;
// the picture for m minutes must light the wedges up to m and no further.
TEST(SleepDial, LitWedgesMatchTheSelectedMinutes) {
    // The apex and the nine outer points, in layout units, bound eight wedges: consecutive points
    // k and k + 1 close wedge k, from the left end (0) to the right end (7).
    const QPointF apex(70, 71);
    const QPointF outer[9] = {{3, 71},   {7, 51},   {17, 32},  {40, 13}, {70, 5},
                              {100, 14}, {121, 31}, {131, 51}, {134, 71}};
    // Blue minus red, which separates accent pixels from grey ones: RGB(53, 160, 222) scores 169,
    // RGB(27, 27, 31) scores 4.
    auto blueness = [](QRgb c) { return qBlue(c) - qRed(c); };
    for (int m = 3; m <= 10; ++m) {
        const QImage dial = Load(QStringLiteral("power_manage_%1min.png").arg(m));
        ASSERT_FALSE(dial.isNull());
        for (int k = 0; k < 8; ++k) {
            // The probe lies 54 units from the apex toward the middle of the wedge's outer edge;
            // pointAt takes a fraction, hence 54 / length. For wedge 0, mid is (5, 61), the length
            // is about 65.8, the fraction about 0.82, and the probe rounds to (17, 63).
            const QPointF mid = (outer[k] + outer[k + 1]) / 2;
            const QLineF ray(apex, mid);
            const QPointF probe = ray.pointAt(54.0 / ray.length());
            const QRgb c = dial.pixel(probe.toPoint());
            // m minutes lights wedges 0 through m - 3, so 3 minutes lights only wedge 0 and 10
            // minutes lights all eight.
            if (k <= m - 3) {
                EXPECT_GT(blueness(c), 60) << m << " min, wedge " << k << " should be lit";
            } else {
                EXPECT_LT(blueness(c), 20) << m << " min, wedge " << k << " should be dark";
            }
        }
    }
}

// The battery gauge draws the lighting picture over a partial charging
// fill, so it must be see-through inside the shell except for the bolt.
TEST(Battery, LightingPictureIsTransparentInsideTheShell) {
    const QImage lighting = Load(QStringLiteral("battery_lighting.png"));
    const QImage full = Load(QStringLiteral("battery_full.png"));
    ASSERT_FALSE(lighting.isNull());
    // Two points inside the shell must be fully transparent so the charging fill shows through,
    // while the bolt and shell points below must be nearly opaque.
    EXPECT_EQ(qAlpha(lighting.pixel(8, 12)), 0);
    EXPECT_EQ(qAlpha(lighting.pixel(21, 52)), 0);
    EXPECT_GT(qAlpha(lighting.pixel(15, 33)), 200) << "the bolt";
    EXPECT_GT(qAlpha(lighting.pixel(4, 30)), 200) << "the shell";
    // The full gauge's fill at (15, 50) must be clearly green: its green must exceed its red by
    // more than 60.
    EXPECT_GT(qGreen(full.pixel(15, 50)), qRed(full.pixel(15, 50)) + 60) << "a green fill";
}

// The desktop's copies of the application icon: every theme size, drawn by
// the recipe of the program's own icon, and still legible at menu size.
QImage LoadThemeIcon(int size) {
    // Reads <theme dir>/<size>x<size>/apps/<icon name>.png; a missing file gives a null image.
    return QImage(QDir(QStringLiteral(VANTOR_ICON_THEME_DIR))
                      .filePath(QStringLiteral("%1x%1/apps/%2.png")
                                    .arg(size)
                                    .arg(QStringLiteral(VANTOR_ICON_NAME))));
}

// The strongest blue-over-red value, weighted by alpha so faint pixels count less: RGB(53, 160,
// 222) at alpha 128 scores 169 * 128 / 255 = 84. Since best starts at 0, an image with no bluish
// pixel returns 0.
int StrongestAccent(const QImage& image) {
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            best = std::max(best, (qBlue(c) - qRed(c)) * qAlpha(c) / 255);
        }
    return best;
}

// AppIconSizes must start at 16 and end at 512. Each file must be square, with transparent corners
// at (0, 0) and (size - 1, size - 1) and an opaque centre.
TEST(AppIcon, EveryThemeSizeIsASquareTileWithClearCorners) {
    ASSERT_EQ(AppIconSizes().front(), 16);
    ASSERT_EQ(AppIconSizes().back(), 512);
    for (int size : AppIconSizes()) {
        const QImage icon = LoadThemeIcon(size);
        ASSERT_FALSE(icon.isNull()) << size << "x" << size << " is missing";
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

TEST(AppIcon, ThemeIconIsTheProgramsOwnIcon) {
    const QImage own = Load(QStringLiteral("resources/128.png"));
    const QImage theme = LoadThemeIcon(128);
    ASSERT_FALSE(own.isNull());
    ASSERT_FALSE(theme.isNull());
    // Both images are converted to ARGB32 first, so a different stored format alone does not count
    // as a mismatch.
    EXPECT_EQ(theme.convertToFormat(QImage::Format_ARGB32),
              own.convertToFormat(QImage::Format_ARGB32));
}

TEST(AppIcon, OutlineStaysVisibleAtMenuSize) {
    // At 16 pixels the 128-unit strokes would shrink below a pixel and fade
    // into the tile; the recipe holds them at a visible width.
    const int large = StrongestAccent(LoadThemeIcon(128));
    const int small = StrongestAccent(LoadThemeIcon(16));
    // The 16-pixel accent must exceed 80% of the 128-pixel one in integer arithmetic: if large is
    // 169, small must be above 169 * 8 / 10 = 135.
    EXPECT_GT(small, large * 8 / 10) << "16 px: " << small << ", 128 px: " << large;
}

}  // namespace
}  // namespace vantor::skingen
