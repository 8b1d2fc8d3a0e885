#include "platform/run_while_shown.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <memory>

namespace vantor {
namespace {

TEST(RunWhileShown, TheTimerRunsOnlyWhileTheWindowIsShown) {
    QWidget window;
    QTimer timer;
    auto whileShown = std::make_unique<RunWhileShown>(&window, &timer, 250);
    EXPECT_FALSE(timer.isActive()) << "a hidden window starts nothing";
    window.show();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 250);
    window.hide();
    EXPECT_FALSE(timer.isActive());
    window.show();
    EXPECT_TRUE(timer.isActive());
    // Once its work is done the caller ends the coupling: later shows leave
    // the stopped timer alone.
    timer.stop();
    whileShown.reset();
    window.hide();
    window.show();
    EXPECT_FALSE(timer.isActive());
}

TEST(RunWhileShown, AWindowAlreadyShownStartsTheTimerAtOnce) {
    QWidget window;
    window.show();
    QTimer timer;
    const RunWhileShown whileShown(&window, &timer, 100);
    EXPECT_TRUE(timer.isActive());
}

}  // namespace
}  // namespace vantor
