#include "platform/local_connection.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace vantor {

namespace {

// One turn of the event loop reads at most this much: a client that floods
// its connection cannot keep the thread from its other work.
constexpr std::size_t kReadPerTurn = 64 * 1024;
// While this much of the answers waits for a client that does not read
// them, nothing more is read from it: its requests cannot make the program
// hold ever more answers. Its end still shows as an error when writing.
constexpr std::size_t kMaxUnsent = 1024 * 1024;

}  // namespace

LocalConnection::LocalConnection(int fd, QObject* parent)
    : QObject(parent),
      fd_(fd),
      readable_(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      writable_(new QSocketNotifier(fd, QSocketNotifier::Write, this)) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    writable_->setEnabled(false);
    connect(readable_, &QSocketNotifier::activated, this, [this] { readAvailable(); });
    connect(writable_, &QSocketNotifier::activated, this, [this] { writeQueued(); });
}

LocalConnection::~LocalConnection() {
    closeSocket();
}

void LocalConnection::write(std::string_view bytes) {
    if (!isOpen() || closeWhenWritten_)
        return;
    unsent_.append(bytes);
    writeQueued();
}

void LocalConnection::closeWhenWritten() {
    closeWhenWritten_ = true;
    ignoreInput_ = true;
    if (unsent_.empty())
        close();
}

void LocalConnection::close() {
    if (!isOpen())
        return;
    closeSocket();
    // The caller may be this connection's own handler, run from one of its
    // notifiers: the object goes once control is back in the event loop.
    deleteLater();
}

void LocalConnection::closeSocket() {
    if (!isOpen())
        return;
    readable_->setEnabled(false);
    writable_->setEnabled(false);
    ::close(fd_);
    fd_ = -1;
    unsent_.clear();
}

void LocalConnection::readAvailable() {
    std::size_t taken = 0;
    bool ended = false;
    while (taken < kReadPerTurn) {
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
            if (!ignoreInput_)
                received_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // 0: the client closed its end; another error: the connection broke.
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // What arrived before the end is handled first: a client may send its
    // last line and close.
    if (taken > 0 && !ignoreInput_ && onRead_) {
        const auto handler = onRead_;  // the handler may replace itself
        handler(*this);
    }
    if (ended)
        close();
    else if (isOpen())
        readable_->setEnabled(unsent_.size() < kMaxUnsent);
}

void LocalConnection::writeQueued() {
    std::size_t sent = 0;
    while (sent < unsent_.size()) {
        const ssize_t n =
            ::send(fd_, unsent_.data() + sent, unsent_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        close();  // the client is gone: nobody reads the rest
        return;
    }
    unsent_.erase(0, sent);
    writable_->setEnabled(!unsent_.empty());
    readable_->setEnabled(unsent_.size() < kMaxUnsent);
    if (unsent_.empty() && closeWhenWritten_)
        close();
}

}  // namespace vantor
