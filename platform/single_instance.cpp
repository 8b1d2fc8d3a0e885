#include "platform/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace vantor {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kAcknowledged[] = "ok\n";
constexpr int kWaitMs = 1000;
constexpr int kLockWaitMs = 5000;
// A request is one short line; anything longer is not from this program.
constexpr qint64 kMaxRequest = 64;
// Socket paths are limited to 107 bytes; the display part stays short.
constexpr qsizetype kMaxDisplayTag = 40;

QString sanitised(const QString& text) {
    QString out;
    for (QChar c : text.left(kMaxDisplayTag))
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' ? c : u'_';
    return out;
}

QString lockFileFor(const QString& serverName) {
    const QString path =
        QDir::isAbsolutePath(serverName) ? serverName : QDir::temp().filePath(serverName);
    return path + QStringLiteral(".lock");
}

}  // namespace

SingleInstance::SingleInstance(QString serverName) : name_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();  // removes the socket: the next start listens at once
}

QString SingleInstance::serverNameFor(unsigned userId, const QString& runtimeDir,
                                      const QString& waylandDisplay, const QString& x11Display) {
    QString display = QStringLiteral("nodisplay");
    if (!waylandDisplay.isEmpty())
        display = sanitised(waylandDisplay);
    else if (!x11Display.isEmpty())
        display = QStringLiteral("x") + sanitised(x11Display);
    // $XDG_RUNTIME_DIR belongs to the user alone; the shared temporary
    // folder needs the user id in the name.
    if (!runtimeDir.isEmpty() && QDir::isAbsolutePath(runtimeDir) && QDir(runtimeDir).exists())
        return QDir(runtimeDir).filePath(QStringLiteral("vantor-") + display);
    return QStringLiteral("vantor-%1-%2").arg(userId).arg(display);
}

QString SingleInstance::defaultServerName() {
    return serverNameFor(static_cast<unsigned>(::getuid()), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                         qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"));
}

SingleInstance::Role SingleInstance::tryBecomePrimary() {
    // Held only for the decision. Without a lock file (an unwritable folder)
    // the decision is still made, just not shielded from a simultaneous start.
    QLockFile lock(lockFileFor(name_));
    lock.tryLock(kLockWaitMs);

    if (listen())
        return Role::Primary;
    if (sendShowRequest())
        return Role::Secondary;
    // The socket is there but nothing accepts: left by a copy that crashed.
    QLocalServer::removeServer(name_);
    if (listen())
        return Role::Primary;
    return Role::Failed;
}

bool SingleInstance::listen() {
    // No access option: with one, Qt binds elsewhere and renames the socket
    // into place, replacing a live primary's socket instead of failing. The
    // socket is private through $XDG_RUNTIME_DIR, or through the umask.
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(name_)) {
        error_ = QStringLiteral("cannot listen on %1: %2").arg(name_, server->errorString());
        return false;
    }
    error_.clear();
    server_ = std::move(server);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
    return true;
}

bool SingleInstance::sendShowRequest() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    // The answer says the request was taken; a busy primary that does not
    // answer in time still exists, so this copy exits all the same.
    socket.waitForReadyRead(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
            if (!client->canReadLine()) {
                if (client->bytesAvailable() > kMaxRequest)
                    client->abort();
                return;
            }
            const QByteArray line = client->readLine(kMaxRequest);
            if (line == kShowRequest) {
                if (onShow_)
                    onShow_();
                client->write(kAcknowledged);
                client->flush();
            }
            client->disconnectFromServer();
        });
    }
}

}  // namespace vantor
