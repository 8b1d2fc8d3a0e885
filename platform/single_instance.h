// SingleInstance: one copy of the program per user and display.
//
// The first copy listens on a local socket named after the display, in this
// user's socket folder (app/socket_folder.h); a later copy connects, sends
// the show request and is told to exit without a window of its own. Only a
// socket of this user, in a folder nobody else may change, with a copy of
// this user listening, is believed: anything else cannot make this copy exit.
// A socket left behind by a copy that crashed (nothing accepts on it) is
// removed and taken over. Start-ups are serialised with a lock file beside
// the socket, so two copies started at the same moment cannot both become
// the first.
//
// The show request reaches the first copy's callback on the thread that
// created the object (the user-interface thread), through its event loop.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vantor {

class LocalConnection;
class OwnerOnlyServer;

class SingleInstance {
public:
    enum class Role {
        Primary,    // this copy listens: go on starting
        Secondary,  // another copy was asked to show itself: exit 0
        Failed,     // neither listening nor reaching another copy (error() says
                    // why: the folder is not this user's alone, ...); the
                    // caller may still run, unguarded
    };

    // `serverName`: an absolute socket path.
    explicit SingleInstance(QString serverName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Called on each show request while this copy is the primary.
    void setShowRequestHandler(std::function<void()> handler) { onShow_ = std::move(handler); }

    // Decides this copy's role; call once, before any window exists. A
    // secondary waits at most about a second for the primary to take the
    // request.
    Role tryBecomePrimary();
    // A primary decided before Qt's application object existed takes show
    // requests from the moment this is called (once it exists); until then
    // a second copy's request waits.
    void serve();

    const QString& serverName() const { return name_; }
    const QString& error() const { return error_; }

    // The socket for this display in `folder`. The display is
    // $WAYLAND_DISPLAY, else $DISPLAY, else none.
    static QString serverNameFor(const QString& folder, const QString& waylandDisplay,
                                 const QString& x11Display);
    // The same in this user's socket folder, from the environment.
    static QString defaultServerName();

private:
    bool listen();
    bool sendShowRequest();
    // Serves one connection: a show request is taken and answered.
    void answer(LocalConnection& client);

    QString name_;
    QString error_;
    std::unique_ptr<OwnerOnlyServer> server_;
    std::function<void()> onShow_;
};

}  // namespace vantor
