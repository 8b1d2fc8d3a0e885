#include "platform/owner_only_server.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>

#include "app/local_socket.h"

namespace vantor {

bool ListenOwnerOnly(QLocalServer& server, const QString& path, QString& error) {
    std::string why;
    const int fd = listenLocalSocket(path.toStdString(), why);
    if (fd < 0) {
        const int saved = errno;
        error = QStringLiteral("cannot listen on %1: %2").arg(path, QString::fromStdString(why));
        errno = saved;
        return false;
    }
    if (!server.listen(fd)) {
        error = QStringLiteral("cannot listen on %1: %2").arg(path, server.errorString());
        ::close(fd);
        ::unlink(path.toLocal8Bit().constData());
        errno = 0;
        return false;
    }
    return true;
}

QLocalSocket* NextConnectionOfThisUser(QLocalServer& server) {
    while (QLocalSocket* client = server.nextPendingConnection()) {
        if (peerIsThisUser(static_cast<int>(client->socketDescriptor())))
            return client;
        client->abort();
        client->deleteLater();
    }
    return nullptr;
}

}  // namespace vantor
