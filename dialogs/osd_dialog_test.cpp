/*
 * Checks the on-screen display dialog. It covers the rendered image in two faces at scales 1 and
 * 2, where the static Placement, DpiTextX and RateTextX helpers put the window and its texts, and
 * which window kind WindowFor picks for each platform. The render tests save every image under
 * VANTOR_RENDER_DIR. They find each text by scanning for near-white pixels in fixed row bands
 * multiplied by the scale: rows 20–44 for the level, 50–88 for the DPI and 92–116 for the rate.
 * The window tests show real windows and read back their flags, opacity, parent and geometry.
 */
#include "dialogs/osd_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantor {
namespace {

// The purple background expected wherever no text is drawn. Its green of 73 is below the 200
// threshold, so the scanners never mistake it for text.
const QRgb kFill = qRgb(164, 73, 164);

// Packs the three strings in the order level, DPI, rate.
DisplayTexts texts(const char16_t* level, const char16_t* dpi, const char16_t* rate) {
    return {level, dpi, rate};
}

// The leftmost column with a near-white pixel between rows top and bottom, or -1.
int leftmostWhite(const QImage& image, int top, int bottom) {
    // Columns are the outer loop, so the first hit is the leftmost column that holds any
    // near-white pixel in the band. Only red and green are tested; blue is ignored. The band is
    // clipped to the image height.
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom && y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 200)
                return x;
    // With no hit the result is -1, so an EXPECT_GE against a positive position fails when a text
    // is missing.
    return -1;
}

// The rightmost column with a near-white pixel between rows top and bottom, or -1.
int rightmostWhite(const QImage& image, int top, int bottom) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y < bottom && y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) > 200)
                return x;
    // A -1 here passes the EXPECT_LE margin checks, so those checks alone do not prove that a text
    // was drawn.
    return -1;
}

TEST(OsdDialog, AFiveDigitDpiFitsInTheWindowInBothFacesAtBothScales) {
    const QString out = QStringLiteral(VANTOR_RENDER_DIR);
    QDir().mkpath(out);
    for (std::u16string face : {std::u16string(u"宋体"), std::u16string(u"Tahoma")}) {
        for (int s : {1, 2}) {
            SCOPED_TRACE(s);
            COSDDialog osd(face, s);
            osd.SetTexts(texts(u"DPI-8", u"26000", u"1000Hz"));
            const QImage image = osd.Render();
            image.save(out + QStringLiteral("/osd_%1@%2x.png")
                                 .arg(face == u"Tahoma" ? "tahoma" : "song")
                                 .arg(s));
            const int left = leftmostWhite(image, 50 * s, 88 * s);
            const int right = rightmostWhite(image, 50 * s, 88 * s);
            // The five-digit DPI starts no further left than its table position: 16 for Tahoma and
            // 34 for the other face, times the scale.
            EXPECT_GE(left, COSDDialog::DpiTextX(face, 5) * s);
            // A margin of 3·s pixels is kept on the right, so at scale 1 (width 180) the last
            // white column may be at most 176.
            EXPECT_LE(right, image.width() - 1 - 3 * s) << "the DPI runs to the window's edge";
            // The text must span more than 60·s pixels, so squeezing it into the window by
            // shrinking the font would fail.
            EXPECT_GT(right - left, 60 * s) << "five digits are still large";
            EXPECT_LE(rightmostWhite(image, 92 * s, 116 * s), image.width() - 1 - 3 * s);
        }
    }
}

TEST(OsdDialog, SitsInTheBottomRightCornerOfTheWorkArea) {
    // A 180×140 window in a 1920×1040 work area lands at x = 1920 − 180 = 1740 and y = 1040 − 140
    // = 900.
    EXPECT_EQ(COSDDialog::Placement(QRect(0, 0, 1920, 1040), 1), QRect(1740, 900, 180, 140));
    const QRect onPanel = COSDDialog::Placement(QRect(64, 30, 1856, 1050), 1);
    // QRect::right is left + width − 1, so here it is 64 + 1856 − 1 = 1919, flush with a work area
    // offset by a panel.
    EXPECT_EQ(onPanel.right(), 64 + 1856 - 1) << "the last column of the work area";
    EXPECT_EQ(onPanel.bottom(), 30 + 1050 - 1);
    // At scale 2 the window is 360×280, so it sits at 3840 − 360 = 3480 and 2110 − 280 = 1830.
    EXPECT_EQ(COSDDialog::Placement(QRect(0, 0, 3840, 2110), 2), QRect(3480, 1830, 360, 280));
}

