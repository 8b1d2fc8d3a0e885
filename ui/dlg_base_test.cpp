#include "ui/dlg_base.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <filesystem>

#include "platform/modal_answers.h"
#include "tests/support/temp_dir.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/open_window_list.h"
#include "ui/static_controls.h"
#include "ui/test_dialog.h"
#include "ui/wnd_popup.h"

namespace vantor {
namespace {

using namespace vantor::test;

struct DlgBaseTest : ::testing::Test {
    UiState ui;
    TestDlg dlg{ui};
    CImageButton* a = nullptr;
    CImageButton* b = nullptr;

    void SetUp() override {
        dlg.create = [this](TestDlg& d) {
            a = d.AddControl(std::make_unique<CImageButton>(&d, 100, Rect{10, 10, 60, 40}, "A"));
            // b overlaps a on x 40-60 and comes later.
            b = d.AddControl(std::make_unique<CImageButton>(&d, 200, Rect{40, 10, 120, 40}, "B"),
                             2);
        };
        dlg.Open();
    }
};

TEST_F(DlgBaseTest, PressOutsideEveryControlMovesTheWindowAndPressOnAControlNever) {
    Move(&dlg, {200, 150});
    Press(&dlg, {200, 150});
    Release(&dlg, {200, 150});
    EXPECT_EQ(dlg.systemMoves, 1);

    Click(&dlg, {20, 20});
    EXPECT_EQ(dlg.systemMoves, 1);
    EXPECT_EQ(dlg.Count(100, ev::kPressed), 1);
    EXPECT_EQ(dlg.Count(100, ev::kClicked), 1);
    EXPECT_EQ(dlg.messages.back(), (Message{100, 100, ev::kClicked}))
        << "an image button's click carries its identifier";
}

// A dialog of another window, as the auxiliary dialogs and notices are.
class OwnedDlg : public CDlgBase {
public:
    OwnedDlg(UiState& ui, QWidget* owner) : CDlgBase(ui, owner, nullptr) { SetWindowSize(120, 80); }

protected:
    void CreateControls(const Rect&) override {}
    void DrawWindow(QPainter&, const Rect&) override {}
};

// Tiling window managers and compositors float a window whose minimum and
// maximum sizes agree, and a dialog that is transient for its owner.
TEST_F(DlgBaseTest, WindowsKeepTheirSizeAndDialogsStandOverTheirOwner) {
    EXPECT_EQ(dlg.minimumSize(), QSize(300, 200));
    EXPECT_EQ(dlg.maximumSize(), QSize(300, 200));
    EXPECT_EQ(dlg.windowType(), Qt::Window);

    OwnedDlg owned(ui, &dlg);
    owned.Create();
    EXPECT_EQ(owned.minimumSize(), QSize(120, 80));
    EXPECT_EQ(owned.maximumSize(), QSize(120, 80));
    EXPECT_EQ(owned.windowType(), Qt::Dialog);
    ASSERT_NE(owned.windowHandle(), nullptr);
    EXPECT_EQ(owned.windowHandle()->transientParent(), dlg.windowHandle());
    EXPECT_TRUE(owned.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Only a move makes a control hot; none comes when a window opens under a
// still pointer or a dialog closes over it.
TEST_F(DlgBaseTest, APressWithoutAMoveFindsItsControlByPosition) {
    Press(&dlg, {20, 20});
    Release(&dlg, {20, 20});
    EXPECT_EQ(dlg.systemMoves, 0) << "the first press in a new window moved it";
    EXPECT_EQ(dlg.Count(100, ev::kClicked), 1);

    // A dialog came and went over b: the leave forgot the hot control.
    Move(&dlg, {100, 20});
    Leave(&dlg);
    ASSERT_EQ(dlg.HotControl(), nullptr);
    Press(&dlg, {100, 20});
    Release(&dlg, {100, 20});
    EXPECT_EQ(dlg.Count(200, ev::kClicked), 1);

    // The hot control is stale: the press lands on the other one.
    Move(&dlg, {100, 20});
    Press(&dlg, {20, 20});
    Release(&dlg, {20, 20});
    EXPECT_EQ(dlg.Count(100, ev::kClicked), 2);
    EXPECT_EQ(dlg.Count(200, ev::kClicked), 1);

    // The second press of a quick pair comes as a double click.
    Leave(&dlg);
    DoubleClick(&dlg, {100, 20});
    Release(&dlg, {100, 20});
    EXPECT_EQ(dlg.Count(200, ev::kClicked), 2);
    EXPECT_EQ(dlg.systemMoves, 0);
}

TEST_F(DlgBaseTest, APressAfterAReleaseThisWindowNeverSawStillReachesItsControl) {
    // The release of this press went to a dialog that opened meanwhile.
    Move(&dlg, {20, 20});
    Press(&dlg, {20, 20});
    Leave(&dlg);
    Press(&dlg, {100, 20});
    Release(&dlg, {100, 20});
    EXPECT_EQ(dlg.Count(200, ev::kClicked), 1);
    EXPECT_EQ(dlg.systemMoves, 0);
}

TEST(DlgBaseToolTip, ACaptionCutShortShowsItsWholeTextAsATooltip) {
    UiState ui;
    TestDlg d(ui);
    const QString longName = QStringLiteral("Ctrl+Shift+Alt+Win+Page Down");
    d.create = [&](TestDlg& t) {
        t.AddControl(
            std::make_unique<CComboButton>(&t, 1030, 7, Rect{10, 10, 90, 32}, "", longName));
        t.AddControl(
            std::make_unique<CComboButton>(&t, 1030, 8, Rect{10, 40, 160, 62}, "", "Left"));
    };
    d.Open();
    d.RenderWindow();
    const auto tipAt = [&](QPoint at) {
        // A tooltip takes a moment to go: none shows before each rest.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        QHelpEvent e(QEvent::ToolTip, at, d.mapToGlobal(at));
        QApplication::sendEvent(&d, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt({50, 20}), longName);
    EXPECT_EQ(tipAt({50, 50}), QString()) << "a caption that shows whole has no tooltip";
    EXPECT_EQ(tipAt({250, 150}), QString());
    QToolTip::hideText();
}

TEST_F(DlgBaseTest, PressDraggedOffTheControlAndReleasedOutsideSendsNoClick) {
    Move(&dlg, {20, 20});
    Press(&dlg, {20, 20});
    EXPECT_EQ(a->state(), 2);
    EXPECT_TRUE(dlg.HasCapture());
    Move(&dlg, {250, 150}, Qt::LeftButton);
    EXPECT_EQ(dlg.HotControl(), a) << "the pressed control keeps the mouse";
    EXPECT_EQ(a->state(), 2);
    Release(&dlg, {250, 150});
    EXPECT_EQ(dlg.Count(100, ev::kClicked), 0);
    EXPECT_EQ(a->state(), 0);
    EXPECT_EQ(dlg.HotControl(), nullptr);
    EXPECT_FALSE(dlg.HasCapture());
}

TEST_F(DlgBaseTest, OfTwoOverlappingControlsTheLaterOneIsHot) {
    Move(&dlg, {50, 20});
    EXPECT_EQ(dlg.HotControl(), b);
    Move(&dlg, {20, 20});
    EXPECT_EQ(dlg.HotControl(), a);
    Move(&dlg, {250, 150});
    EXPECT_EQ(dlg.HotControl(), nullptr);
    EXPECT_EQ(a->state(), 0) << "every eligible control hears the move";

    // A hidden control is never hot, whatever its place in the lists.
    b->SetShown(false);
    Move(&dlg, {50, 20});
    EXPECT_EQ(dlg.HotControl(), a);
}

TEST_F(DlgBaseTest, DisabledControlNeitherChangesNorNotifies) {
    a->SetDisabled(true);
    Click(&dlg, {20, 20});
    EXPECT_EQ(a->state(), 0);
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_FALSE(a->OnLButtonDown(0, 20, 20));
    EXPECT_FALSE(a->OnMouseMove(0, 20, 20));
}

TEST_F(DlgBaseTest, LeavingTheWindowResetsTheHotControl) {
    Move(&dlg, {20, 20});
    ASSERT_EQ(a->state(), 1);
    QCursor::setPos(dlg.mapToGlobal(QPoint(-50, -50)));
    Leave(&dlg);
    EXPECT_EQ(a->state(), 0);
    EXPECT_EQ(dlg.HotControl(), nullptr);
}

TEST_F(DlgBaseTest, GetControlFindsByIdentifierAndAControlListedTwiceIsOwnedOnce) {
    EXPECT_EQ(dlg.GetControl(200), b);
    EXPECT_EQ(dlg.GetControl(999), nullptr);
    EXPECT_EQ(dlg.ControlList(0).size(), 2u);
    EXPECT_EQ(dlg.ControlList(2).size(), 1u);
    // The fixture's destructor deletes b once; ASan builds catch a double delete.
}

TEST_F(DlgBaseTest, DoubleClickGoesToTheHotControlAndRightClickNeedsAControlUnderThePointer) {
    Move(&dlg, {20, 20});
    DoubleClick(&dlg, {20, 20});
    Release(&dlg, {20, 20});
    EXPECT_EQ(dlg.systemMoves, 0);
    Press(&dlg, {250, 150}, Qt::RightButton);
    Release(&dlg, {250, 150}, Qt::RightButton);
    EXPECT_EQ(dlg.systemMoves, 0) << "a right press never moves the window";
}

TEST_F(DlgBaseTest, ClosingAPopupSlotReleasesAPressedControlThatIsNoLongerHot) {
    struct Lost : CImageButton {
        using CImageButton::CImageButton;
        int lost = 0;
        int OnPressLost(int) override { return ++lost; }
    };
    UiState ui2;
    TestDlg d(ui2);
    Lost* btn = nullptr;
    d.create = [&](TestDlg& t) {
        btn = t.AddControl(std::make_unique<Lost>(&t, 5, Rect{10, 10, 50, 50}, ""));
    };
    d.Open();
    Click(&d, {20, 20});
    Move(&d, {200, 150});
    ASSERT_EQ(d.PressedControl(), btn);
    ASSERT_EQ(d.HotControl(), nullptr);
    auto* popup = new CWndPopup(ui2, 2, 1042);
    popup->Create(&d, {0, 0, 20, 20}, 1100, 0);
    d.SetPopup(0, popup);
    d.ClosePopup(0);
    EXPECT_EQ(btn->lost, 1);
    EXPECT_EQ(d.PressedControl(), nullptr);
}

TEST(DlgBase, QueuedCancelAnswerIsGivenAsAClickOnTheCancelButton) {
    UiState ui;
    TestDlg dlg(ui);
    dlg.setObjectName("ConfirmDlg");
    dlg.create = [](TestDlg& d) {
        d.AddControl(
            std::make_unique<CImageButton>(&d, CDlgBase::kConfirmId, Rect{5, 5, 25, 25}, "OK"));
    };
    // A safety net: a fault here ends the run with 99 instead of hanging.
    QTimer::singleShot(5000, &dlg, [&] { dlg.EndDialog(99); });
    ModalAnswers::setNextAnswer("ConfirmDlg", kIdCancel);
    EXPECT_EQ(dlg.DoModal(), kIdCancel);
    EXPECT_EQ(dlg.Count(CDlgBase::kCancelId, ev::kClicked), 1);
}

TEST(DlgBase, CloseAndCancelButtonsReleaseImagesAndEndWithCancel) {
    TempDir dir;
    UiState ui;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(ui.appFolder + "exit_nr.png"));
    for (int id : {CDlgBase::kCloseId, CDlgBase::kCancelId}) {
        TestDlg dlg(ui);
        CImageButton* close = nullptr;
        dlg.create = [&](TestDlg& d) {
            close = d.AddControl(std::make_unique<CImageButton>(&d, id, Rect{5, 5, 25, 25}, ""));
            close->LoadImage(SkinImages::kNormal, "exit_nr.png");
        };
        bool imagesGoneAtEnd = false;
        QTimer::singleShot(0, &dlg, [&] {
            ASSERT_TRUE(close->Images().HasFile(SkinImages::kNormal));
            Click(&dlg, {10, 10});
            imagesGoneAtEnd = !close->Images().HasFile(SkinImages::kNormal);
        });
        EXPECT_EQ(dlg.DoModal(), kIdCancel) << "button " << id;
        EXPECT_TRUE(imagesGoneAtEnd) << "button " << id;
    }
}

TEST(DlgBase, WithoutAFrameBitmapPaintsTheDefaultBackgroundAndTheFrameFile) {
    TempDir dir;
    UiState ui;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    QImage frame(429, 140, QImage::Format_RGB32);
    frame.fill(QColor(10, 20, 30));
    ASSERT_TRUE(QDir().mkpath(ui.appFolder + "skins"));
    ASSERT_TRUE(frame.save(ui.appFolder + "skins/Frame_common.bmp"));
    TestDlg dlg(ui, 500, 200);
    dlg.frameFile = "skins\\Frame_common.bmp";
    dlg.Open();
    const QImage shot = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(shot.pixel(100, 50)), QColor(10, 20, 30));
    EXPECT_EQ(QColor(shot.pixel(480, 180)), QColor(186, 226, 239));
    EXPECT_EQ(dlg.BackgroundColour(), makeColour(186, 226, 239));

    // A frame bitmap replaces the background colour by its average colour.
    QImage bmp(1127, 740, QImage::Format_RGB32);
    bmp.fill(QColor(90, 60, 30));
    dlg.SetFrameBitmap(bmp);
    EXPECT_EQ(dlg.BackgroundColour(), makeColour(90, 60, 30));

    // A missing frame file leaves that step undrawn, nothing else.
    dlg.frameFile = "skins\\Frame_warning.bmp";
    const QImage noFrame = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(noFrame.pixel(480, 180)), QColor(90, 60, 30));
}

// The main window's frame picture (1127 x 740 units) covers the whole window
// at both layout scales, read from NAME.bmp or, at scale 2, NAME@2x.bmp.
TEST(DlgBase, TheMainFrameCoversItsWindowAtBothScales) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string()) + "/";
    ASSERT_TRUE(QDir().mkpath(folder + "frames"));
    auto twoColour = [](int w, int h) {
        QImage frame(w, h, QImage::Format_RGB32);
        frame.fill(QColor(200, 0, 0));
        QPainter(&frame).fillRect(w / 2, 0, w - w / 2, h, QColor(0, 0, 200));
        return frame;
    };
    ASSERT_TRUE(twoColour(1127, 740).save(folder + "frames/plain.bmp"));
    ASSERT_TRUE(twoColour(1127, 740).save(folder + "frames/double.bmp"));
    ASSERT_TRUE(twoColour(2254, 1480).save(folder + "frames/double@2x.bmp"));
    for (const char* name : {"frames\\plain.bmp", "frames\\double.bmp"}) {
        for (int scale = 1; scale <= 2; ++scale) {
            UiState ui;
            ui.scale = scale;
            ui.appFolder = folder;
            TestDlg dlg(ui, 1127 * scale, 740 * scale);
            dlg.Open();
            ASSERT_TRUE(dlg.LoadFrameBitmapFile(QString::fromLatin1(name))) << name;
            EXPECT_EQ(dlg.FrameInset(), 0) << name << " scale " << scale;
            const QImage shot = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(QColor(shot.pixel(4, 4)), QColor(200, 0, 0)) << name << " scale " << scale;
            EXPECT_EQ(QColor(shot.pixel(1127 * scale - 4, 740 * scale - 4)), QColor(0, 0, 200))
                << name << " scale " << scale;
        }
    }
}

