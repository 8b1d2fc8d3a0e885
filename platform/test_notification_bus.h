// Helpers for the tests of the desktop notification: a session bus of the
// test's own (a real dbus-daemon) and a notification server on it that
// answers as a desktop's server does, or refuses.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <vector>

namespace vantor::test {

// dbus-daemon with the session configuration, ended with the object.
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
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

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

// The server's side of org.freedesktop.Notifications: Notify gives the
// replaced id back, or a new one; with `refusal` set it answers Notify with
// that error instead. Every call is recorded.
class NotificationServer : public QDBusVirtualObject {
public:
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kService = "org.freedesktop.Notifications";

    struct Call {
        QString method;
        QList<QVariant> arguments;
    };
    std::vector<Call> calls;
    unsigned nextId = 41;
    QString refusal;  // an error name; empty: Notify is answered

    // Registers the server on `connection` under its well-known name.
    bool Serve(QDBusConnection& connection) {
        return connection.registerVirtualObject(QLatin1String(kPath), this) &&
               connection.registerService(QLatin1String(kService));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back({message.member(), message.arguments()});
        if (message.member() == QLatin1String("Notify") && !refusal.isEmpty()) {
            connection.send(
                message.createErrorReply(refusal, QStringLiteral("no notifications now")));
        } else if (message.member() == QLatin1String("Notify")) {
            const unsigned replaces = message.arguments().value(1).toUInt();
            connection.send(message.createReply(QVariant(replaces != 0 ? replaces : nextId++)));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

}  // namespace vantor::test
