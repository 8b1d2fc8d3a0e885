// vantor-xprobe: what the end-to-end tests ask of an X display that xdotool
// and xwininfo do not answer. Talks to $DISPLAY with xcb.
//     tray-owner             prints the window owning _NET_SYSTEM_TRAY_S<screen>;
//                            exit 1 while no tray runs
//     tray-icon PID          prints the window of process PID that a tray has
//                            embedded (viewable, reparented away from the root);
//                            exit 1 while there is none
//     close WINDOW           asks the window to close (WM_DELETE_WINDOW), as a
//                            window manager's close button does
//     screenshot FILE [WINDOW]
//                            writes the screen, or the part a window covers, as PNG
//     pixel X Y              prints the colour on the screen at (X, Y) as RRGGBB
// Window ids are printed and read as decimal or 0x hexadecimal numbers.
#include <xcb/xcb.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    int screenNumber = 0;
    ~Display() {
        if (connection != nullptr)
            xcb_disconnect(connection);
    }
};

bool Open(Display& display) {
    display.connection = xcb_connect(nullptr, &display.screenNumber);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "vantor-xprobe: cannot open display \"%s\"\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return false;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(display.connection));
    for (int i = 0; i < display.screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    display.screen = it.data;
    return display.screen != nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<xcb_window_t> ParseWindow(const char* text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value == 0 || value > 0xFFFFFFFFul) {
        std::fprintf(stderr, "vantor-xprobe: \"%s\" is not a window id\n", text);
        return std::nullopt;
    }
    return static_cast<xcb_window_t>(value);
}

int TrayOwner(Display& d) {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(d.screenNumber);
    const xcb_atom_t selection = Atom(d.connection, name);
    auto reply = Own(xcb_get_selection_owner_reply(
        d.connection, xcb_get_selection_owner(d.connection, selection), nullptr));
    if (!reply || reply->owner == XCB_WINDOW_NONE)
        return 1;
    std::printf("0x%x\n", reply->owner);
    return 0;
}

std::optional<uint32_t> WindowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
    auto reply = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<uint32_t*>(xcb_get_property_value(reply.get()));
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
    auto reply =
        Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Depth-first search below `parent` for a viewable window of `pid` whose
// parent is not the root.
std::optional<xcb_window_t> FindEmbedded(Display& d, xcb_window_t parent, uint32_t pid,
                                         xcb_atom_t pidAtom) {
    auto tree =
        Own(xcb_query_tree_reply(d.connection, xcb_query_tree(d.connection, parent), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        const xcb_window_t child = children[i];
        if (parent != d.screen->root && WindowPid(d.connection, child, pidAtom) == pid &&
            Viewable(d.connection, child))
            return child;
        if (auto found = FindEmbedded(d, child, pid, pidAtom))
            return found;
    }
    return std::nullopt;
}

int TrayIcon(Display& d, const char* pidText) {
    char* end = nullptr;
    const unsigned long pid = std::strtoul(pidText, &end, 10);
    if (end == pidText || *end != '\0' || pid == 0) {
        std::fprintf(stderr, "vantor-xprobe: \"%s\" is not a process id\n", pidText);
        return 2;
    }
    const xcb_atom_t pidAtom = Atom(d.connection, "_NET_WM_PID");
    const auto found = FindEmbedded(d, d.screen->root, static_cast<uint32_t>(pid), pidAtom);
    if (!found)
        return 1;
    std::printf("0x%x\n", *found);
    return 0;
}

int Close(Display& d, xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(d.connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(d.connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    auto cookie = xcb_send_event_checked(d.connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                         reinterpret_cast<const char*>(&event));
    if (auto error = Own(xcb_request_check(d.connection, cookie))) {
        std::fprintf(stderr, "vantor-xprobe: cannot send to window 0x%x (X error %d)\n", window,
                     error->error_code);
        return 1;
    }
    return 0;
}

int Screenshot(Display& d, const char* file, std::optional<xcb_window_t> window) {
    xcb_connection_t* c = d.connection;
    int16_t x = 0, y = 0;
    uint16_t width = d.screen->width_in_pixels, height = d.screen->height_in_pixels;
    if (window) {
        // The screen's pixels under the window, so whatever covers it shows too.
        auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, *window), nullptr));
        auto at = Own(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, *window, d.screen->root, 0, 0), nullptr));
        if (!geometry || !at) {
            std::fprintf(stderr, "vantor-xprobe: no window 0x%x\n", *window);
            return 1;
        }
        x = std::max<int16_t>(at->dst_x, 0);
        y = std::max<int16_t>(at->dst_y, 0);
        width =
            static_cast<uint16_t>(std::min<int>(geometry->width, d.screen->width_in_pixels - x));
        height =
            static_cast<uint16_t>(std::min<int>(geometry->height, d.screen->height_in_pixels - y));
    }
    xcb_generic_error_t* error = nullptr;
    auto image = Own(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, d.screen->root, x, y, width, height, ~0u),
        &error));
    std::free(error);
    const int bytes = image ? xcb_get_image_data_length(image.get()) : 0;
    if (!image || image->depth != 24 || bytes != width * height * 4) {
        std::fprintf(stderr, "vantor-xprobe: the screen is not a 24-bit true-colour screen\n");
        return 1;
    }
    // 24-bit depth in 32-bit pixels is QImage's RGB32 layout.
    const QImage shot(xcb_get_image_data(image.get()), width, height, width * 4,
                      QImage::Format_RGB32);
    if (!shot.save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "vantor-xprobe: cannot write %s\n", file);
        return 1;
    }
    return 0;
}