// Once shown, a window keeps no copy of a frame whose file gives back its
// rows as drawn (an uncompressed bitmap); any other frame keeps the pieces
// under the live region. Either way each later paint draws the frame's own
// pixels, inside the live region and outside it.
TEST(DlgBase, AShownWindowReadsItsBitmapFrameBackFromTheFileOrKeepsItsLivePieces) {
    struct LiveDlg : TestDlg {
        using CDlgBase::FrameCache;
        using TestDlg::TestDlg;
        QRegion LiveRegion() const override { return QRegion(40, 30, 500, 300); }
    };
    TempDir dir;
    UiState ui;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    ASSERT_TRUE(QDir().mkpath(ui.appFolder + "frames"));
    // The frame's own size, drawn pixel for pixel.
    QImage frame(1127, 740, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgb(x % 256, (y * 7) % 256, (x + y) % 256));
    ASSERT_TRUE(frame.save(ui.appFolder + "frames/f.bmp"));
    ASSERT_TRUE(frame.save(ui.appFolder + "frames/f.png"));
    const std::size_t whole = std::size_t{1127} * 740 * 3;
    const QRect inside(50, 40, 30, 20);
    const QRect outside(900, 600, 60, 40);
    auto painted = [](LiveDlg& dlg, const QRect& r) {
        return dlg.grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const char* name : {"frames\\f.bmp", "frames\\f.png"}) {
        SCOPED_TRACE(name);
        const bool bitmap = QByteArray(name).endsWith("bmp");
        LiveDlg dlg(ui, 1127, 740);
        dlg.Open();
        ASSERT_TRUE(dlg.LoadFrameBitmapFile(QString::fromLatin1(name)));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.FrameCache().isNull(); }, 2000))
            << "the frame is still whole after the first paint";
        if (bitmap)
            EXPECT_EQ(dlg.FrameBytes(), 0u);
        else
            EXPECT_LT(dlg.FrameBytes(), whole / 2);
        EXPECT_EQ(painted(dlg, inside), frame.copy(inside));
        EXPECT_EQ(painted(dlg, outside), frame.copy(outside));
    }

    // The bitmap cut short while the window shows: the paint that finds its
    // rows gone reads the frame whole again, and from then on, the file
    // giving back no rows, the window keeps the pieces.
    LiveDlg dlg(ui, 1127, 740);
    dlg.Open();
    ASSERT_TRUE(dlg.LoadFrameBitmapFile(QStringLiteral("frames\\f.bmp")));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.FrameCache().isNull(); }, 2000));
    ASSERT_EQ(dlg.FrameBytes(), 0u);
    std::filesystem::resize_file(dir.path() / "frames" / "f.bmp", 100);
    painted(dlg, outside);
    EXPECT_FALSE(dlg.FrameCache().isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.FrameCache().isNull(); }, 2000));
    EXPECT_GT(dlg.FrameBytes(), 0u);
    EXPECT_LT(dlg.FrameBytes(), whole / 2);
}

