#include "platform/owner_only_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "app/local_socket.h"
#include "platform/local_connection.h"

namespace vantor {

namespace {

constexpr int kRetryAcceptMs = 100;

}  // namespace

OwnerOnlyServer::OwnerOnlyServer(Accepted accepted) : accepted_(std::move(accepted)) {}

OwnerOnlyServer::~OwnerOnlyServer() {
    close();
}

bool OwnerOnlyServer::listen(const QString& path, QString& error) {
    close();
    std::string why;
    const int fd = listenLocalSocket(path.toStdString(), why);
    if (fd < 0) {
        const int saved = errno;
        error = QStringLiteral("cannot listen on %1: %2").arg(path, QString::fromStdString(why));
        errno = saved;
        return false;
    }
    struct stat st {};
    if (::lstat(path.toLocal8Bit().constData(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    fd_ = fd;
    path_ = path;
    // A socket notifier needs the thread's event dispatcher, which Qt's
    // application object makes.
    if (QCoreApplication::instance() != nullptr)
        startAccepting();
    return true;
}

void OwnerOnlyServer::startAccepting() {
    if (fd_ < 0 || notifier_ != nullptr)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &connections_,
                     [this] { acceptPending(); });
}

void OwnerOnlyServer::close() {
    // A connection's own handler may be what closes the server: the
    // connections are closed now and deleted once control is back in the
    // event loop, apart from this object.
    for (LocalConnection* connection :
         connections_.findChildren<LocalConnection*>(QString(), Qt::FindDirectChildrenOnly)) {
        connection->setParent(nullptr);
        connection->close();
    }
    if (fd_ < 0)
        return;
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();  // it may be the sender running now
    }
    ::close(fd_);
    fd_ = -1;
    // The next start listens at once; a socket that replaced this one (its
    // file removed as stale by another copy) stays.
    struct stat st {};
    const QByteArray file = path_.toLocal8Bit();
    if (::lstat(file.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
        ::unlink(file.constData());
}

void OwnerOnlyServer::acceptPending() {
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the connection waits in the
                // queue, and the notifier would fire again at once.
                notifier_->setEnabled(false);
                QTimer::singleShot(kRetryAcceptMs, &connections_, [this] {
                    if (notifier_)
                        notifier_->setEnabled(true);
                });
            }
            return;
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* connection = new LocalConnection(fd, &connections_);
        accepted_(*connection);
        if (fd_ < 0)
            return;  // the handler closed the server
    }
}

}  // namespace vantor
