/*
 * Serves vantorctl commands over a local socket inside the desktop program. listen replaces any
 * stale socket at the path and routes new connections to acceptConnections. That method drops
 * clients run by another user and buffers each client's bytes until decodeRequest reports a
 * complete request. answerWhenReady then re-checks the ready callback every 20 ms until it allows,
 * calls the handler once, writes the encoded reply and disconnects.
 */
#include "app/desktop/command_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace vantor {

namespace {

constexpr int kReadyCheckMs = 20;

// Only the user who runs the program may change its settings.
bool SameUser(QLocalSocket& client) {
    // SO_PEERCRED gives the credentials of the process at the other end; a failed call counts as
    // another user.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(client.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                        &size) == 0 &&
           peer.uid == ::getuid();
}

}  // namespace

CommandServer::CommandServer(Handler handler, std::function<bool()> ready)
    : handler_(std::move(handler)), ready_(std::move(ready)) {}

CommandServer::~CommandServer() {
    Close();
}

void CommandServer::Close() {
    if (server_)
        server_->close();
    server_.reset();
}

bool CommandServer::listen(const QString& path) {
    // Clears a socket file left at the path so that listen does not fail on it.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(path)) {
        error_ = QStringLiteral("cannot listen for vantorctl on %1: %2")
                     .arg(path, server->errorString());
        return false;
    }
    server_ = std::move(server);
    // The lambda captures this; the connection ends when server_ is destroyed by Close.
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
    return true;
}

void CommandServer::acceptConnections() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!SameUser(*client)) {
            client->abort();
            continue;
        }
        // Shared between this client's readyRead calls so partial reads accumulate in one buffer.
        auto received = std::make_shared<std::string>();
        QObject::connect(client, &QLocalSocket::readyRead, client, [this, client, received] {
            const QByteArray bytes = client->readAll();
            received->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            ctl::HostedRequest request;
            switch (ctl::decodeRequest(*received, request)) {
                case ctl::Decoded::Incomplete:
                    return;
                case ctl::Decoded::Malformed:
                    client->abort();
                    return;
                case ctl::Decoded::Complete:
                    break;
            }
            // Cleared before answering so any later bytes begin a fresh request.
            received->clear();
            answerWhenReady(client, request);
        });
    }
}

void CommandServer::answerWhenReady(QLocalSocket* client, const ctl::HostedRequest& request) {
    if (ready_ && !ready_()) {
        // The client is the timer's context: a client that has gone takes
        // its waiting command with it.
        QTimer::singleShot(kReadyCheckMs, client,
                           [this, client, request] { answerWhenReady(client, request); });
        return;
    }
    const std::string reply = ctl::encodeReply(handler_(request));
    client->write(reply.data(), static_cast<qint64>(reply.size()));
    client->disconnectFromServer();  // after the reply is written
}

}  // namespace vantor
