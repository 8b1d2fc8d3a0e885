/*
 * Advances the shared bar value with a compare-and-swap loop and runs that step on a stoppable
 * thread. The worker sleeps kStepTime between steps and sets finished_ when it leaves its loop.
 */
#include "dialogs/progress_fill.h"

namespace vantor {

bool ProgressFill::Advance() {
    int v = value_.load(std::memory_order_relaxed);
    int next = 0;
    do {
        // The value is capped at kFull: at 99, the next value is 100, not 101.
        next = v + kStep > kFull ? kFull : v + kStep;
    } while (!value_.compare_exchange_weak(v, next, std::memory_order_release,
                                           std::memory_order_relaxed));
    return next >= kFull;
}

ProgressWorker::ProgressWorker(ProgressFill& fill)
    : thread_([this, &fill](std::stop_token stop) {
          while (!stop.stop_requested() && !fill.Advance())
              std::this_thread::sleep_for(ProgressFill::kStepTime);
          finished_.store(true, std::memory_order_release);
      }) {}

}  // namespace vantor