// The main window sits hidden in the notification area most of the day: it
// keeps no decoded frame nor decoded control pictures then, and draws the
// same window once shown again.
TEST(DlgBase, AHiddenWindowLetsGoOfItsFrameAndPaintsItAgainWhenShown) {
    struct FrameDlg : TestDlg {
        using CDlgBase::FrameCache;
        using TestDlg::TestDlg;
    };
    TempDir dir;
    UiState ui;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    ASSERT_TRUE(QDir().mkpath(ui.appFolder + "frames"));
    QImage frame(1127, 740, QImage::Format_RGB32);
    frame.fill(QColor(200, 0, 0));
    QPainter(&frame).fillRect(600, 0, 527, 740, QColor(0, 0, 200));
    ASSERT_TRUE(frame.save(ui.appFolder + "frames/main.bmp"));
    QImage mark(8, 8, QImage::Format_ARGB32);
    mark.fill(qRgba(0, 250, 0, 255));
    ASSERT_TRUE(mark.save(ui.appFolder + "frames/mark.png"));
    FrameDlg dlg(ui, 1127, 740);
    const CStaticImage* picture = nullptr;
    dlg.create = [&](TestDlg& d) {
        auto image = std::make_unique<CStaticImage>(&d, 7001, Rect{20, 20, 28, 28});
        ASSERT_TRUE(image->LoadImageFile(QStringLiteral("frames\\mark.png")));
        picture = d.AddControl(std::move(image));
    };
    dlg.Open();
    ASSERT_TRUE(dlg.LoadFrameBitmapFile(QStringLiteral("frames\\main.bmp")));
    const QImage before = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture->Images().DecodedCount(), 1);

    dlg.hide();
    EXPECT_TRUE(dlg.FrameCache().isNull());
    EXPECT_EQ(picture->Images().DecodedCount(), 0) << "the controls' pictures stay decoded";
    dlg.show();
    const QImage after = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(dlg.FrameCache().isNull());
    EXPECT_EQ(after, before);
    EXPECT_EQ(QColor(after.pixel(1120, 700)), QColor(0, 0, 200));
    EXPECT_EQ(QColor(after.pixel(24, 24)), QColor(0, 250, 0));

    // A bitmap handed over cannot be read again: it stays.
    dlg.SetFrameBitmap(frame);
    dlg.hide();
    EXPECT_FALSE(dlg.FrameCache().isNull());
}

