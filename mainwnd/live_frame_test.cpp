// Once the main window has shown its first frame it keeps no copy of it (its
// file, an uncompressed bitmap, gives back the rows a paint needs), and every
// paint after that looks as one from the whole frame would.
#include <gtest/gtest.h>

#include <QTest>

#include "mainwnd/control_ids.h"
#include "mainwnd/testing/window_harness.h"

namespace vantor {
namespace {

using namespace mainwnd;

QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The window as it paints `area` now, through its own paint handler.
QImage Painted(CVantorDlg& window, const QRect& area) {
    return Pixels(window.grab(area).toImage());
}

// The same area of a paint from the whole frame (RenderWindow reads it).
QImage FromWholeFrame(CVantorDlg& window, const QRect& area) {
    return Pixels(window.RenderWindow()).copy(area);
}

class LiveFrame : public ::testing::TestWithParam<int> {};

TEST_P(LiveFrame, TheShownWindowKeepsNoCopyOfItsFrameAndPaintsTheSame) {
    const int scale = GetParam();
    test::HarnessOptions options;
    options.scale = scale;
    options.liftOffAvailable = true;
    test::WindowHarness h(QStringLiteral(VANTOR_APP_FOLDER "/"), options);
    h.Open();
    CVantorDlg& window = h.window();
    ASSERT_TRUE(h.PumpUntil([&] { return window.Monitor().mouseOnline(); }));
    window.show();
    // Exposed first: an exposure that came after the first paint would
    // repaint the whole window, rightly reading the whole frame again.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::size_t whole = std::size_t{1127} * 740 * 3 * scale * scale;
    ASSERT_TRUE(h.PumpUntil([&] { return window.FrameBytes() < whole; }))
        << "the frame is still whole after the first paint";
    EXPECT_EQ(window.FrameBytes(), 0u) << "the frame's file no longer stands in for it";

    // A panel opened and a setting changed repaint within the live region:
    // drawn from the file's rows, as from the whole frame.
    const std::size_t kept = window.FrameBytes();
    h.Click(id::kHeaderPolling);
    const QRect header = window.GetControl(id::kHeaderPolling)->GetRect().toQRect();
    const QRect column(header.left(), 0, header.width(), window.height());
    const QRect control = window.GetControl(id::kHeaderDpi)->GetRect().toQRect();
    ASSERT_TRUE(window.LiveRegion().contains(control));
    const QImage controlPainted = Painted(window, control);
    const QImage columnPainted = Painted(window, column);
    EXPECT_EQ(window.FrameBytes(), kept) << "a paint read the frame whole again";
    EXPECT_EQ(controlPainted, FromWholeFrame(window, control));
    EXPECT_EQ(columnPainted, FromWholeFrame(window, column));

    // A paint outside it (an exposure the window system could not serve from
    // its copy) draws it right too.
    ASSERT_TRUE(h.PumpUntil([&] { return window.FrameBytes() < whole; }));
    const QRect corner(0, window.height() - 4 * scale, 4 * scale, 4 * scale);
    ASSERT_FALSE(window.LiveRegion().intersects(corner));
    const QImage cornerPainted = Painted(window, corner);
    EXPECT_EQ(cornerPainted, FromWholeFrame(window, corner));

    // Minimised and restored, the window paints itself whole again.
    ASSERT_TRUE(h.PumpUntil([&] { return window.FrameBytes() < whole; }));
    window.showMinimized();
    h.Pump(20);
    window.showNormal();
    const QImage all = Painted(window, window.rect());
    EXPECT_EQ(all, FromWholeFrame(window, window.rect()));
}

INSTANTIATE_TEST_SUITE_P(Scales, LiveFrame, ::testing::Values(1, 2));

}  // namespace
}  // namespace vantor
