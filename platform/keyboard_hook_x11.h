// XRawKeyReader: every key press and release of an X display, whichever
// window has the focus, from XInput 2.2 raw key events selected on the root
// window. It has its own X connection, read by a thread of its own that only
// translates each key and hands it to the sink.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace vantor {

class XRawKeyReader {
public:
    // Called on the reader thread for each key that has a virtual-key code.
    // timeMs is the X server's time of the event.
    using Sink = std::function<void(std::uint8_t vk, bool release, std::uint32_t timeMs)>;

    // Connects to the display (nullptr: $DISPLAY) and selects the raw key
    // events. Null, with the reason in whyNot, when the display cannot be
    // reached or its server does not offer XInput 2.2.
    static std::unique_ptr<XRawKeyReader> Open(const char* displayName, std::string* whyNot);

    ~XRawKeyReader();
    XRawKeyReader(const XRawKeyReader&) = delete;
    XRawKeyReader& operator=(const XRawKeyReader&) = delete;

    // The X server is Xwayland: it sees the keys of its own X clients only,
    // never those typed into the compositor's native Wayland programs.
    bool OnXWayland() const { return xwayland_; }

    // Starts the reader thread (again after a Stop); nothing while it runs.
    // The thread ends by itself if the X connection breaks.
    void Start(Sink sink);
    // Wakes the thread and joins it: once this returns, the sink is never
    // called again. Safe to call more than once, and without Start.
    void Stop();

private:
    XRawKeyReader(xcb_connection_t* connection, std::uint8_t xiOpcode, int wakeFd);
    void Run();
    void Deliver(const void* genericEvent);

    xcb_connection_t* connection_;
    std::uint8_t xiOpcode_;
    int wakeFd_;  // an eventfd: the thread's poll returns when Stop writes to it
    bool xwayland_ = false;
    Sink sink_;
    std::thread thread_;
};

}  // namespace vantor