TEST(OsdDialog, TextPositionsByFaceAndLength) {
    struct Case {
        std::u16string_view face;
        std::size_t length;
        int x;
    };
    // Tahoma puts 5, 4 and 3 characters at 16, 34 and 50, and 6 characters also at 50. The other
    // face starts 5 and 4 characters further right, at 34 and 44. Arial matches Tahoma for 5
    // characters.
    for (const Case& c : {Case{u"Tahoma", 5, 16}, Case{u"Tahoma", 4, 34}, Case{u"Tahoma", 3, 50},
                          Case{u"Tahoma", 6, 50}, Case{u"宋体", 5, 34}, Case{u"宋体", 4, 44},
                          Case{u"宋体", 3, 50}, Case{u"Arial", 5, 16}})
        EXPECT_EQ(COSDDialog::DpiTextX(c.face, c.length), c.x) << c.length << " characters";
    // A six-character rate such as "1000Hz" starts at 50, and a five-character one such as "500Hz"
    // starts 7 units further right, at 57.
    EXPECT_EQ(COSDDialog::RateTextX(6), 50);
    EXPECT_EQ(COSDDialog::RateTextX(5), 57);
    EXPECT_EQ(COSDDialog::RateTextX(5) - COSDDialog::RateTextX(6), 7);
}

TEST(OsdDialog, DrawsWhiteTextOnPurpleAtItsPositionsAtBothScales) {
    const QString out = QStringLiteral(VANTOR_RENDER_DIR);
    QDir().mkpath(out);
    int levelAt1 = -1;
    for (int scale : {1, 2}) {
        COSDDialog osd(u"Tahoma", scale);
        osd.SetTexts(texts(u"DPI-3", u"16000", u"1000Hz"));
        const QImage wide = osd.Render();
        wide.save(out + QStringLiteral("/osd@%1x.png").arg(scale));
        ASSERT_EQ(wide.size(), QSize(180 * scale, 140 * scale));
        EXPECT_EQ(wide.pixel(0, 0), kFill);
        EXPECT_EQ(wide.pixel(wide.width() - 1, wide.height() - 1), kFill);

        // Each text starts at its x (a glyph's side bearing adds a pixel or two).
        const int s = scale;
        // The level text is allowed to start 0–4 pixels (×s) after 58, because of the glyph's side
        // bearing.
        const int level = leftmostWhite(wide, 20 * s, 44 * s);
        EXPECT_GE(level, 58 * s);
        EXPECT_LE(level, 62 * s);
        const int dpi = leftmostWhite(wide, 50 * s, 88 * s);
        EXPECT_GE(dpi, 16 * s);
        EXPECT_LE(dpi, 22 * s);
        const int rate = leftmostWhite(wide, 92 * s, 116 * s);
        EXPECT_GE(rate, 50 * s);
        EXPECT_LE(rate, 54 * s);
        // The scale-1 level position is kept so that the scale-2 pass can require roughly double
        // that position, within 2 pixels.
        if (scale == 1)
            levelAt1 = level;
        else
            EXPECT_NEAR(level, 2 * levelAt1, 2) << "scale 2 doubles the positions";

        // The narrow texts give "800" (3 characters, position 50) and "500Hz" (5 characters,
        // position 57). Only lower bounds are checked.
        osd.SetTexts(texts(u"DPI-1", u"800", u"500Hz"));
        const QImage narrow = osd.Render();
        narrow.save(out + QStringLiteral("/osd_narrow@%1x.png").arg(scale));
        EXPECT_GE(leftmostWhite(narrow, 50 * s, 88 * s), 50 * s);
        EXPECT_GE(leftmostWhite(narrow, 92 * s, 116 * s), 57 * s);
    }
}

