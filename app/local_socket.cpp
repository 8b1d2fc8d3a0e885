#include "app/local_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantor {

namespace {

// Clients of ours connect one at a time; a stopped program's queue fills
// soon, and its clients then time out instead of queueing without end.
constexpr int kListenBacklog = 64;

bool addressFor(const std::filesystem::path& path, sockaddr_un& address, std::string& error) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        error = "the socket path is too long";
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Milliseconds left until `deadline`, at least 0.
int msLeft(SocketDeadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

// Waits for `events` on `fd` until `deadline`: false when it passed first.
bool waitFor(int fd, short events, SocketDeadline deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, msLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready != 0;  // an error shows in the call that follows
    }
}

// The C library changes a file without following a link through /proc;
// where that is missing, a socket found in place is changed by its path.
bool makeOwnerOnly(const char* path) {
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    if (::fchmodat(AT_FDCWD, path, kOwnerOnly, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    struct stat st {};
    return ::lstat(path, &st) == 0 && S_ISSOCK(st.st_mode) && ::chmod(path, kOwnerOnly) == 0;
}

}  // namespace

int listenLocalSocket(const std::filesystem::path& path, std::string& error) {
    sockaddr_un address{};
    if (!addressFor(path, address, error))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Nobody can connect between bind and listen, so the file is owner-only
    // before the first connection whatever the umask made it. The change
    // never follows a link that might have replaced the file meanwhile.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !makeOwnerOnly(address.sun_path) || ::listen(fd, kListenBacklog) != 0) {
        const int saved = errno;
        error = std::strerror(saved);
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

Connected connectLocalSocket(const std::filesystem::path& path, SocketDeadline deadline, int& fd,
                             std::string& error) {
    fd = -1;
    sockaddr_un address{};
    if (!addressFor(path, address, error))
        return Connected::NoListener;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = std::strerror(errno);
        return Connected::NoListener;
    }
    // A local connect waits for room in the listener's queue as long as the
    // send timeout allows, and says EAGAIN when it ran out.
    for (;;) {
        const int ms = msLeft(deadline);
        if (ms == 0)
            ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
        const timeval wait{ms / 1000, (ms % 1000) * 1000};
        ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if (errno == EINTR)
            continue;
        const int saved = errno;
        ::close(s);
        error = std::strerror(saved);
        return saved == EAGAIN ? Connected::TimedOut : Connected::NoListener;
    }
    const timeval none{0, 0};
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
    fd = s;
    return Connected::Yes;
}

Sent sendAll(int fd, std::string_view data, SocketDeadline deadline) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline))
                return Sent::TimedOut;
            continue;
        }
        return Sent::Closed;
    }
    return Sent::All;
}

Received receiveSome(int fd, std::string& into, SocketDeadline deadline) {
    for (;;) {
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            return Received::Data;
        }
        if (n == 0)
            return Received::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Received::Failed;
        if (!waitFor(fd, POLLIN, deadline))
            return Received::TimedOut;
    }
}

}  // namespace vantor
