#include "platform/desktop_notification.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <vector>

namespace vantor {
namespace {

// A bus of the test's own: dbus-daemon with the session configuration.
class PrivateBus {
public:
    PrivateBus() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    bool Running() const { return !address_.isEmpty(); }
    QDBusConnection Connect(const QString& name) {
        names_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    std::vector<QString> names_;
};

// The notification server's side of the protocol, as a desktop's server
// answers it: Notify gives the replaced id back, or a new one.
class NotificationServer : public QDBusVirtualObject {
public:
    struct Call {
        QString method;
        QList<QVariant> arguments;
    };
    std::vector<Call> calls;
    unsigned nextId = 41;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back({message.member(), message.arguments()});
        if (message.member() == QLatin1String("Notify")) {
            const unsigned replaces = message.arguments().value(1).toUInt();
            connection.send(message.createReply(QVariant(replaces != 0 ? replaces : nextId++)));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

TEST(DesktopNotification, EachShowReplacesTheLastAndCloseTakesItAway) {
    PrivateBus bus;
    if (!bus.Running())
        GTEST_SKIP() << "dbus-daemon is needed (scripts/install-deps.sh installs it)";
    QDBusConnection serverSide = bus.Connect(QStringLiteral("notification-server"));
    QDBusConnection programSide = bus.Connect(QStringLiteral("program"));
    ASSERT_TRUE(serverSide.isConnected() && programSide.isConnected());

    DesktopNotification before(programSide);
    QTest::qWait(200);
    EXPECT_FALSE(before.ServerAvailable()) << "no server on the bus yet";

    NotificationServer server;
    ASSERT_TRUE(serverSide.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                                                 &server));
    ASSERT_TRUE(serverSide.registerService(QStringLiteral("org.freedesktop.Notifications")));
    DesktopNotification notification(programSide);
    QTRY_VERIFY_WITH_TIMEOUT(notification.ServerAvailable(), 5000);

    // Three quick changes: the first is shown, the last replaces it, the
    // one between is never sent.
    notification.Show(QStringLiteral("DPI-2"), QStringLiteral("1600 DPI, 500Hz"), 1500);
    notification.Show(QStringLiteral("DPI-3"), QStringLiteral("3200 DPI, 500Hz"), 1500);
    notification.Show(QStringLiteral("DPI-4"), QStringLiteral("6400 DPI, 500Hz"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), std::size_t{2}, 5000);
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
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), std::size_t{3}, 5000);
    EXPECT_EQ(server.calls[2].method, QStringLiteral("CloseNotification"));
    EXPECT_EQ(server.calls[2].arguments.value(0).toUInt(), 41u);

    // After the close a new display is a new notification.
    notification.Show(QStringLiteral("DPI-1"), QStringLiteral("800 DPI, 500Hz"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(server.calls.size(), std::size_t{4}, 5000);
    EXPECT_EQ(server.calls[3].arguments.value(1).toUInt(), 0u);
}

}  // namespace
}  // namespace vantor
