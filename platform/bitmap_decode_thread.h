// One numbered bitmap resource decoded on a thread of its own
// ("bitmap-decode"), for a window that draws it later: the main window's
// frame, the largest picture of the start, is decoded on another core while
// the window builds its controls and asks the mouse for its status. The
// decoded picture enters the shared picture cache as any other.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <thread>

#include "platform/image_load.h"
#include "platform/win_types.h"

namespace vantor {

class BitmapDecodeThread {
public:
    struct Result {
        bool found = false;  // false: LoadBitmapResource's failure (reported)
        QImage bitmap;
        QSize size;  // layout size
        // Left to the finish step.
        QImage finished;
        int inset = 0;
        Colour average = 0;
    };

    // Run on the thread after a successful decode: what the window makes of
    // the picture (its frame cache) is made there too.
    using Finish = std::function<void(Result&)>;

    BitmapDecodeThread(const ResourceFolders& where, int id, int scale, Finish finish = {});
    // Waits for the thread; a result not taken is let go.
    ~BitmapDecodeThread();
    BitmapDecodeThread(const BitmapDecodeThread&) = delete;
    BitmapDecodeThread& operator=(const BitmapDecodeThread&) = delete;

    int id() const { return id_; }
    // Waits for the decode to end (at once when it has) and hands over what
    // it read; once only.
    Result Take();

private:
    const int id_;
    Result result_;
    std::thread thread_;
};

}  // namespace vantor
