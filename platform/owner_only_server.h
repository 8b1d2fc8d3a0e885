// OwnerOnlyServer: the listening side of every local socket of the program
// (the single-copy socket, vantorctl's command socket, the demo's control
// socket). Only the user who runs the program may connect, whatever the
// umask, and a connection from anybody else is closed before a byte of it is
// read. Connections are taken and served on the thread that made the server
// (the user-interface thread), through its event loop, never waiting on a
// client (platform/local_connection.h).
#pragma once

#include <sys/types.h>

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace vantor {

class LocalConnection;

class OwnerOnlyServer {
public:
    // Called for each new connection of this user; the handler sets what
    // the connection does with what it reads.
    using Accepted = std::function<void(LocalConnection&)>;

    explicit OwnerOnlyServer(Accepted accepted);
    ~OwnerOnlyServer();  // close()
    OwnerOnlyServer(const OwnerOnlyServer&) = delete;
    OwnerOnlyServer& operator=(const OwnerOnlyServer&) = delete;

    // Listens at `path` (absolute) through a socket file only this user may
    // open. False with `error` set otherwise; errno is EADDRINUSE when
    // something is already there. Connections are taken from now on when Qt's
    // application object exists; a server that listened before it did holds
    // them (they wait in the socket's backlog) until startAccepting().
    bool listen(const QString& path, QString& error);
    bool isListening() const { return fd_ >= 0; }
    // Takes connections from now on, through the event loop of this thread.
    void startAccepting();

    // Stops listening, removes the socket file unless another has taken its
    // place since, and closes the connections still open.
    void close();

private:
    void acceptPending();

    Accepted accepted_;
    int fd_ = -1;
    QString path_;
    dev_t device_ = 0;  // the socket file this server made
    ino_t inode_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    QObject connections_;  // parent of the open connections
};

}  // namespace vantor
