#include "demo/demo_control_server.h"

#include <unistd.h>

#include <chrono>

#include "app/local_socket.h"
#include "platform/local_connection.h"
#include "platform/owner_only_server.h"

namespace vantor {

namespace {

// Longer than any command; a client that sends more is not talking to us.
constexpr std::size_t kMaxLine = 256;
constexpr std::chrono::milliseconds kProbe{500};
constexpr std::string_view kTooLong = "error: line too long\n";

bool someoneListens(const QString& path) {
    int fd = -1;
    std::string error;
    const Connected connected = connectLocalSocket(
        path.toStdString(), std::chrono::steady_clock::now() + kProbe, fd, error);
    if (fd >= 0)
        ::close(fd);
    return connected != Connected::NoListener;
}

}  // namespace

DemoControlServer::DemoControlServer(sim::SimHidBackend& backend) : control_(backend) {}

DemoControlServer::~DemoControlServer() = default;  // the server removes the socket

bool DemoControlServer::listen(const QString& path) {
    auto server = std::make_unique<OwnerOnlyServer>([this](LocalConnection& client) {
        client.setReadHandler([this](LocalConnection& c) { runLines(c); });
    });
    if (!server->listen(path, error_)) {
        if (someoneListens(path)) {
            error_ = QStringLiteral("%1 is in use by another program").arg(path);
            return false;
        }
        ::unlink(path.toLocal8Bit().constData());
        if (!server->listen(path, error_))
            return false;
    }
    error_.clear();
    server_ = std::move(server);
    return true;
}

void DemoControlServer::runLines(LocalConnection& client) {
    std::string& received = client.received();
    std::size_t end = 0;
    // A command may end the demo and this server with it: nothing more is
    // run once the connection is closed.
    while (client.isOpen() && (end = received.find('\n')) != std::string::npos) {
        if (end + 1 > kMaxLine)
            break;
        const std::string line = received.substr(0, end);
        received.erase(0, end + 1);
        client.write(control_.run(line) + "\n");
    }
    if (client.isOpen() && (end != std::string::npos || received.size() > kMaxLine)) {
        received.clear();
        client.write(kTooLong);
        client.closeWhenWritten();
    }
}

}  // namespace vantor
