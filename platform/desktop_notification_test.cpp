#include "platform/desktop_notification.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>

#include "platform/test_notification_bus.h"

namespace vantor {
namespace {

using test::NotificationServer;
using test::PrivateBus;

// Runs the event loop until `done` holds; false after 5 s. (Qt's QTRY
// macros report to a QTest run, which gtest never hears of.)
template <typename Done>
bool WaitFor(Done done) {
    return QTest::qWaitFor(done, 5000);
}

// A bus of the test's own with two connections on it: the notification
// server's and the program's.
class NotificationBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.Running())
            GTEST_SKIP() << "dbus-daemon is needed (scripts/install-deps.sh installs it)";
        serverSide = bus.Connect(QStringLiteral("notification-server"));
        programSide = bus.Connect(QStringLiteral("program"));
        ASSERT_TRUE(serverSide.isConnected() && programSide.isConnected());
    }

    PrivateBus bus;
    QDBusConnection serverSide{QString()};
    QDBusConnection programSide{QString()};
};

TEST_F(NotificationBus, EachShowReplacesTheLastAndCloseTakesItAway) {
    DesktopNotification before(programSide);
    QTest::qWait(200);
    EXPECT_FALSE(before.ServerAvailable()) << "no server on the bus yet";

    NotificationServer server;
    ASSERT_TRUE(server.Serve(serverSide));
    DesktopNotification notification(programSide);
    ASSERT_TRUE(WaitFor([&] { return notification.ServerAvailable(); }));

    // Three quick changes: the first is shown, the last replaces it, the
    // one between is never sent.
    notification.Show(QStringLiteral("DPI-2"), QStringLiteral("1600 DPI, 500Hz"), 1500);
    notification.Show(QStringLiteral("DPI-3"), QStringLiteral("3200 DPI, 500Hz"), 1500);
    notification.Show(QStringLiteral("DPI-4"), QStringLiteral("6400 DPI, 500Hz"), 1500);
    ASSERT_TRUE(WaitFor([&] { return server.calls.size() == std::size_t{2}; }));
    const QList<QVariant> first = server.calls[0].arguments;
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[1].toUInt(), 0u) << "a new notification";
    EXPECT_EQ(first[3].toString(), QStringLiteral("DPI-2"));
    EXPECT_EQ(first[7].toInt(), 1500);
    const QList<QVariant> last = server.calls[1].arguments;
    EXPECT_EQ(last[1].toUInt(), 41u) << "replaces the first";
    EXPECT_EQ(last[3].toString(), QStringLiteral("DPI-4"));
    EXPECT_EQ(last[4].toString(), QStringLiteral("6400 DPI, 500Hz"));

    notification.Close();
    ASSERT_TRUE(WaitFor([&] { return server.calls.size() == std::size_t{3}; }));
    EXPECT_EQ(server.calls[2].method, QStringLiteral("CloseNotification"));
    EXPECT_EQ(server.calls[2].arguments.value(0).toUInt(), 41u);

    // After the close a new display is a new notification.
    notification.Show(QStringLiteral("DPI-1"), QStringLiteral("800 DPI, 500Hz"), 1500);
    ASSERT_TRUE(WaitFor([&] { return server.calls.size() == std::size_t{4}; }));
    EXPECT_EQ(server.calls[3].arguments.value(1).toUInt(), 0u);
}

TEST_F(NotificationBus, AServerThatRefusesIsToldOnceAndNotAskedAgain) {
    NotificationServer server;
    server.refusal = QStringLiteral("org.example.Notifications.Error.Busy");
    ASSERT_TRUE(server.Serve(serverSide));
    DesktopNotification notification(programSide);
    QStringList refusals;
    notification.SetRefusedHandler([&](const QString& error) { refusals << error; });
    ASSERT_TRUE(WaitFor([&] { return notification.ServerAvailable(); }));

    // The second display waits for the answer to the first, which is an error.
    notification.Show(QStringLiteral("DPI-2"), QStringLiteral("1600 DPI, 500Hz"), 1500);
    notification.Show(QStringLiteral("DPI-3"), QStringLiteral("3200 DPI, 500Hz"), 1500);
    ASSERT_TRUE(WaitFor([&] { return refusals.size() == 1; }));
    EXPECT_TRUE(refusals[0].contains(server.refusal)) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("no notifications now")));
    EXPECT_FALSE(notification.ServerAvailable());

    // Neither the waiting display, nor a later one, nor a close reaches the
    // server: a call sent after them arrives first.
    notification.Show(QStringLiteral("DPI-4"), QStringLiteral("6400 DPI, 500Hz"), 1500);
    notification.Close();
    programSide.asyncCall(QDBusMessage::createMethodCall(
        QLatin1String(NotificationServer::kService), QLatin1String(NotificationServer::kPath),
        QLatin1String(NotificationServer::kService), QStringLiteral("GetServerInformation")));
    ASSERT_TRUE(WaitFor([&] {
        return !server.calls.empty() &&
               server.calls.back().method == QLatin1String("GetServerInformation");
    }));
    ASSERT_EQ(server.calls.size(), std::size_t{2});
    EXPECT_EQ(server.calls[0].method, QStringLiteral("Notify"));
    EXPECT_EQ(refusals.size(), 1);
}

}  // namespace
}  // namespace vantor
