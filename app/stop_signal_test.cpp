#include "app/stop_signal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace vantor {
namespace {

class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    int readEnd() const { return fds_[0]; }
    void put() { ASSERT_EQ(::write(fds_[1], "x", 1), 1); }

private:
    int fds_[2] = {-1, -1};
};

TEST(StopSignal, WaitEndsOnDataOrStopAndTheStopWins) {
    StopSignal stop;
    Pipe pipe;
    pipe.put();
    EXPECT_TRUE(waitReadable(pipe.readEnd(), stop));
    // Both ready: nothing more is taken once the signal is up.
    stop.request();
    EXPECT_FALSE(waitReadable(pipe.readEnd(), stop));
    EXPECT_FALSE(waitReadable(-1, stop)) << "a wait on nothing but the signal";
    // Lowered for the next thread, the data is seen again.
    stop.rearm();
    EXPECT_FALSE(stop.requested());
    EXPECT_TRUE(waitReadable(pipe.readEnd(), stop));
}

TEST(StopSignal, ARequestFromAnotherThreadWakesASleepingWait) {
    StopSignal stop;
    Pipe pipe;
    auto waiting =
        std::async(std::launch::async, [&] { return waitReadable(pipe.readEnd(), stop); });
    // The wait has no time slices: only the request can end it.
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    stop.request();
    EXPECT_FALSE(waiting.get());
}

TEST(StopSignal, TheWakerRunsOnlyWhileItLives) {
    StopSignal stop;
    int woken = 0;
    {
        const StopSignal::Waker waker(stop, [&] { ++woken; });
        stop.request();
    }
    EXPECT_EQ(woken, 1);
    stop.rearm();
    stop.request();
    EXPECT_EQ(woken, 1);
}

}  // namespace
}  // namespace vantor
