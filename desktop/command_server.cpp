#include "desktop/command_server.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "app/socket_folder.h"
#include "platform/owner_only_server.h"

namespace vantor {

namespace {

constexpr int kReadyCheckMs = 20;

// Writes the last of an answer and closes once it is out.
void answer(QLocalSocket& client, const std::string& bytes) {
    client.write(bytes.data(), static_cast<qint64>(bytes.size()));
    client.disconnectFromServer();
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
    // vantorctl believes a socket only in a folder nobody else may change.
    const std::string folderError = folderProblem(
        std::filesystem::path(path.toStdString()).parent_path(), static_cast<unsigned>(::getuid()));
    if (!folderError.empty()) {
        error_ = QString::fromStdString(folderError);
        return false;
    }
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    if (!ListenOwnerOnly(*server, path, error_))
        return false;
    server_ = std::move(server);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptConnections(); });
    return true;
}

void CommandServer::acceptConnections() {
    // Only the user who runs the program may change its settings.
    while (QLocalSocket* client = NextConnectionOfThisUser(*server_)) {
        QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto received = std::make_shared<std::string>();
        QObject::connect(client, &QLocalSocket::readyRead, client, [this, client, received] {
            const QByteArray bytes = client->readAll();
            received->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            if (received->size() > ctl::kMaxChannelMessage) {
                QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
                received->clear();
                answer(*client,
                       ctl::encodeReply(ctl::oversizedRequestReply()) + ctl::encodeSaved({}));
                return;
            }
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
            QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
            received->clear();
            answerWhenReady(client, request);
        });
    }
}

void CommandServer::answerWhenReady(QLocalSocket* client, const ctl::HostedRequest& request) {
    if (ready_ && !ready_()) {
        // The client is the timer's context: a client that has gone takes
        // its waiting command with it. A command that waits past its
        // deadline is dropped unapplied by the handler.
        QTimer::singleShot(kReadyCheckMs, client,
                           [this, client, request] { answerWhenReady(client, request); });
        return;
    }
    // The second part of the answer comes from the saver's thread, through
    // the event loop, after the first has been written.
    QPointer<QLocalSocket> alive(client);
    const std::string reply = ctl::encodeReply(handler_(request, [alive](std::string problem) {
        QMetaObject::invokeMethod(
            qApp,
            [alive, problem = std::move(problem)] {
                if (alive)
                    answer(*alive, ctl::encodeSaved(problem));
            },
            Qt::QueuedConnection);
    }));
    client->write(reply.data(), static_cast<qint64>(reply.size()));
    client->flush();
}

}  // namespace vantor
