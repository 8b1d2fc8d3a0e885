#include "demo/demo_control_server.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "platform/owner_only_server.h"

namespace vantor {

namespace {

// Longer than any command; a client that sends more is not talking to us.
constexpr qint64 kMaxLine = 256;
constexpr int kProbeMs = 500;

bool someoneListens(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(kProbeMs);
}

}  // namespace

DemoControlServer::DemoControlServer(sim::SimHidBackend& backend) : control_(backend) {}

DemoControlServer::~DemoControlServer() {
    if (server_)
        server_->close();
}

bool DemoControlServer::listen(const QString& path) {
    auto server = std::make_unique<QLocalServer>();
    if (!ListenOwnerOnly(*server, path, error_)) {
        if (someoneListens(path)) {
            error_ = QStringLiteral("%1 is in use by another program").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
        if (!ListenOwnerOnly(*server, path, error_))
            return false;
    }
    error_.clear();
    server_ = std::move(server);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
    return true;
}

void DemoControlServer::acceptConnections() {
    // The virtual mouse is this user's: nobody else plugs or presses it.
    while (QLocalSocket* client = NextConnectionOfThisUser(*server_)) {
        QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
            while (client->canReadLine()) {
                QByteArray line = client->readLine(kMaxLine + 1);
                if (!line.endsWith('\n')) {
                    client->write("error: line too long\n");
                    client->disconnectFromServer();
                    return;
                }
                line.chop(1);
                const std::string reply = control_.run(line.toStdString()) + "\n";
                client->write(reply.data(), static_cast<qint64>(reply.size()));
            }
            if (client->bytesAvailable() > kMaxLine) {
                client->write("error: line too long\n");
                client->disconnectFromServer();
            }
        });
    }
}

}  // namespace vantor
