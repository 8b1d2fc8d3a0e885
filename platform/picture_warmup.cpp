#include "platform/picture_warmup.h"

#include "app/thread_name.h"

namespace vantor {

PictureWarmup::PictureWarmup(std::vector<PictureSource> sources) {
    held_.reserve(sources.size());
    // From the last picture to the first: the paint that follows asks for
    // them first to last and decodes itself whatever is not ready, so the two
    // meet in the middle instead of decoding the same pictures side by side.
    thread_ = std::thread([this, sources = std::move(sources)] {
        for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            held_.push_back(DecodePicture(*it));
        }
    });
    nameThread(thread_, "picture-decode");
}

PictureWarmup::~PictureWarmup() {
    stop_ = true;
    Wait();
    held_.clear();
    DropUnusedPictures();
}

void PictureWarmup::Wait() {
    if (thread_.joinable())
        thread_.join();
}

}  // namespace vantor