int Pixel(Display& d, const char* xText, const char* yText) {
    char* xEnd = nullptr;
    char* yEnd = nullptr;
    const long x = std::strtol(xText, &xEnd, 10);
    const long y = std::strtol(yText, &yEnd, 10);
    if (xEnd == xText || yEnd == yText || *xEnd != '\0' || *yEnd != '\0' || x < 0 || y < 0 ||
        x >= d.screen->width_in_pixels || y >= d.screen->height_in_pixels) {
        std::fprintf(stderr, "vantor-xprobe: (%s, %s) is not on the screen\n", xText, yText);
        return 2;
    }
    xcb_generic_error_t* error = nullptr;
    auto image = Own(xcb_get_image_reply(
        d.connection,
        xcb_get_image(d.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, d.screen->root,
                      static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u),
        &error));
    std::free(error);
    if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) != 4) {
        std::fprintf(stderr, "vantor-xprobe: the screen is not a 24-bit true-colour screen\n");
        return 1;
    }
    uint32_t value = 0;
    std::memcpy(&value, xcb_get_image_data(image.get()), 4);
    std::printf("%06X\n", value & 0xFFFFFFu);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vantor-xprobe tray-owner | tray-icon PID | close WINDOW |\n"
                 "                     screenshot FILE [WINDOW] | pixel X Y\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    Display display;
    if (command == "tray-owner" && argc == 2)
        return Open(display) ? TrayOwner(display) : 2;
    if (command == "tray-icon" && argc == 3)
        return Open(display) ? TrayIcon(display, argv[2]) : 2;
    if (command == "close" && argc == 3) {
        const auto window = ParseWindow(argv[2]);
        return window && Open(display) ? Close(display, *window) : 2;
    }
    if (command == "screenshot" && (argc == 3 || argc == 4)) {
        std::optional<xcb_window_t> window;
        if (argc == 4 && !(window = ParseWindow(argv[3])))
            return 2;
        return Open(display) ? Screenshot(display, argv[2], window) : 2;
    }
    if (command == "pixel" && argc == 4)
        return Open(display) ? Pixel(display, argv[2], argv[3]) : 2;
    return Usage();
}
