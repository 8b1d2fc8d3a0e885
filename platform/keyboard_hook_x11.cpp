#include "platform/keyboard_hook_x11.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "app/thread_name.h"
#include "platform/x_keycode_to_vk.h"

namespace vantor {
namespace {

// Raw events on the root window reach every client that selects them,
// whatever window has the focus and whatever grabs are active, from 2.2 on.
constexpr std::uint32_t kXiMajor = 2;
constexpr std::uint32_t kXiMinor = 2;

template <typename T>
struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

xcb_window_t RootOfScreen(xcb_connection_t* c, int screenNumber) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
        if (i == screenNumber)
            return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

// Selects the raw key events of the master keyboards (each key once, not
// again for the physical keyboard behind it). Returns the reason on failure.
std::string SelectRawKeys(xcb_connection_t* c, xcb_window_t root) {
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;  // in 4-byte units
    mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    const xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(c, root, 1, &mask.head);
    XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    if (error)
        return "the X server refused the raw key events (error " +
               std::to_string(error->error_code) + ")";
    return {};
}

// Xwayland announces itself with an extension of its own (since 23.1);
// older ones are known by their input devices, named "xwayland-...".
bool ServerIsXWayland(xcb_connection_t* c) {
    static constexpr char kName[] = "XWAYLAND";
    XcbReply<xcb_query_extension_reply_t> extension(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr));
    if (extension && extension->present)
        return true;
    XcbReply<xcb_input_xi_query_device_reply_t> devices(xcb_input_xi_query_device_reply(
        c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices)
        return false;
    static constexpr std::string_view kDevicePrefix = "xwayland-";
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        const std::string_view name(
            xcb_input_xi_device_info_name(it.data),
            static_cast<std::size_t>(xcb_input_xi_device_info_name_length(it.data)));
        if (name.substr(0, kDevicePrefix.size()) == kDevicePrefix)
            return true;
    }
    return false;
}

// Checks the server's XInput version; returns the reason when it is too old.
std::string CheckXInput(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (ext == nullptr || !ext->present)
        return "the X server has no XInput extension";
    XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        c, xcb_input_xi_query_version(c, kXiMajor, kXiMinor), nullptr));
    if (!version)
        return "the X server did not answer the XInput version query";
    if (version->major_version < kXiMajor ||
        (version->major_version == kXiMajor && version->minor_version < kXiMinor))
        return "the X server offers XInput " + std::to_string(version->major_version) + "." +
               std::to_string(version->minor_version) + ", 2.2 is needed";
    return {};
}

}  // namespace

std::unique_ptr<XRawKeyReader> XRawKeyReader::Open(const char* displayName, std::string* whyNot) {
    auto fail = [whyNot](xcb_connection_t* c, std::string why) {
        if (c != nullptr)
            xcb_disconnect(c);
        if (whyNot != nullptr)
            *whyNot = std::move(why);
        return std::unique_ptr<XRawKeyReader>();
    };

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(displayName, &screenNumber);
    if (xcb_connection_has_error(c))
        return fail(c, "cannot connect to the X display");
    if (std::string why = CheckXInput(c); !why.empty())
        return fail(c, std::move(why));
    const xcb_window_t root = RootOfScreen(c, screenNumber);
    if (root == XCB_WINDOW_NONE)
        return fail(c, "the X display has no screen " + std::to_string(screenNumber));
    if (std::string why = SelectRawKeys(c, root); !why.empty())
        return fail(c, std::move(why));
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0)
        return fail(c, "no event descriptor for the reader thread");
    const std::uint8_t opcode = xcb_get_extension_data(c, &xcb_input_id)->major_opcode;
    std::unique_ptr<XRawKeyReader> reader(new XRawKeyReader(c, opcode, wakeFd));
    reader->xwayland_ = ServerIsXWayland(c);
    return reader;
}

XRawKeyReader::XRawKeyReader(xcb_connection_t* connection, std::uint8_t xiOpcode, int wakeFd)
    : connection_(connection), xiOpcode_(xiOpcode), wakeFd_(wakeFd) {}

XRawKeyReader::~XRawKeyReader() {
    Stop();
    close(wakeFd_);
    xcb_disconnect(connection_);
}

void XRawKeyReader::Start(Sink sink) {
    if (thread_.joinable())
        return;
    sink_ = std::move(sink);
    thread_ = std::thread([this] { Run(); });
    nameThread(thread_, "keyboard-hook");
}

void XRawKeyReader::Stop() {
    if (!thread_.joinable())
        return;
    std::uint64_t count = 1;
    // A write lost to a signal would leave the thread in poll for good.
    while (write(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    thread_.join();
    // Reset the counter so that a later Start reads again.
    while (read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

void XRawKeyReader::Run() {
    pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        // Events xcb has already read wait in its queue, not on the socket:
        // take them all before polling.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            Deliver(event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection_))
            break;
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents != 0)
            break;
    }
}

void XRawKeyReader::Deliver(const void* genericEvent) {
    const auto* ge = static_cast<const xcb_ge_generic_event_t*>(genericEvent);
    if ((ge->response_type & 0x7F) != XCB_GE_GENERIC || ge->extension != xiOpcode_)
        return;
    if (ge->event_type != XCB_INPUT_RAW_KEY_PRESS && ge->event_type != XCB_INPUT_RAW_KEY_RELEASE)
        return;
    // Press and release share one layout.
    const auto* key = static_cast<const xcb_input_raw_key_press_event_t*>(genericEvent);
    const std::uint8_t vk = VirtualKeyForXKeycode(key->detail);
    if (vk != 0)
        sink_(vk, ge->event_type == XCB_INPUT_RAW_KEY_RELEASE, key->time);
}

}  // namespace vantor
