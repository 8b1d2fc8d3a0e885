/*
 * Implements StopSignal on an eventfd whose counter goes above zero when the signal is raised,
 * together with an atomic flag that requested() reads without the lock and an optional waker
 * called under the mutex.
 */
#include "app/stop_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace vantor {

// Non-blocking, so rearm's read returns at once even when the counter is already zero.
StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

StopSignal::~StopSignal() {
    ::close(fd_);
}

void StopSignal::request() {
    std::lock_guard lock(mutex_);
    requested_ = true;
    const std::uint64_t one = 1;
    // A full counter (never reached) still leaves the descriptor readable.
    [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
    if (wake_)
        wake_();
}

void StopSignal::rearm() {
    std::lock_guard lock(mutex_);
    requested_ = false;
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd_, &count, sizeof count);
}

StopSignal::Waker::Waker(StopSignal& signal, std::function<void()> wake) : signal_(signal) {
    std::lock_guard lock(signal_.mutex_);
    signal_.wake_ = std::move(wake);
}

StopSignal::Waker::~Waker() {
    std::lock_guard lock(signal_.mutex_);
    signal_.wake_ = nullptr;
}

bool waitReadable(int fd, const StopSignal& stop) {
    pollfd fds[2] = {{stop.fd(), POLLIN, 0}, {fd, POLLIN, 0}};
    for (;;) {
        if (stop.requested())
            return false;
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return true;  // the read that follows fails and says why
        }
        // The signal's slot is checked first, so when poll reports both as ready the stop wins;
        // poll ignores a negative fd, which leaves a wait on the signal alone.
        if (fds[0].revents != 0)
            return false;
        if (fds[1].revents != 0)
            return true;
    }
}

}  // namespace vantor
