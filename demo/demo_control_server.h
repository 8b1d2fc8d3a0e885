// DemoControlServer: the demo's control channel. A local socket at a path the
// caller names (`vantor --demo-control PATH`); each line a client sends is run
// by sim::DemoControl on the virtual mouse and answered with one line. Lines
// are read and run on the thread that owns the server (the user-interface
// thread), so a command and the program's reaction to it never race.
// `vantor-demo PATH COMMAND...` is the client for people and scripts.
#pragma once

#include <QString>
#include <memory>

#include "sim/demo_control.h"

namespace vantor {

class LocalConnection;
class OwnerOnlyServer;

class DemoControlServer {
public:
    explicit DemoControlServer(sim::SimHidBackend& backend);
    ~DemoControlServer();  // stops listening and removes the socket
    DemoControlServer(const DemoControlServer&) = delete;
    DemoControlServer& operator=(const DemoControlServer&) = delete;

    // Listens at `path`. A socket file nobody answers on (left by a crash) is
    // replaced; a live one is not. False with error() set otherwise.
    bool listen(const QString& path);
    const QString& error() const { return error_; }

private:
    // Runs each whole line the client sent and answers it.
    void runLines(LocalConnection& client);

    sim::DemoControl control_;
    std::unique_ptr<OwnerOnlyServer> server_;
    QString error_;
};

}  // namespace vantor