// The main window reads its frame at its first paint, or while the status
// query is out (PrepareToPaint): either way it draws what a frame read at
// once draws.
TEST(DlgBase, AFrameReadAtTheFirstPaintDrawsAsOneReadAtOnce) {
    struct FrameDlg : TestDlg {
        using CDlgBase::FrameCache;
        using CDlgBase::SetWindowSize;
        using TestDlg::TestDlg;
    };
    constexpr int kFrame = 901;
    TempDir dir;
    UiState ui;
    ui.resources.Add(QString::fromStdString(dir.path().string()));
    QImage frame(1127, 740, QImage::Format_RGB32);
    frame.fill(QColor(0, 120, 0));
    QPainter(&frame).fillRect(0, 0, 300, 740, QColor(250, 250, 0));
    ASSERT_TRUE(frame.save(QString::fromStdString((dir.path() / "901.bmp").string())));

    FrameDlg atOnce(ui, 1127, 740);
    ASSERT_TRUE(atOnce.LoadFrameBitmapResource(kFrame));
    atOnce.Open();
    const QImage expected = atOnce.RenderWindow();

    FrameDlg later(ui, 1127, 740);
    later.UseFrameBitmapResource(kFrame);
    later.Open();
    EXPECT_TRUE(later.FrameCache().isNull()) << "read before anything was drawn";
    EXPECT_EQ(later.RenderWindow(), expected);

    FrameDlg prepared(ui, 1127, 740);
    prepared.UseFrameBitmapResource(kFrame);
    prepared.Open();
    prepared.PrepareToPaint();
    EXPECT_FALSE(prepared.FrameCache().isNull());
    EXPECT_EQ(prepared.RenderWindow(), expected);
    EXPECT_EQ(prepared.BackgroundColour(), atOnce.BackgroundColour());

    // Hidden before its first paint, the window lets the decoded frame go
    // and reads it again when it is drawn.
    FrameDlg hidden(ui, 1127, 740);
    hidden.UseFrameBitmapResource(kFrame);
    hidden.Open();
    hidden.hide();
    EXPECT_EQ(hidden.RenderWindow(), expected);

    // The decode thread makes the cache for the scale and the window size it
    // was started with; at scale 2 the frame is stretched there too.
    UiState doubled;
    doubled.scale = 2;
    doubled.resources = ui.resources;
    FrameDlg doubledAtOnce(doubled, 2254, 1480);
    ASSERT_TRUE(doubledAtOnce.LoadFrameBitmapResource(kFrame));
    doubledAtOnce.Open();
    FrameDlg doubledLater(doubled, 2254, 1480);
    doubledLater.UseFrameBitmapResource(kFrame);
    doubledLater.Open();
    EXPECT_EQ(doubledLater.RenderWindow(), doubledAtOnce.RenderWindow());

    // A window resized after the decode began makes its cache again for
    // its new size instead of drawing the one made for the old.
    FrameDlg resized(ui, 1300, 900);
    resized.UseFrameBitmapResource(kFrame);
    resized.SetWindowSize(1127, 740);
    resized.Open();
    EXPECT_EQ(resized.RenderWindow(), expected);

    // A frame resource that is not there leaves the default background.
    FrameDlg missing(ui, 1127, 740);
    missing.UseFrameBitmapResource(kFrame + 1);
    missing.Open();
    EXPECT_TRUE(missing.RenderWindow().convertToFormat(QImage::Format_RGB32).pixel(5, 5) ==
                qRgb(186, 226, 239));
    EXPECT_TRUE(missing.FrameCache().isNull());
}

