/*
 * Routes SIGTERM, SIGINT and SIGHUP to the Qt thread through a non-blocking socket pair. OnSignal
 * writes one byte to its write end, and a QSocketNotifier on the read end drains it and calls the
 * handler.
 */
#include "desktop/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace vantor {

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
    const char byte = 1;
    // Nothing to do about a full pipe: a byte is already waiting.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> handler)
    : handler_(std::move(handler)) {
    // If the pair cannot be made, no notifier or signal action is installed, so these signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Drains every queued byte, so several signals before the notifier fires lead to a single
        // handler call.
        while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
        }
        if (handler_)
            handler_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

// Default actions come back before the descriptors are closed, so a late signal never writes to a
// closed or reused descriptor number.
TerminationSignals::~TerminationSignals() {
    for (int s : kSignals)
        ::signal(s, SIG_DFL);
    delete notifier_;
    for (int& fd : pipeEnds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

}  // namespace vantor
