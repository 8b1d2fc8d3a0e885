/*
 * Exercises TrayIcon through its public hooks. The fixture builds an icon with an empty picture
 * and a small language table, and wires counters into the show and exit handlers. The tests then
 * trigger menu actions and emit activated directly, as a desktop would. The battery test walks a
 * series of reports and reads notices from shownNotices rather than from the desktop. One test
 * compares the application icon's pixmaps with the PNG pictures it is built from. The last starts
 * a real notification-area program under X to see available() follow it.
 */
#include "platform/tray_icon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace vantor {
namespace {

// Holds only the entries TrayIcon reads: 1 and 2 for the menu, 480 to 484 for the tooltip and the
// notice.
LanguageTable trayLanguage() {
    LanguageTable t;
    t.set(1, u"Open Vantor");
    t.set(2, u"Exit");
    t.set(480, u"Battery");
    t.set(481, u"charging");
    t.set(482, u"charged");
    t.set(483, u"Mouse battery low");
    t.set(484, u"Charge it: ");
    return t;
}

// Flattens the top-level menu to captions, with "-" for each separator, so a whole menu compares
// as one list.
QStringList entries(const QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class Tray : public ::testing::Test {
protected:
    LanguageTable language = trayLanguage();
    // Declared after language, so the table the icon keeps a reference to is built first and lives
    // as long as the fixture.
    TrayIcon tray{QIcon(), language};
    int shown = 0;
    int exited = 0;
    // The handlers are set after the icon is built, which works because the actions and clicks
    // read them only when they fire.
    void SetUp() override {
        tray.setShowHandler([this] { ++shown; });
        tray.setExitHandler([this] { ++exited; });
    }
};

TEST_F(Tray, MenuCommandsAndClicks) {
    EXPECT_EQ(entries(*tray.menu()), (QStringList{"Open Vantor", "-", "Exit"}));
    EXPECT_EQ(tray.toolTip(), "Gaming Mouse");
    ASSERT_NE(tray.command(kTrayCommandShow), nullptr);
    ASSERT_NE(tray.command(kTrayCommandExit), nullptr);
    // 2077 is no command's id, so the lookup gives null.
    EXPECT_EQ(tray.command(2077), nullptr);

    tray.command(kTrayCommandShow)->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(exited, 0);
    tray.command(kTrayCommandExit)->trigger();
    EXPECT_EQ(exited, 1);

    // What the desktop reports for clicks on the icon. A StatusNotifierItem
    // host reports every click as Trigger, never as a double click.
    emit tray.systemIcon()->activated(QSystemTrayIcon::DoubleClick);
    // The emitted DoubleClick counts as a click and raises the show count from 1 to 2.
    EXPECT_EQ(shown, 2);
    emit tray.systemIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(shown, 3) << "a single click shows the window";
    emit tray.systemIcon()->activated(QSystemTrayIcon::Context);
    emit tray.systemIcon()->activated(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ(shown, 3) << "the menu button and the middle button show nothing";
}

TEST_F(Tray, BatteryLineAndOneLowNoticePerFall) {
    tray.setBattery(true, 50, 0);
    EXPECT_EQ(tray.toolTip(), "Gaming Mouse\nBattery 50%");
    // 20 equals kLowBatteryPercent, and only a level below it warns.
    tray.setBattery(true, 20, 0);
    EXPECT_TRUE(tray.shownNotices().isEmpty()) << "20 % is not below the mark";

    tray.setBattery(true, 19, 0);
    ASSERT_EQ(tray.shownNotices().size(), 1);
    EXPECT_EQ(tray.shownNotices()[0], "Mouse battery low\nCharge it: 19%");
    // 15 is still below the mark, but the flag was spent at 19. The offline report that follows
    // neither re-arms the flag nor warns.
    tray.setBattery(true, 15, 0);
    tray.setBattery(false, 0, 0);
    EXPECT_EQ(tray.toolTip(), "Gaming Mouse") << "no battery line while the mouse is away";
    tray.setBattery(true, 12, 0);
    EXPECT_EQ(tray.shownNotices().size(), 1) << "still the same fall";

    // Charging at 10 does not warn. The report of 100 then re-arms the flag, so 18 on battery
    // power starts a new fall.
    tray.setBattery(true, 10, 1);
    EXPECT_EQ(tray.toolTip(), "Gaming Mouse\nBattery 10%, charging");
    tray.setBattery(true, 100, 2);
    EXPECT_EQ(tray.toolTip(), "Gaming Mouse\nBattery 100%, charged");
    tray.setBattery(true, 18, 0);
    EXPECT_EQ(tray.shownNotices().size(), 2) << "a new fall after being charged";

    // Charging below the mark warns of nothing; the mark is not re-armed.
    tray.setBattery(true, 5, 1);
    // 5 while charging adds no notice, and the flag stays spent after the notice at 18.
    EXPECT_EQ(tray.shownNotices().size(), 2);
}

TEST_F(Tray, ExtraEntriesFollowTheStandardOnesAfterOneSeparator) {
    int pressed = 0;
    // The extra items must follow one added separator. The last entry gets a null handler, which
    // must be accepted.
    tray.addExtraEntry("Press DPI button", [&] { ++pressed; });
    QMenu* links = tray.addExtraMenu("Links");
    links->addAction("Unplug cable");
    tray.addExtraEntry("Battery 15%", nullptr);
    EXPECT_EQ(entries(*tray.menu()), (QStringList{"Open Vantor", "-", "Exit", "-",
                                                  "Press DPI button", "Links", "Battery 15%"}));
    // Index 4 is the DPI entry and index 6 is the null-handler entry, whose trigger must do
    // nothing.
    tray.menu()->actions()[4]->trigger();
    tray.menu()->actions()[6]->trigger();
    EXPECT_EQ(pressed, 1);
    // Extra entries reach neither the show handler nor the exit handler.
    EXPECT_EQ(shown + exited, 0);
}

TEST(TrayIconPicture, TheApplicationIconAtBothScales) {
    ResourceFolders resources;
    // The pictures are read from the application folder that the build passes in as
    // VANTOR_APP_FOLDER.
    resources.Add(QStringLiteral(VANTOR_APP_FOLDER "/skins/resources"));
    const QIcon icon = applicationIcon(resources);
    ASSERT_FALSE(icon.isNull());
    // The 1x and 2x pictures appear as two separate sizes of the icon.
    EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    // Each size from the picture that serves it best: the tray's from the 1x
    // picture scaled down, the largest from the 2x picture as it is.
    QImage one;
    QImage two;
    ASSERT_TRUE(LoadPngResource(resources, 128, one, 1));
    ASSERT_TRUE(LoadPngResource(resources, 128, two, 2));
    // Both sides are converted to one pixel format, so the comparisons test pixels and not how the
    // images are stored.
    const auto pixels = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(pixels(icon.pixmap(QSize(22, 22)).toImage()),
              pixels(one.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    EXPECT_EQ(pixels(icon.pixmap(QSize(22, 22)).toImage()).size(), QSize(22, 22)) << "kept";
    // Whatever ratio loading gave the 2x image is reset to 1 before it is compared with the plain
    // 256-pixel pixmap.
    two.setDevicePixelRatio(1);
    EXPECT_EQ(pixels(icon.pixmap(QSize(256, 256)).toImage()), pixels(two));
    // Asking for 512 pixels gives the largest picture, 256, unchanged.
    EXPECT_EQ(icon.pixmap(QSize(512, 512)).size(), QSize(256, 256)) << "never scaled up";
}

// Polls until `wanted` or five seconds have passed.
bool waitFor(const std::function<bool()>& wanted) {
    // Events are processed between checks so that X events can change the answer. The final check
    // is returned, so a condition met at the deadline still counts.
    QElapsedTimer t;
    t.start();
    while (!wanted() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return wanted();
}

TEST(TrayIconDesktop, AvailableOnlyWhileANotificationAreaRuns) {
    // Only the xcb platform can see an X notification area; the offscreen run skips this test.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (the Xvfb run)";
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (trayer.isEmpty())
        GTEST_SKIP() << "trayer is not installed (scripts/install-deps.sh installs it)";
    // This is checked before trayer starts: with no area running, available() must say false.
    EXPECT_FALSE(TrayIcon::available()) << "no notification area on a bare X server";

    QProcess area;
    area.start(trayer, {});
    ASSERT_TRUE(area.waitForStarted(5000));
    EXPECT_TRUE(waitFor([] { return TrayIcon::available(); }));
    {
        // The inner scope destroys the TrayIcon, which hides it, before the area is stopped.
        LanguageTable language = trayLanguage();
        QPixmap picture(16, 16);
        picture.fill(Qt::magenta);
        TrayIcon tray(QIcon(picture), language);
        tray.show();
        EXPECT_TRUE(tray.systemIcon()->isVisible());
    }
    // After the area ends, available() must turn false within the five-second wait.
    area.terminate();
    area.waitForFinished(5000);
    EXPECT_TRUE(waitFor([] { return !TrayIcon::available(); }));
}

}  // namespace
}  // namespace vantor
