/*
 * Keeps at most one desktop notification, using D-Bus calls that never block. The constructor
 * sends NameHasOwner and ListActivatableNames, and a positive answer to either sets available_.
 * Show sends Notify with the last id the server gave. While a Notify waits for its answer, only
 * the newest Show or Close is kept. OnAnswered stores the new id and then sends whichever of the
 * two is waiting. An error answer clears all pending work and sets refused_, after which Show does
 * nothing.
 */
#include "platform/desktop_notification.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace vantor {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                  const QString& method) {
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

}  // namespace

DesktopNotification::DesktopNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    // With no connected bus nothing is asked, so available_ stays false.
    if (!bus_.isConnected())
        return;
    // A server that runs, or one the bus starts on the first notification.
    const QString busService = QStringLiteral("org.freedesktop.DBus");
    const QString busPath = QStringLiteral("/org/freedesktop/DBus");
    QDBusMessage owner = Call(busService, busPath, busService, QStringLiteral("NameHasOwner"));
    owner << kService;
    // Parented to this object, so a watcher still waiting goes with it.
    auto* running = new QDBusPendingCallWatcher(bus_.asyncCall(owner), this);
    connect(running, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<bool> reply = *w;
        if (reply.isValid() && reply.value())
            available_ = true;
        w->deleteLater();
    });
    auto* startable =
        new QDBusPendingCallWatcher(bus_.asyncCall(Call(busService, busPath, busService,
                                                        QStringLiteral("ListActivatableNames"))),
                                    this);
    connect(startable, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<QStringList> reply = *w;
                if (reply.isValid() && reply.value().contains(kService))
                    available_ = true;
                w->deleteLater();
            });
}

void DesktopNotification::Show(const QString& summary, const QString& body, int timeoutMs) {
    if (refused_)
        return;
    // A later Show overrides a Close that waits for the pending answer.
    closeQueued_ = false;
    const Texts texts{summary, body, timeoutMs};
    if (inFlight_) {
        // Overwritten: of three quick Shows, the middle one is never sent.
        queued_ = texts;
        return;
    }
    Send(texts);
}

void DesktopNotification::Send(const Texts& texts) {
    QDBusMessage notify = Call(kService, kPath, kService, QStringLiteral("Notify"));
    // Transient: the display of a moment has no place in the server's history.
    const QVariantMap hints{{QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(0)}};
    // Notify's arguments in order: application name, the id to replace (0 asks for a new one),
    // icon, summary, body, no actions, hints and timeout.
    notify << QStringLiteral("Vantor") << id_ << QStringLiteral("vantor") << texts.summary
           << texts.body << QStringList() << hints << texts.timeoutMs;
    inFlight_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<unsigned> reply = *w;
        w->deleteLater();
        // An invalid reply, including one without an unsigned id, counts as a refusal.
        if (reply.isValid())
            OnAnswered(reply.value());
        else
            OnRefused(reply.error().name() + QStringLiteral(": ") + reply.error().message());
    });
}

void DesktopNotification::OnAnswered(unsigned id) {
    inFlight_ = false;
    id_ = id;
    // Show clears closeQueued_ and Close clears queued_, so at most one of them is set here.
    if (queued_) {
        const Texts next = *queued_;
        queued_.reset();
        Send(next);
    } else if (closeQueued_) {
        Close();
    }
}

void DesktopNotification::OnRefused(const QString& error) {
    // Nothing is shown, so nothing waits to be replaced or closed; the
    // server is not asked again.
    inFlight_ = false;
    id_ = 0;
    queued_.reset();
    closeQueued_ = false;
    if (refused_)
        return;
    refused_ = true;
    if (onRefused_)
        onRefused_(error);
}

void DesktopNotification::Close() {
    queued_.reset();
    // The id of the pending notification is not known yet, so the close waits for OnAnswered.
    if (inFlight_) {
        closeQueued_ = true;
        return;
    }
    closeQueued_ = false;
    if (id_ == 0)
        return;
    QDBusMessage close = Call(kService, kPath, kService, QStringLiteral("CloseNotification"));
    close << id_;
    // No watcher is attached, so any error from the close is not seen.
    bus_.asyncCall(close);
    id_ = 0;
}

}  // namespace vantor