TEST(OsdDialog, AHalfTransparentTopMostWindowThatTakesNoInput) {
    COSDDialog osd(u"宋体", 1);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    osd.Show(texts(u"DPI-2", u"1600", u"250Hz"));
    EXPECT_TRUE(osd.isVisible());
    // Show places the window from the primary screen's available geometry at scale 1.
    EXPECT_EQ(osd.geometry(), COSDDialog::Placement(screen->availableGeometry(), 1));
    const Qt::WindowFlags flags = osd.windowFlags();
    for (Qt::WindowType f : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                             Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(f)) << std::hex << f;
    EXPECT_NEAR(osd.windowOpacity(), 0.5, 0.01);
    // Showing must not make the display the active window.
    EXPECT_FALSE(osd.isActiveWindow());

    osd.SetTexts(texts(u"DPI-4", u"3200", u"1000Hz"));
    EXPECT_EQ(osd.Texts(), texts(u"DPI-4", u"3200", u"1000Hz"));
    // A dialog given no texts must render a different image, which proves the texts reach the
    // picture.
    EXPECT_NE(osd.Render(), COSDDialog(u"宋体", 1).Render()) << "the texts are drawn";
}

// No window system may give the display the focus: sway focuses every new
// top-level window, so on Wayland it is a popup of the shown main window and
// on sway's Xwayland a window its window manager never sees.
TEST(OsdDialog, WhereAWindowManagerWouldFocusItTheDisplayIsAWindowItCannotFocus) {
    using K = OsdWindow;
    // The second flag decides the xcb case: clear gives Placed and set gives Unmanaged. On Wayland
    // the result is OverOwner only when the third flag (a shown owner) is also set. The offscreen
    // platform gets Placed.
    EXPECT_EQ(COSDDialog::WindowFor("xcb", false, true), K::Placed);
    EXPECT_EQ(COSDDialog::WindowFor("xcb", true, true), K::Unmanaged);
    EXPECT_EQ(COSDDialog::WindowFor("wayland", true, true), K::OverOwner);
    EXPECT_EQ(COSDDialog::WindowFor("wayland", true, false), K::Placed) << "no shown owner";
    EXPECT_EQ(COSDDialog::WindowFor("offscreen", false, true), K::Placed);

    QWidget owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    COSDDialog over(u"宋体", 1);
    over.ShowAs(K::OverOwner, texts(u"DPI-2", u"1600", u"250Hz"), nullptr, &owner);
    EXPECT_EQ(over.windowType(), Qt::ToolTip);
    EXPECT_EQ(over.parentWidget(), &owner);
    // The owner is 600×400, so its local point (600 − 180, 400 − 140) = (420, 260) puts the
    // 180×140 popup in the owner's bottom-right corner, given in global coordinates.
    EXPECT_EQ(over.geometry(), QRect(owner.mapToGlobal(QPoint(420, 260)), QSize(180, 140)));
    EXPECT_TRUE(over.windowFlags().testFlag(Qt::WindowTransparentForInput));

    COSDDialog unmanaged(u"宋体", 1);
    // Unmanaged ignores the owner it is given: it gets no parent, bypasses the window manager, is
    // typed as a notification, and takes the work-area placement.
    unmanaged.ShowAs(K::Unmanaged, texts(u"DPI-2", u"1600", u"250Hz"), nullptr, &owner);
    EXPECT_EQ(unmanaged.parentWidget(), nullptr);
    EXPECT_TRUE(unmanaged.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(unmanaged.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(unmanaged.testAttribute(Qt::WA_X11NetWmWindowTypeNotification));
    EXPECT_EQ(unmanaged.geometry(),
              COSDDialog::Placement(QGuiApplication::primaryScreen()->availableGeometry(), 1));
}

}  // namespace
}  // namespace vantor
