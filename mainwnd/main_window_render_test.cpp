// Renders the main window with each panel open, at scale 1 and 2, into the
// build folder (mainwnd-render/), so the layout can be looked at without a
// screen; the opening look also becomes build/screenshots/main-window.png.
#include <gtest/gtest.h>

#include <QDir>

#include "edit/lighting_rules.h"
#include "mainwnd/control_ids.h"
#include "mainwnd/testing/window_harness.h"

namespace vantor {
namespace {

using namespace mainwnd;

struct Shot {
    const char* name;
    std::vector<int> headerClicks;  // from the opening state (DPI and lighting open)
    int effect = -1;                // a lighting effect to show instead of the profile's
};

const Shot kShots[] = {
    {"dpi_lighting", {}},
    {"polling", {id::kHeaderPolling}},
    {"pointer", {id::kHeaderPointer}},
    {"liftoff", {id::kHeaderLiftOff}},
    {"lighting_polling", {id::kHeaderDpi, id::kHeaderPolling}},
    {"all_closed", {id::kHeaderDpi, id::kHeaderLighting}},
    {"lighting_colours", {}, 2},
    {"lighting_brightness", {}, 3},
};

TEST(MainWindowRender, EachPanelAtScaleOneAndTwo) {
    const QString folder = QStringLiteral(VANTOR_RENDER_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int scale = 1; scale <= 2; ++scale) {
        for (const Shot& shot : kShots) {
            test::HarnessOptions options;
            options.scale = scale;
            options.liftOffAvailable = true;  // so that its panel can be seen too
            test::WindowHarness h(QStringLiteral(VANTOR_APP_FOLDER "/"), options);
            h.Open();
            ASSERT_TRUE(h.PumpUntil([&] { return h.window().Monitor().mouseOnline(); }));
            // One watchdog tick shows the battery from the status reply.
            h.window().Monitor().onTimer(110);
            if (shot.effect >= 0) {
                ASSERT_TRUE(edit::chooseEffect(h.profile(), shot.effect, h.language()).accepted());
                h.window().Refresh();
            }
            for (int header : shot.headerClicks)
                h.Click(header);
            const QImage image = h.window().RenderWindow();
            EXPECT_EQ(image.width(), 1127 * scale);
            EXPECT_EQ(image.height(), 740 * scale);
            const QString file =
                QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(shot.name).arg(scale));
            EXPECT_TRUE(image.save(file)) << file.toStdString();
            // The opening look is the software centre's screenshot.
            if (scale == 1 && shot.headerClicks.empty()) {
                ASSERT_TRUE(QDir().mkpath(QStringLiteral(VANTOR_SCREENSHOT_DIR)));
                EXPECT_TRUE(image.save(QStringLiteral(VANTOR_SCREENSHOT_DIR "/main-window.png")));
            }
        }
    }
}

}  // namespace
}  // namespace vantor
