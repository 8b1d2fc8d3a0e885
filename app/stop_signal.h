// StopSignal: a latch that ends a thread's blocking waits for good, so a
// thread can sleep until it has work instead of waking to look at a flag.
// A thread waiting in poll() watches fd() (an eventfd, readable once the
// signal is raised); one waiting on a condition variable holds a Waker for
// the length of its wait. request() is safe from any thread, also before the
// wait begins.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace vantor {

class StopSignal {
public:
    StopSignal();  // throws std::system_error when no eventfd can be made
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Raises the signal: fd() turns readable and the current waker runs.
    void request();
    bool requested() const { return requested_.load(); }
    // Lowers it again for the next thread; only while nobody waits on it.
    void rearm();
    int fd() const { return fd_; }

    // While it lives, request() calls `wake` (under the signal's own lock, so
    // a request never runs a waker whose wait has ended).
    class Waker {
    public:
        Waker(StopSignal& signal, std::function<void()> wake);
        ~Waker();
        Waker(const Waker&) = delete;
        Waker& operator=(const Waker&) = delete;

    private:
        StopSignal& signal_;
    };

private:
    int fd_ = -1;
    std::atomic<bool> requested_{false};
    std::mutex mutex_;
    std::function<void()> wake_;  // guarded by mutex_
};

// Waits until `fd` is readable (true) or `stop` is raised (false). A raised
// signal wins when both are ready. POLLERR/POLLHUP on `fd` count as readable:
// the read that follows reports the failure.
bool waitReadable(int fd, const StopSignal& stop);

}  // namespace vantor
