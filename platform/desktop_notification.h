// DesktopNotification: one desktop notification (org.freedesktop.Notifications
// on the session bus) that each Show replaces and Close takes away. It stands
// in for the on-screen display where the window system places the program's
// windows itself (Wayland). Every call is asynchronous: the user-interface
// thread never waits for the bus.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vantor {

class DesktopNotification : public QObject {
public:
    // Starts asking the bus whether a notification server runs there or can
    // be started; until it answers, ServerAvailable() is false.
    explicit DesktopNotification(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);

    // False until the bus said a server runs or can be started, and again for
    // good once the server refused a notification.
    bool ServerAvailable() const { return available_ && !refused_; }

    // Called once, the first time the server answers Notify with an error
    // (or with no id), with the error's name and message. The display
    // of that moment was not shown: the caller shows it its own way, and
    // every later one too, as ServerAvailable() is false from then on.
    void SetRefusedHandler(std::function<void(const QString& error)> handler) {
        onRefused_ = std::move(handler);
    }

    // Shows the texts, replacing what this object showed before, for
    // timeoutMs (the server's own time when negative). A Show while the
    // server has not yet answered the previous one is sent once it has.
    void Show(const QString& summary, const QString& body, int timeoutMs);
    // Takes the notification away; nothing when none is shown.
    void Close();

private:
    struct Texts {
        QString summary;
        QString body;
        int timeoutMs = -1;
    };
    void Send(const Texts& texts);
    void OnAnswered(unsigned id);
    void OnRefused(const QString& error);

    QDBusConnection bus_;
    bool available_ = false;
    unsigned id_ = 0;        // the server's id of the shown notification; 0: none
    bool inFlight_ = false;  // a Notify waits for its answer
    std::optional<Texts> queued_;
    bool closeQueued_ = false;
    bool refused_ = false;  // the server answered a Notify with an error
    std::function<void(const QString&)> onRefused_;
};

}  // namespace vantor
