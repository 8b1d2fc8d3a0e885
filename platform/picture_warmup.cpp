#include "platform/picture_warmup.h"

#include "app/thread_name.h"

namespace vantor {

PictureWarmup::PictureWarmup(std::vector<PictureSource> sources) {
    held_.reserve(sources.size());
    thread_ = std::thread([this, sources = std::move(sources)] {
        for (const PictureSource& source : sources) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            held_.push_back(DecodePicture(source));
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
