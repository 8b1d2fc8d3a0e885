// DeviceEventRelay: carries what the device threads report (the mouse's own
// changes from the readers, failed frames and status replies from the frame
// writer, arrivals and removals, the start-up scan's result) to the main
// window on the user-interface thread. The device session is built before
// the window and stops after it, so the callbacks handed to the session hold
// the relay's state, and the window attaches and detaches itself. Reports
// that come before the window first attaches (the start-up scan and query
// run while it is built) wait for it; those after it detached are dropped.
//
// Reports wait in the relay's own queue until the window's event loop takes
// them, so the end of the program can hand over, in order, what the readers
// took after the loop last ran (deliverPending) instead of losing it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "device/frame_writer.h"
#include "device/hid_backend.h"
#include "device/link/device_link.h"

namespace vantor {

class CVantorDlg;

class DeviceEventRelay {
public:
    DeviceEventRelay();

    // For the device session; safe on any thread, valid for as long as the
    // session holds them.
    DeviceLink::InputHandler inputHandler() const;
    FrameWriterEvents writerEvents() const;
    std::function<void(const HotplugEvent&)> hotplugHandler() const;
    std::function<void(const ScanResult&)> startScanHandler() const;

    // User-interface thread. Detach before the window is destroyed.
    void attach(CVantorDlg* window);
    void detach();
    // User-interface thread: hands every queued report to the attached window
    // now, in the order they came.
    void deliverPending();

    struct State {
        std::mutex mutex;
        CVantorDlg* window = nullptr;
        bool detached = false;  // attached once and detached: reports are dropped
        std::deque<std::function<void(CVantorDlg&)>> queue;
    };

private:
    std::shared_ptr<State> state_;
};

}  // namespace vantor
