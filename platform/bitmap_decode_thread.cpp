#include "platform/bitmap_decode_thread.h"

#include <utility>

#include "app/thread_name.h"

namespace vantor {

BitmapDecodeThread::BitmapDecodeThread(const ResourceFolders& where, int id, int scale,
                                       Finish finish)
    : id_(id) {
    // The thread has its own copy of the folders; result_ is the caller's
    // again once the thread has been joined.
    thread_ = std::thread([this, where, scale, finish = std::move(finish)] {
        result_.found = LoadBitmapResource(where, id_, result_.bitmap, &result_.size, scale);
        if (result_.found && finish)
            finish(result_);
    });
    nameThread(thread_, "bitmap-decode");
}

BitmapDecodeThread::~BitmapDecodeThread() {
    if (thread_.joinable())
        thread_.join();
}

BitmapDecodeThread::Result BitmapDecodeThread::Take() {
    if (thread_.joinable())
        thread_.join();
    return std::exchange(result_, Result{});
}

}  // namespace vantor
