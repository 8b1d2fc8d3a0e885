#include "desktop/command_server.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "app/socket_folder.h"
#include "platform/local_connection.h"
#include "platform/owner_only_server.h"

namespace vantor {

namespace {

constexpr int kReadyCheckMs = 20;

// Writes the last of an answer and closes once it is out.
void answer(LocalConnection& client, const std::string& bytes) {
    client.write(bytes);
    client.closeWhenWritten();
}

}  // namespace

CommandServer::CommandServer(Handler handler, std::function<bool()> ready)
    : handler_(std::move(handler)), ready_(std::move(ready)) {}

CommandServer::~CommandServer() {
    Close();
}

void CommandServer::Close() {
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
    ::unlink(path.toLocal8Bit().constData());
    // Only the user who runs the program may change its settings.
    auto server = std::make_unique<OwnerOnlyServer>([this](LocalConnection& client) {
        client.setReadHandler([this](LocalConnection& c) { readRequest(c); });
    });
    if (!server->listen(path, error_))
        return false;
    server_ = std::move(server);
    return true;
}

void CommandServer::readRequest(LocalConnection& client) {
    std::string& received = client.received();
    if (received.size() > ctl::kMaxChannelMessage) {
        client.ignoreInput();
        received.clear();
        answer(client, ctl::encodeReply(ctl::oversizedRequestReply()) + ctl::encodeSaved({}));
        return;
    }
    ctl::HostedRequest request;
    switch (ctl::decodeRequest(received, request)) {
        case ctl::Decoded::Incomplete:
            return;
        case ctl::Decoded::Malformed:
            client.close();
            return;
        case ctl::Decoded::Complete:
            break;
    }
    // One command per connection; the client's end is still noticed.
    client.ignoreInput();
    received.clear();
    answerWhenReady(&client, request);
}

void CommandServer::answerWhenReady(LocalConnection* client, const ctl::HostedRequest& request) {
    if (!client->isOpen())
        return;  // nobody waits for the answer: the command is not run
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
    QPointer<LocalConnection> alive(client);
    const std::string reply = ctl::encodeReply(handler_(request, [alive](std::string problem) {
        QMetaObject::invokeMethod(
            qApp,
            [alive, problem = std::move(problem)] {
                if (alive)
                    answer(*alive, ctl::encodeSaved(problem));
            },
            Qt::QueuedConnection);
    }));
    client->write(reply);
}

}  // namespace vantor