// The main window starts minimised until the mouse answers, and its paints
// draw nothing meanwhile. Restored, it paints its content at once, also where
// the window system sends no exposure for it (offscreen, X without a window
// manager).
TEST(DlgBase, AWindowRestoredFromMinimisedPaintsItsContent) {
    struct PaintCounter : QObject {
        int drawn = 0;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint && !static_cast<QWidget*>(watched)->isMinimized())
                ++drawn;
            return false;
        }
    };
    UiState ui;
    TestDlg dlg(ui);
    dlg.Open();
    dlg.showMinimized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    PaintCounter counter;
    dlg.installEventFilter(&counter);
    ASSERT_TRUE(dlg.isMinimized());

    dlg.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.drawn > 0; }, 2000))
        << "restored from minimised, the window was never drawn";
    dlg.removeEventFilter(&counter);
}

// The window icon reaches the window system once the first frame is drawn,
// or at once when the window is minimised (it draws no frame then).
TEST(DlgBase, TheWindowIconComesWithTheFirstFrameOrWhenMinimised) {
    TempDir dir;
    UiState ui;
    ui.appFolder = QString::fromStdString(dir.path().string()) + "/";
    ASSERT_TRUE(QDir().mkpath(ui.appFolder + "skins/resources"));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(200, 40, 40));
    ASSERT_TRUE(icon.save(ui.appFolder + "skins/resources/128.png"));
    const auto hasIcon = [](const QWidget& w) {
        return w.windowHandle() != nullptr && !w.windowHandle()->icon().availableSizes().isEmpty();
    };

    TestDlg shown(ui);
    shown.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasIcon(shown); }, 2000))
        << "the shown window never got its icon";
    EXPECT_EQ(shown.windowHandle()->icon().availableSizes(), QList<QSize>{QSize(32, 32)});

    TestDlg minimised(ui);
    minimised.Open();
    minimised.showMinimized();
    EXPECT_TRUE(hasIcon(minimised)) << "a minimised window shows its icon, not a frame";
}

TEST(DlgBase, AuxiliaryDialogsEnterTheOpenWindowListWhileTheyExist) {
    UiState ui;
    OpenWindowList list;
    auto* first = new TestDlg(ui, 100, 100, &list);
    auto* second = new TestDlg(ui, 100, 100, &list);
    first->Open();
    second->Open();
    ASSERT_EQ(list.count(), 2);
    delete first;
    EXPECT_EQ(list.at(0), second) << "the list stays packed";
    EXPECT_EQ(list.at(1), nullptr);
    list.CloseAll();
    EXPECT_FALSE(second->isVisible());
    delete second;
    EXPECT_EQ(list.count(), 0);

    OpenWindowList full;
    std::vector<std::unique_ptr<TestDlg>> many;
    for (int i = 0; i < 11; ++i) {
        many.push_back(std::make_unique<TestDlg>(ui, 50, 50, &full));
        many.back()->Open();
    }
    EXPECT_EQ(full.count(), OpenWindowList::kSize) << "an eleventh dialog is not recorded";
}

}  // namespace
}  // namespace vantor
