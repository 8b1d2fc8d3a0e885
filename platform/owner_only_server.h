// The listening side of every local socket of the program (the single-copy
// socket, vantorctl's command socket, the demo's control socket): only the
// user who runs the program may connect, whatever the umask, and a
// connection from anybody else is dropped before a byte of it is read.
#pragma once

#include <QString>

class QLocalServer;
class QLocalSocket;

namespace vantor {

// Makes `server` listen at `path` (absolute) through a socket file only this
// user may open. False with `error` set otherwise; errno is EADDRINUSE when
// something is already there.
bool ListenOwnerOnly(QLocalServer& server, const QString& path, QString& error);

// The next pending connection of this user, or null. Connections of other
// users met on the way are closed.
QLocalSocket* NextConnectionOfThisUser(QLocalServer& server);

}  // namespace vantor
