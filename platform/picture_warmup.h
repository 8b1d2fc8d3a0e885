// PictureWarmup: decodes pictures a window is about to draw on a thread of
// its own ("picture-decode"), into the shared picture cache, and holds them
// until it is let go: the window's first paint then finds them decoded
// instead of decoding them itself on the user-interface thread. Let go
// (after that paint), it drops only its own hold: what the window drew stays
// in the cache through the controls that hold it, the rest goes at the next
// DropUnusedPictures.
#pragma once

#include <QImage>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/image_load.h"

namespace vantor {

class PictureWarmup {
public:
    // `sources` in the order the window draws them.
    explicit PictureWarmup(std::vector<PictureSource> sources);
    // Stops after the picture being decoded and lets go of all of them.
    ~PictureWarmup();
    PictureWarmup(const PictureWarmup&) = delete;
    PictureWarmup& operator=(const PictureWarmup&) = delete;

    // Waits until every picture has been decoded (tests).
    void Wait();

private:
    std::atomic<bool> stop_{false};
    std::vector<QImage> held_;
    std::thread thread_;
};

}  // namespace vantor
