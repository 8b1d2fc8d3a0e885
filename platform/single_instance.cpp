#include "platform/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <filesystem>

#include "app/local_socket.h"
#include "app/socket_folder.h"
#include "platform/owner_only_server.h"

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

std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

}  // namespace

SingleInstance::SingleInstance(QString serverName) : name_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();  // removes the socket: the next start listens at once
}

QString SingleInstance::serverNameFor(const QString& folder, const QString& waylandDisplay,
                                      const QString& x11Display) {
    QString display = QStringLiteral("nodisplay");
    if (!waylandDisplay.isEmpty())
        display = sanitised(waylandDisplay);
    else if (!x11Display.isEmpty())
        display = QStringLiteral("x") + sanitised(x11Display);
    return QDir(folder).filePath(QStringLiteral("vantor-") + display);
}

QString SingleInstance::defaultServerName() {
    return serverNameFor(QString::fromStdString(socketFolder().path.string()),
                         qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"));
}

SingleInstance::Role SingleInstance::tryBecomePrimary() {
    // A folder another user may change could hold anybody's socket: neither
    // listen there nor believe what answers there.
    const std::string folderError =
        QDir::isAbsolutePath(name_)
            ? folderProblem(pathOf(name_).parent_path(), static_cast<unsigned>(::getuid()))
            : "the socket path is not absolute";
    if (!folderError.empty()) {
        error_ =
            QStringLiteral("cannot use %1: %2").arg(name_, QString::fromStdString(folderError));
        return Role::Failed;
    }
    // Held only for the decision. Without a lock file (an unwritable folder)
    // the decision is still made, just not shielded from a simultaneous start.
    QLockFile lock(name_ + QStringLiteral(".lock"));
    lock.tryLock(kLockWaitMs);

    if (listen())
        return Role::Primary;
    if (sendShowRequest())
        return Role::Secondary;
    // The socket is there but nothing of ours accepts: left by a copy that
    // crashed, or not ours at all.
    QLocalServer::removeServer(name_);
    if (listen())
        return Role::Primary;
    return Role::Failed;
}

bool SingleInstance::listen() {
    // Binding in place fails while a primary's socket is there, where Qt's
    // access options would bind elsewhere and rename over it.
    auto server = std::make_unique<QLocalServer>();
    if (!ListenOwnerOnly(*server, name_, error_))
        return false;
    error_.clear();
    server_ = std::move(server);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
    return true;
}

bool SingleInstance::sendShowRequest() {
    // Only a copy of this user's is told to show itself, and only its
    // answer makes this copy exit.
    if (!socketProblem(pathOf(name_)).empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kWaitMs) ||
        !peerIsThisUser(static_cast<int>(socket.socketDescriptor())))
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
    while (QLocalSocket* client = NextConnectionOfThisUser(*server_)) {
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
