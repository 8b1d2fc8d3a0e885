// CommandServer: the desktop program's end of vantorctl's command channel
// (cli/command_channel.h). It listens on the settings folder's
// command socket while the program holds the folder, takes one command line
// per connection from a client of the same user, runs it through the handler
// on the user-interface thread and answers with its output and exit code,
// then, once the handler says so, that what it changed is saved. A request
// larger than any vantorctl sends is answered with a refusal unread.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_channel.h"

namespace vantor {

class LocalConnection;
class OwnerOnlyServer;

class CommandServer {
public:
    // Runs a command line; `saved` is called once (on any thread) when what
    // it changed is on disk, with what could not be saved, if anything.
    using Saved = std::function<void(std::string problem)>;
    using Handler = std::function<ctl::HostedReply(const ctl::HostedRequest& request, Saved saved)>;

    // ready: whether a command may run now; while it says no, a received
    // command waits (checked again every 20 ms) instead of running.
    explicit CommandServer(Handler handler, std::function<bool()> ready = {});
    ~CommandServer();  // closes and removes the socket
    CommandServer(const CommandServer&) = delete;
    CommandServer& operator=(const CommandServer&) = delete;

    // Listens at `path`. The caller holds the settings folder's lock, so a
    // socket already there was left by a program that ended: it is replaced.
    bool listen(const QString& path);
    const QString& error() const { return error_; }
    // Stops listening and removes the socket (also the destructor): a
    // vantorctl started from now on waits for the folder instead.
    void Close();

private:
    // Takes what the client sent so far; a whole request is run.
    void readRequest(LocalConnection& client);
    // Runs the request once `ready_` allows and answers the client.
    void answerWhenReady(LocalConnection* client, const ctl::HostedRequest& request);

    Handler handler_;
    std::function<bool()> ready_;
    QString error_;
    std::unique_ptr<OwnerOnlyServer> server_;
};

}  // namespace vantor
