/*
 * Google tests for the skinned controls and for SkinImages. Most tests use ControlTest: they add
 * controls to a 400 by 300 TestDlg, open it, and drive the pointer with the Move, Press, Release,
 * Click and DoubleClick helpers. They check the notifications recorded in dlg.messages, counted
 * with Count by message number and event, and the pixels of the rendered window. The SkinImages
 * tests load PNGs written to a TempDir, where a name@2x file is taken at scale 2 and sizes stay in
 * layout units.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include "platform/image_load.h"
#include "tests/support/temp_dir.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/color_buttons.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/level_slider.h"
#include "ui/link_button.h"
#include "ui/list_views.h"
#include "ui/power_manage_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_controls.h"
#include "ui/tab_control.h"
#include "ui/test_dialog.h"
#include "ui/vscroll_bar.h"

namespace vantor {
namespace {

using namespace vantor::test;

// A dialog holding one control under test.
struct ControlTest : ::testing::Test {
    // Declared before dlg because members are built in declaration order, and the dialog is
    // constructed with this UiState.
    UiState ui;
    TestDlg dlg{ui, 400, 300};

    // Controls are added before the dialog opens, and the pointer AddControl gives back is
    // returned for the test to inspect.
    template <typename T>
    T* Open(std::unique_ptr<T> control) {
        T* c = dlg.AddControl(std::move(control));
        dlg.Open();
        return c;
    }
    // RGB32 makes pixel() comparable with qRgb values, whose alpha is always 255.
    QImage Shot() { return dlg.RenderWindow().convertToFormat(QImage::Format_RGB32); }
};

// A picture whose columns alternate between red and blue, one pixel each.
QImage Stripes(int w, int h) {
    // Even columns red and odd columns blue, so any scaling blur or column shift changes a checked
    // pixel.
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

QImage Canvas(int w, int h) {
    // A black ground, so pixels a drawing misses stay black and show the gap.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// The 1x file is 3 by 2 and plain green, and the @2x file is 6 by 4 and striped. At scale 2 the
// stripes must arrive pixel for pixel, while the sizes still read 3 by 2.
TEST(SkinImagesAtScaleTwo, FilesDrawTheirScaleTwoPixelsOneForOneAtTheOneTimesLayoutSize) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + QLatin1Char('/');
    QImage one(3, 2, QImage::Format_ARGB32);
    one.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(one.save(folder + "pic_nr.png"));
    const QImage two = Stripes(6, 4);
    ASSERT_TRUE(two.save(folder + "pic_nr@2x.png"));

    SkinImages images;
    ASSERT_TRUE(images.LoadFile(SkinImages::kNormal, folder, "pic_nr.png", 2));
    EXPECT_EQ(images.Size(SkinImages::kNormal), QSize(3, 2));
    EXPECT_EQ(images.FrameSize(), QSize(3, 2));
    QImage out = Canvas(6, 4);
    {
        QPainter p(&out);
        // A 6 by 4 destination: the 3 by 2 layout size times the scale.
        images.DrawFile(p, {0, 0, 6, 4}, SkinImages::kNormal);
    }
    EXPECT_EQ(out, two.convertToFormat(QImage::Format_RGB32)) << "every scale-2 pixel unblurred";

    // A part in layout units: column 1 of the 1x picture is columns 2-3 at 2x.
    out = Canvas(2, 4);
    {
        QPainter p(&out);
        // Source column 1 in layout units is @2x columns 2 and 3, so destination column 0 is red
        // (even) and column 1 is blue (odd).
        images.DrawPart(p, QRect(0, 0, 2, 4), SkinImages::kNormal, QRect(1, 0, 1, 2));
    }
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(1, 3), qRgb(0, 0, 255));

    SkinImages plain;
    ASSERT_TRUE(plain.LoadFile(SkinImages::kNormal, folder, "pic_nr.png", 1));
    EXPECT_EQ(plain.File(SkinImages::kNormal).size(), QSize(3, 2)) << "scale 1 keeps the 1x file";
}

// Resource 7290 as a two-frame strip. At 2x, frame 0 is a red 4 by 4 square and frame 1 a blue
// one, so frame 1 drawn into 4 by 4 pixels must be all blue. The frame size stays 2 by 2 layout
// units.
TEST(SkinImagesAtScaleTwo, StripFramesAreCutInLayoutUnits) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    QImage one(4, 2, QImage::Format_ARGB32);
    one.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(one.save(folder + "/7290.png"));
    // Frame 0 red, frame 1 blue, four by four pixels each.
    QImage two(8, 4, QImage::Format_ARGB32);
    two.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            two.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(two.save(folder + "/7290@2x.png"));
    ResourceFolders folders;
    // The folder is registered for numbered resources; the files were saved under the resource
    // number.
    folders.Add(folder);

    SkinImages strip;
    ASSERT_TRUE(strip.LoadStrip(folders, 7290, 2, 2));
    EXPECT_EQ(strip.FrameSize(), QSize(2, 2));
    QImage out = Canvas(4, 4);
    {
        QPainter p(&out);
        strip.DrawFrame(p, {0, 0, 4, 4}, 1);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(out.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;

    SkinImages fallback;
    // At scale 1 the 4 by 2 file is cut into two 2 by 2 frames.
    ASSERT_TRUE(fallback.LoadStrip(folders, 7290, 2, 1));
    EXPECT_EQ(fallback.FrameSize(), QSize(2, 2));
}

// Pictures are found when a control is created and decoded only when drawn
// or measured: a closed panel's controls cost no pixels until it opens.
TEST_F(ControlTest, PicturesAreDecodedOnlyWhenTheirControlIsDrawn) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + QLatin1Char('/');
    ui.appFolder = folder;
    QImage green(4, 4, QImage::Format_ARGB32);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(folder + "shown.png"));
    ASSERT_TRUE(green.save(folder + "hidden.png"));

    auto shown = std::make_unique<CStaticImage>(&dlg, 7001, Rect{10, 10, 14, 14});
    ASSERT_TRUE(shown->LoadImageFile("shown.png"));
    auto hidden =
        std::make_unique<CStaticImage>(&dlg, 7002, Rect{20, 10, 24, 14}, QString(), true, false);
    ASSERT_TRUE(hidden->LoadImageFile("hidden.png"));
    EXPECT_FALSE(hidden->LoadImage(SkinImages::kHover, "absent.png")) << "a missing file says so";
    const CStaticImage* s = dlg.AddControl(std::move(shown));
    const CStaticImage* h = dlg.AddControl(std::move(hidden));
    dlg.Open();
    // Opening the dialog decodes nothing; pictures are only located when loaded.
    EXPECT_EQ(s->Images().DecodedCount(), 0);

    // Replaced after creation and before the first paint: the window shows
    // the file as it is when drawn.
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    // The file is rewritten red after loading. Because decoding waits for the first paint, the
    // shot shows red.
    ASSERT_TRUE(red.save(folder + "shown.png"));
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(s->Images().DecodedCount(), 1);
    EXPECT_EQ(h->Images().DecodedCount(), 0) << "a control not shown is not decoded";
    EXPECT_EQ(h->Images().Size(SkinImages::kNormal), QSize(4, 4)) << "measuring decodes";
    EXPECT_EQ(h->Images().DecodedCount(), 1);
}

TEST(SkinImagesSharing, ControlsShowingOneFileHoldOneCopyOfItsPixels) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + QLatin1Char('/');
    ASSERT_TRUE(Stripes(8, 8).save(folder + "bar.png"));
    ASSERT_TRUE(Stripes(8, 8).save(folder + "bar@2x.png"));
    SkinImages a, b, c;
    ASSERT_TRUE(a.LoadFile(SkinImages::kNormal, folder, "bar.png", 1));
    ASSERT_TRUE(b.LoadFile(SkinImages::kHover, folder, "bar.png", 1));
    ASSERT_TRUE(c.LoadFile(SkinImages::kNormal, folder, "bar.png", 2));
    const QImage& first = a.File(SkinImages::kNormal);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.constBits(), b.File(SkinImages::kHover).constBits());
    EXPECT_NE(first.constBits(), c.File(SkinImages::kNormal).constBits()) << "the @2x file";
    EXPECT_EQ(c.File(SkinImages::kNormal).devicePixelRatio(), 2.0);

    SkinImages shared;
    // ShareFile takes b's hover picture into the same slot without another copy.
    shared.ShareFile(SkinImages::kHover, b);
    EXPECT_EQ(shared.File(SkinImages::kHover).constBits(), first.constBits());
    // Release empties every slot, so nothing remains decoded.
    a.Release();
    EXPECT_FALSE(a.HasFile(SkinImages::kNormal));
    EXPECT_EQ(a.DecodedCount(), 0);
}

// Groups as a window defines them: bits 0-6, 16-19 and 20-21 of the word.
constexpr RadioGroup kSevenChoices{0, {2006, 2080, 2081, 2082, 2083, 2084, 2085}};
// A group's first bit plus the member's index gives its bit. Here 3030 to 3033 own bits 16 to 19,
// so 3032 owns bit 18.
constexpr RadioGroup kRates{16, {3030, 3031, 3032, 3033}};
constexpr RadioGroup kTwoChoices{20, {3510, 3511}};

TEST_F(ControlTest, RadioSelectionClearsOnlyItsOwnGroup) {
    // Starting from all ones, 2081 is index 2 of its group. Bits 0 to 6 are cleared and bit 2 set:
    // 0xFFFFFF80 | 0x4 = 0xFFFFFF84.
    ui.radioState = 0xFFFFFFFFu;
    Open(std::make_unique<CRadioButton>(&dlg, 2081, Rect{10, 10, 40, 40}, "", kSevenChoices));
    Click(&dlg, {20, 20});
    // Bits 0-6 become just bit 2; everything else stays.
    EXPECT_EQ(ui.radioState, 0xFFFFFF84u);
    EXPECT_EQ(dlg.Count(2081, ev::kClicked), 1);

    // 3511 is index 1 from bit 20, so bit 21, whether the word had bit 20 or nothing.
    EXPECT_EQ(kTwoChoices.Select(0, 3511), 1u << 21);
    EXPECT_EQ(kTwoChoices.Select(1u << 20, 3511), 1u << 21);
    // Bit 16 is cleared and bit 18 set, while bit 13, outside the group, stays.
    EXPECT_EQ(kRates.Select(1u << 16 | 1u << 13, 3032), (1u << 18) | (1u << 13));
    EXPECT_EQ(kRates.Select(0x1234, 4000), 0x1234u) << "an id without a bit changes nothing";
}

// A button outside its group, or without one, keeps the word and draws its
// own state; a member draws as chosen exactly when its bit is set.
TEST_F(ControlTest, RadioLookFollowsItsBitOnlyWhenItIsAMemberOfItsGroup) {
    TempDir dir;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(ui.appFolder + "chosen.png"));
    // 3031 is index 1 of kRates, so its look follows bit 17.
    auto* member = dlg.AddControl(
        std::make_unique<CRadioButton>(&dlg, 3031, Rect{10, 10, 40, 40}, "", kRates));
    auto* stranger = dlg.AddControl(
        std::make_unique<CRadioButton>(&dlg, 4000, Rect{50, 10, 80, 40}, "", kRates));
    auto* loner = dlg.AddControl(
        std::make_unique<CRadioButton>(&dlg, 3032, Rect{90, 10, 120, 40}, "", RadioGroup()));
    for (CRadioButton* b : std::initializer_list<CRadioButton*>{member, stranger, loner})
        b->LoadImages(QString(), QString(), "chosen.png");
    dlg.Open();
    // Set after Open and before the shot, because the look is read from the word at paint time.
    ui.radioState = 0xFFFFFFFFu;
    const QImage shot = Shot();
    EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(Qt::red)) << "its bit 17 is set";
    EXPECT_NE(QColor(shot.pixel(60, 20)), QColor(Qt::red)) << "no member: no bit";
    EXPECT_NE(QColor(shot.pixel(100, 20)), QColor(Qt::red)) << "no group: no bit";

    // 0x1234 has none of bits 16 to 19 set, so any group change is easy to see.
    ui.radioState = 0x1234;
    Click(&dlg, {60, 20});
    Click(&dlg, {100, 20});
    EXPECT_EQ(ui.radioState, 0x1234u) << "clicks outside a group leave the word alone";
    // The stranger still reports its click, though it changes no bit.
    EXPECT_EQ(dlg.Count(4000, ev::kClicked), 1);
    Click(&dlg, {20, 20});
    // The member clears bits 16 to 19 (none set) and sets bit 17, keeping the other bits of
    // 0x1234.
    EXPECT_EQ(ui.radioState, 0x1234u | (1u << 17));
}

// Only the low byte is rewritten, to the levels up to the button's own. Level 3 gives 0x07 and
// level 8 gives 0xFF, while 0xAB00 above stays.
TEST_F(ControlTest, DpiLevelButtonEnablesLevelsUpToItsOwnAndKeepsHigherBytes) {
    ui.enabledLevelMask = 0xAB00FFu;
    dlg.AddControl(std::make_unique<CDPIRadioButton>(&dlg, 3292, Rect{10, 10, 40, 40}, "", 3));
    dlg.AddControl(std::make_unique<CDPIRadioButton>(&dlg, 3297, Rect{50, 10, 80, 40}, "", 8));
    dlg.Open();
    Click(&dlg, {20, 20});
    EXPECT_EQ(ui.enabledLevelMask, 0xAB0007u);
    Click(&dlg, {60, 20});
    EXPECT_EQ(ui.enabledLevelMask, 0xAB00FFu);
}

TEST_F(ControlTest, CheckButtonPressedAndReleasedOutsideStaysUnchecked) {
    auto* check = Open(std::make_unique<CCheckButton>(&dlg, 300, Rect{10, 10, 40, 40}, ""));
    // The pointer is moved onto the button before the press, as a real pointer would be.
    Move(&dlg, {20, 20});
    Press(&dlg, {20, 20});
    // The release at 200,200 is outside, so it brings no click and no toggle.
    Release(&dlg, {200, 200});
    EXPECT_FALSE(check->checked);
    Click(&dlg, {20, 20});
    EXPECT_TRUE(check->checked);
    EXPECT_EQ(dlg.Count(300, ev::kClicked), 1);
}

// Message number 1030 and identifier 2100: each report reads (1030, 2100, event).
TEST_F(ControlTest, ComboButtonSendsFiveHoverReportsPerEntryAndOneLeave) {
    auto* combo =
        Open(std::make_unique<CComboButton>(&dlg, 1030, 2100, Rect{10, 10, 110, 40}, "", "Left"));
    // Nine moves inside, each at a new x, yet only five kEntered reports.
    for (int i = 0; i < 9; ++i)
        Move(&dlg, {20 + i, 20});
    EXPECT_EQ(dlg.Count(1030, ev::kEntered), 5);
    Move(&dlg, {300, 200});
    // A second move outside adds no second leave.
    Move(&dlg, {301, 200});
    EXPECT_EQ(dlg.Count(1030, ev::kLeft), 1);
    Move(&dlg, {20, 20});
    EXPECT_EQ(dlg.Count(1030, ev::kEntered), 6) << "a new entry counts afresh";

    // With its popup open, leaving is not reported; locked, it never clicks.
    combo->popupOpen = true;
    Move(&dlg, {300, 200});
    EXPECT_EQ(dlg.Count(1030, ev::kLeft), 1);
    combo->popupOpen = false;
    combo->locked = true;
    Click(&dlg, {20, 20});
    EXPECT_EQ(dlg.Count(1030, ev::kClicked), 0);
    // A press is notified under the identifier as message number; locked, none is sent.
    EXPECT_EQ(dlg.Count(2100, ev::kPressed), 0);
    combo->locked = false;
    Click(&dlg, {20, 20});
    // Unlocked, the click arrives under the button's own message number.
    EXPECT_EQ(dlg.messages.back(), (Message{1030, 2100, ev::kClicked}));
}

// The identifiers passed, 77 and 78, give way to the fixed 3503 and 3500.
TEST_F(ControlTest, LinkAndDialNotifyWithTheirFixedIdentifiers) {
    auto* link =
        dlg.AddControl(std::make_unique<CLinkButton>(&dlg, 77, Rect{10, 10, 60, 30}, "link"));
    auto* dial = dlg.AddControl(
        std::make_unique<CPowerManageButton>(&dlg, 78, Rect{100, 100, 240, 180}, ""));
    dlg.Open();
    EXPECT_EQ(link->id(), 3503);
    EXPECT_EQ(dial->id(), 3500);
    Move(&dlg, {20, 20});
    Move(&dlg, {21, 20});
    // Two moves inside and one out give one entry and one leave.
    Move(&dlg, {300, 250});
    EXPECT_EQ(dlg.Count(3503, ev::kEntered), 1);
    EXPECT_EQ(dlg.Count(3503, ev::kLeft), 1);
    // Just inside the 3-minute wedge near its outer edge.
    Click(&dlg, {100 + 10, 100 + 67});
    EXPECT_EQ(dial->selectedMinutes, 3);
    EXPECT_EQ(dlg.Count(3500, ev::kClicked), 1);
}

TEST(PowerDial, WedgesInTestingOrderAndSharedEdgesGoToTheLowerRegion) {
    UiState ui;
    TestDlg dlg(ui);
    // A dial of 140 by 80 at the origin, so points are in its own coordinates.
    CPowerManageButton dial(&dlg, 0, {0, 0, 140, 80}, "");
    // Points on edges shared by two regions go to the one tested first.
    for (const auto& [point, region] :
         {std::pair{QPoint(7, 51), 2}, {QPoint(17, 32), 3}, {QPoint(70, 71), 2}}) {
        // Each point lies in both regions, and WedgeAt answers the lower index.
        EXPECT_TRUE(TriangleContains(dial.Region(region + 1), point));
        EXPECT_EQ(dial.WedgeAt(point.x(), point.y()), region);
    }
    // Midpoints of the outer edges run through regions 2..9 in order.
    for (int r = 2; r <= 9; ++r) {
        const auto& t = dial.Region(r);
        // Vertex a weighted twice and b and c once each; for a non-degenerate triangle the point
        // is strictly inside, away from shared edges.
        const QPoint inner((t.a.x() * 2 + t.b.x() + t.c.x()) / 4,
                           (t.a.y() * 2 + t.b.y() + t.c.y()) / 4);
        EXPECT_EQ(dial.WedgeAt(inner.x(), inner.y()), r) << "region " << r;
    }
    // A corner outside every triangle gives -1.
    EXPECT_EQ(dial.WedgeAt(139, 0), -1);
    EXPECT_EQ(dial.WedgeAt(70, 79), -1) << "below the apex is no wedge";
}

TEST_F(ControlTest, SliderMidpointGoesToTheHigherStopAndDragsStayInside) {
    // 5 stops on a 100-pixel track: 10, 35, 60, 85, 110.
    auto* slider =
        Open(std::make_unique<CSliderControl>(&dlg, 500, Rect{5, 10, 115, 30}, 5, 5, 5, ""));
    // The stops step by 25 from 10 to 110.
    EXPECT_EQ(slider->Stops(), (std::vector<int>{10, 35, 60, 85, 110}));
    // The integer midpoint of 10 and 35 is (10 + 35) / 2 = 22, which goes to the higher stop,
    // while 21 goes to the lower.
    Click(&dlg, {22, 20});  // midpoint of 10 and 35
    EXPECT_EQ(slider->GetPos(), 1);
    Click(&dlg, {21, 20});
    EXPECT_EQ(slider->GetPos(), 0);

    // Press on the thumb and drag past the right end.
    Click(&dlg, {60, 20});
    ASSERT_EQ(slider->GetPos(), 2);
    // The pointer moves onto the thumb first, so the press finds it hot and starts a drag.
    Move(&dlg, {60, 20});
    Press(&dlg, {60, 20});
    ASSERT_TRUE(slider->IsDragging());
    Move(&dlg, {100, 20}, Qt::LeftButton);
    // 109 is nearest the stop at 110. The drag report carries position 4 in the first parameter.
    Move(&dlg, {109, 20}, Qt::LeftButton);
    EXPECT_EQ(dlg.messages.back(), (Message{500, 4, ev::kDragged}));
    Release(&dlg, {109, 20});
    EXPECT_EQ(slider->GetPos(), 4);
    // The thumb must stay within the control's right edge at 115.
    EXPECT_LE(slider->ThumbRect().right, 115);
    // With no stops at all, the nearest index is 0.
    EXPECT_EQ(NearestStop({}, 5), 0);
}

TEST_F(ControlTest, ADragReleasedOffTheStripEndsWithTheClickThatCarriesTheValue) {
    // Stops 10, 35, 60, 85, 110 on a strip from y 10 to 30.
    auto* slider =
        Open(std::make_unique<CSliderControl>(&dlg, 500, Rect{5, 10, 115, 30}, 5, 5, 5, ""));
    Move(&dlg, {10, 20});
    Press(&dlg, {10, 20});
    ASSERT_TRUE(slider->IsDragging());
    // Above the strip and past its right end: the thumb goes on to the last stop.
    Move(&dlg, {70, 4}, Qt::LeftButton);
    EXPECT_EQ(dlg.messages.back(), (Message{500, 2, ev::kDragged}));
    // Far past the right end, the thumb clamps to the last stop, 4.
    Move(&dlg, {250, 4}, Qt::LeftButton);
    EXPECT_EQ(dlg.messages.back(), (Message{500, 4, ev::kDragged}));
    EXPECT_EQ(slider->GetPos(), 4);
    // The release is off the strip, but the drag still ends in a kClicked with 0 first and leaves
    // the slider at rest.
    Release(&dlg, {250, 4});
    EXPECT_EQ(dlg.messages.back(), (Message{500, 0, ev::kClicked}))
        << "a drag released off the strip must still reach the dialog";
    EXPECT_EQ(slider->GetPos(), 4);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(slider->state(), 0);

    // Below the strip and past its left end.
    Move(&dlg, {110, 20});
    Press(&dlg, {110, 20});
    Move(&dlg, {-40, 60}, Qt::LeftButton);
    Release(&dlg, {-40, 60});
    EXPECT_EQ(dlg.messages.back(), (Message{500, 0, ev::kClicked}));
    EXPECT_EQ(slider->GetPos(), 0);

    // A press on the track, not the thumb, released outside is no click.
    const int clicks = dlg.Count(500, ev::kClicked);
    // The thumb is at 10, so a press at 85 falls on the track and starts no drag.
    Move(&dlg, {85, 20});
    Press(&dlg, {85, 20});
    Move(&dlg, {85, 60}, Qt::LeftButton);
    Release(&dlg, {85, 60});
    EXPECT_EQ(dlg.Count(500, ev::kClicked), clicks);
    EXPECT_EQ(slider->GetPos(), 0);
}

TEST(LevelSlider, ReportsZeroAtTheBottomEdgeAndCountMinusOneAtTheTop) {
    UiState ui;
    TestDlg dlg(ui);
    // A bar from y 100 to 200 with 8 levels, 0 to 7.
    CVerticalSliderControl bar(&dlg, 1, {0, 100, 20, 200}, 8, 0, 0, "");
    EXPECT_EQ(bar.LevelAt(200), 0);
    EXPECT_EQ(bar.LevelAt(199), 0);
    EXPECT_EQ(bar.LevelAt(100), 7);
    // Halfway up gives 3, not 4.
    EXPECT_EQ(bar.LevelAt(150), 3);
}

TEST_F(ControlTest, ScrollBarWithRangeZeroFillsTheTrackAndThumbColoursAreFixed) {
    auto* bar = Open(std::make_unique<CVScrollBar>(&dlg, 600, Rect{100, 20, 116, 220}, ""));
    // A range of zero makes the thumb fill the whole track.
    bar->SetScrollInfo(0, 5, 0);
    EXPECT_EQ(bar->ThumbRect(), bar->TrackRect());
    bar->SetScrollInfo(0, 50, 100);
    EXPECT_EQ(bar->ThumbRect().top, bar->TrackRect().top);
    EXPECT_EQ(bar->ThumbRect().height(), 100);
    QImage shot = Shot();
    // The colours are fixed values, not skin pictures: x 100 is the border column and 108 the
    // body.
    EXPECT_EQ(QColor(shot.pixel(100, 60)), QColor(31, 31, 31)) << "border";
    EXPECT_EQ(QColor(shot.pixel(108, 60)), QColor(50, 50, 50)) << "body";
    EXPECT_EQ(QColor(shot.pixel(108, 200)), QColor(16, 16, 16)) << "track";
    Move(&dlg, {108, 60});
    shot = Shot();
    // With the pointer over it, the thumb takes the hot colours.
    EXPECT_EQ(QColor(shot.pixel(100, 60)), QColor(53, 160, 222)) << "hot border";
    EXPECT_EQ(QColor(shot.pixel(108, 60)), QColor(31, 31, 31)) << "hot body";
    Press(&dlg, {108, 60});
    // A press on the thumb reports 0 in the first parameter.
    EXPECT_EQ(dlg.messages.back(), (Message{600, 0, ev::kPressed}));
    Release(&dlg, {108, 60});
    Move(&dlg, {108, 180});
    Press(&dlg, {108, 180});
    // A press on the track below the thumb reports 9 instead.
    EXPECT_EQ(dlg.messages.back(), (Message{600, 9, ev::kPressed})) << "track below the thumb";
}

TEST_F(ControlTest, BatteryOnEmptyStillShowsAOneUnitFill) {
    TempDir dir;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    QImage full(30, 64, QImage::Format_RGB32), empty(30, 64, QImage::Format_RGB32);
    full.fill(Qt::green);
    empty.fill(Qt::gray);
    ASSERT_TRUE(full.save(ui.appFolder + "full.png"));
    ASSERT_TRUE(empty.save(ui.appFolder + "empty.png"));
    // The gauge spans 10 to 74 vertically: 64 pixels, matching the pictures.
    auto* battery = Open(std::make_unique<CBattery>(&dlg, Rect{10, 10, 40, 74}));
    // Mode 0 uses only the full and empty pictures, so the other two paths stay empty.
    battery->LoadImages("full.png", "empty.png", "", "");
    battery->level = 0;
    const QImage shot = Shot();
    // f = 1: the fill starts one unit above the bottom of the 50-unit span.
    int firstGreen = -1;
    for (int y = 10; y < 74 && firstGreen < 0; ++y)
        if (QColor(shot.pixel(20, y)) == QColor(Qt::green))
            firstGreen = y;
    // Level 0 gives f = 1, so the fill top is 10 + (7 + 50 - 1) = 66. Rows 56 to 63 of the full
    // picture land on 66 to 73.
    EXPECT_EQ(firstGreen, 10 + 7 + 49);
    // Row 65, just above the fill, still shows the empty picture.
    EXPECT_EQ(QColor(shot.pixel(20, 65)), QColor(Qt::gray));
}

TEST_F(ControlTest, TabRightClickReportsItsIdentifierAndClickSetsTheSelection) {
    Open(std::make_unique<CTabControl>(&dlg, 2051, Rect{10, 10, 60, 40}, "P3",
                                       TabChoice{TabChoice::kProfileSlot, 2}));
    Move(&dlg, {20, 20});
    Press(&dlg, {20, 20}, Qt::RightButton);
    Release(&dlg, {20, 20}, Qt::RightButton);
    // A right click carries the identifier both as message number and in the first parameter.
    EXPECT_EQ(dlg.messages.back(), (Message{2051, 2051, ev::kRightClicked}));
    Click(&dlg, {20, 20});
    // A left click sets the profile slot to the tab's value, 2.
    EXPECT_EQ(ui.profileSelection, 2);
}

// Page tabs select the value their owner gave them, whatever their
// identifiers; a tab that selects nothing keeps both selections.
TEST_F(ControlTest, PageTabsSelectTheirGivenPageAndOnlyTheSelectedOneLooksSelected) {
    auto* first = dlg.AddControl(std::make_unique<CTabControl>(&dlg, 10, Rect{10, 10, 60, 40}, "A",
                                                               TabChoice{TabChoice::kPage, 0}));
    auto* seventh = dlg.AddControl(std::make_unique<CTabControl>(
        &dlg, 11, Rect{70, 10, 120, 40}, "B", TabChoice{TabChoice::kPage, 7}));
    auto* plain = dlg.AddControl(
        std::make_unique<CTabControl>(&dlg, 12, Rect{130, 10, 180, 40}, "C", TabChoice{}));
    dlg.Open();
    // Page tabs change other tabs' looks, so they ask for a whole-window repaint; a plain tab does
    // not.
    EXPECT_TRUE(first->RepaintsWindow());
    EXPECT_FALSE(plain->RepaintsWindow()) << "its click changes only itself";
    // Value 0 matches the page selection the UiState starts with, so the first tab opens selected.
    EXPECT_EQ(first->CurrentLook(), CTabControl::kSelected);

    Click(&dlg, {80, 20});
    EXPECT_EQ(ui.pageSelection, 7);
    EXPECT_EQ(first->CurrentLook(), CTabControl::kNormal);
    EXPECT_EQ(seventh->CurrentLook(), CTabControl::kSelected);
    EXPECT_EQ(ui.profileSelection, 0) << "a page tab leaves the profile slot";

    // A tab that selects nothing still reports its click, and the page stays 7.
    Click(&dlg, {140, 20});
    EXPECT_EQ(ui.pageSelection, 7);
    EXPECT_EQ(dlg.Count(12, ev::kClicked), 1);
}

TEST_F(ControlTest, ListSelectionIsFilledInTheSelectionColour) {
    auto* list = Open(std::make_unique<CEditShowList>(&dlg, Rect{10, 10, 200, 110}));
    // Three rows named M0 to M2, with the list index ignored.
    list->Bind({[](int) { return 3; }, [](int, int row) { return QString("M%1").arg(row); }});
    list->SelectSet(0);
    // 100 pixels tall and 5 rows, so each row is 20 pixels and y 35 is row 1.
    EXPECT_EQ(list->VisibleRows(), 5);
    Move(&dlg, {190, 35});
    Press(&dlg, {190, 35});
    Release(&dlg, {190, 35});
    EXPECT_EQ(list->selectedRow, 1);
    const QImage shot = Shot();
    EXPECT_EQ(QColor(shot.pixel(195, 35)), QColor(53, 160, 222));
    EXPECT_EQ(QColor(shot.pixel(195, 15)), QColor(75, 75, 75));
    // The three rows end at y 70, so a press at 100 hits no row.
    Press(&dlg, {190, 100});  // below the last row: selection kept
    EXPECT_EQ(list->selectedRow, 1);
}

// Both lists report a release over them as a click and a double click on a
// row, each with its own identifier; only the macro list reports the press.
TEST_F(ControlTest, ListsReportClicksAndDoubleClicksWithTheirIdentifiers) {
    // Two delay actions give the macro list two rows, as the names list has.
    Macro macro;
    ASSERT_TRUE(macro.appendAction(makeDelay(10)));
    ASSERT_TRUE(macro.appendAction(makeDelay(20)));
    auto* names = dlg.AddControl(std::make_unique<CEditShowList>(&dlg, Rect{10, 10, 100, 110}));
    names->Bind({[](int) { return 2; }, [](int, int row) { return QString("M%1").arg(row); }});
    auto* actions = dlg.AddControl(std::make_unique<CImageShowList>(&dlg, Rect{120, 10, 210, 110}));
    actions->Bind(&macro);
    dlg.Open();
    for (CListViewBase* list : std::initializer_list<CListViewBase*>{names, actions}) {
        const int id = list->id();
        const int x = list->GetRect().left + 20;
        Move(&dlg, {x, 35});
        Press(&dlg, {x, 35});
        // Only the names list, CEditShowList::kId, reports the press.
        EXPECT_EQ(dlg.Count(id, ev::kPressed), id == CEditShowList::kId ? 1 : 0) << id;
        Release(&dlg, {x, 35});
        EXPECT_EQ(list->selectedRow, 1) << id;
        EXPECT_EQ(dlg.messages.back(), (Message{static_cast<unsigned>(id), 0, ev::kClicked}));
        Press(&dlg, {x, 35});
        // A press dragged out to x 390 and released there adds no click.
        Move(&dlg, {390, 35}, Qt::LeftButton);
        Release(&dlg, {390, 35});
        EXPECT_EQ(dlg.Count(id, ev::kClicked), 1) << id << ": released outside";
        Move(&dlg, {x, 15});
        // A double click on row 0 at y 15 reports once per list.
        DoubleClick(&dlg, {x, 15});
        Release(&dlg, {x, 15});
        EXPECT_EQ(dlg.Count(id, ev::kDoubleClicked), 1) << id;
    }
}

TEST(ImageShowList, ActionTextsFollowTheEncoding) {
    auto text = [](std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
        return CImageShowList::ActionText(MacroAction{{b0, b1, b2, b3}},
                                          [](int code) { return QString("key%1").arg(code); });
    };
    // The three bytes after the code form 0x010005, which is 65541.
    EXPECT_EQ(text(3, 0x01, 0x00, 0x05), "65541ms");
    EXPECT_EQ(text(229, 0, 0, 5), "Move Right 5");
    // 0xFB read as a signed byte is -5, shown as Up 5.
    EXPECT_EQ(text(230, 0, 0, 0xFB), "Move Up 5");
    EXPECT_EQ(text(231, 0, 0, 128), "Wheel Up 128");
    // Other codes go through the key name callback, here giving key65 for 0x41.
    EXPECT_EQ(text(0x41, 0x80, 0, 0), "key65");
}

TEST_F(ControlTest, ButtonThreeFiveOhTwoReportsEveryMoveOverItUntilPressed) {
    auto* button =
        dlg.AddControl(std::make_unique<CImageButton>(&dlg, 3502, Rect{10, 10, 40, 40}, ""));
    // The flag is set by the owner; without it the same kind of button stays quiet.
    button->reportsMoves = true;
    // A button its owner did not ask to report moves stays quiet.
    dlg.AddControl(std::make_unique<CImageButton>(&dlg, 3503, Rect{50, 10, 80, 40}, ""));
    dlg.Open();
    Move(&dlg, {20, 20});
    Move(&dlg, {21, 20});
    // Two moves over it give two kOver reports.
    EXPECT_EQ(dlg.Count(3502, ev::kOver), 2);
    Press(&dlg, {21, 20});
    Move(&dlg, {22, 20}, Qt::LeftButton);
    // No kOver is sent while the button is held.
    EXPECT_EQ(dlg.Count(3502, ev::kOver), 2) << "not while pressed";
    Release(&dlg, {22, 20});
    Move(&dlg, {60, 20});
    Move(&dlg, {61, 20});
    EXPECT_EQ(dlg.Count(3503, ev::kOver), 0);
    EXPECT_EQ(dlg.Count(3502, ev::kOver), 2);
}

TEST_F(ControlTest, ColourSlotDoubleClickAsksForThePalette) {
    auto* slot =
        Open(std::make_unique<CColorSelectCheckButton>(&dlg, 700, Rect{10, 10, 40, 40}, ""));
    slot->colour = makeColour(255, 0, 0);
    // A click first, then a double click; only the double click is counted.
    Click(&dlg, {20, 20});
    DoubleClick(&dlg, {20, 20});
    Release(&dlg, {20, 20});
    EXPECT_EQ(dlg.Count(700, ev::kDoubleClicked), 1);
    const QImage shot = Shot();
    // The swatch starts at 10 + 3 = 13, so 14,14 is red and 11,11 lies in the border.
    EXPECT_EQ(QColor(shot.pixel(14, 14)), QColor(255, 0, 0)) << "swatch inset by 3";
    EXPECT_NE(QColor(shot.pixel(11, 11)), QColor(255, 0, 0));
}

TEST_F(ControlTest, LevelBarFillsFromTheBottomInProportion) {
    QImage back(10, 80, QImage::Format_RGB32), fill(10, 80, QImage::Format_RGB32);
    back.fill(Qt::darkGray);
    fill.fill(Qt::yellow);
    auto* bar = Open(
        std::make_unique<CVerticalSliderControl>(&dlg, 800, Rect{10, 10, 20, 90}, 4, 0, 0, ""));
    // The pictures are set directly: slot 0 is the background and slot 1 the fill.
    const_cast<SkinImages&>(bar->Images()).SetFile(0, back);
    const_cast<SkinImages&>(bar->Images()).SetFile(1, fill);
    bar->level = 1;  // half of four levels: the lower 40 pixels
    const QImage shot = Shot();
    // 80 pixels with level 1 of 4 fills the lower 40, from y 50 down; 51 is yellow and 48 grey.
    EXPECT_EQ(QColor(shot.pixel(15, 51)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(shot.pixel(15, 48)), QColor(Qt::darkGray));

    // Dragging reports the level under the pointer.
    Move(&dlg, {15, 85});
    Press(&dlg, {15, 85});
    Move(&dlg, {15, 12}, Qt::LeftButton);
    // A drag to y 12, near the top of the bar, reports the top level, 3.
    EXPECT_EQ(dlg.messages.back(), (Message{800, 3, ev::kDragged}));
    Release(&dlg, {15, 12});
}

}  // namespace
}  // namespace vantor
