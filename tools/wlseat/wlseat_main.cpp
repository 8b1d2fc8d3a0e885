// vantor-wlseat: a virtual pointer and a virtual keyboard on the seat of the
// Wayland compositor at $WAYLAND_DISPLAY, held until standard input ends.
//
// A headless compositor has no input devices, so its seat offers clients no
// pointer: they never bind one and no click reaches them. With this pointer
// present the seat has the capability, and the compositor's own cursor
// (`swaymsg seat - cursor set|press|release`) delivers real pointer events.
// The keyboard is a plain evdev keyboard with the us layout that stamps each
// key with the time it is sent, as a real one does (wtype numbers its keys
// its own way and sends every key at time 0). Standard input, a line each:
//     press CODE | release CODE    the key with Linux input code CODE (a = 30)
//     motion DX DY                 the pointer moved by (DX, DY) pixels: real
//                                  motion, which sway's own `cursor set` is not
//                                  (a window being moved follows only motion)
// Prints "ready" once the compositor has both, and "ok" after each command
// the compositor has taken.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The two requests of wlroots' virtual-pointer protocol this tool makes, in
// their wire order; the compositor holds the protocol's full description.
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},   {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},   {"axis", "uuf", noTypes},
    {"frame", "", noTypes},       {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                              pointerRequests,           0, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &virtualPointerInterface};
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface pointerManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};
constexpr uint32_t createVirtualPointer = 0;
constexpr uint32_t pointerMotion = 0;
constexpr uint32_t pointerFrame = 4;

// The keyboard protocol's requests, in their wire order.
const wl_message keyboardRequests[] = {
    {"keymap", "uhu", noTypes},
    {"key", "uuu", noTypes},
    {"modifiers", "uuuu", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface virtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                               keyboardRequests,          0, nullptr};
const wl_interface* createKeyboardTypes[] = {&wl_seat_interface, &virtualKeyboardInterface};
const wl_message keyboardManagerRequests[] = {
    {"create_virtual_keyboard", "on", createKeyboardTypes},
};
const wl_interface keyboardManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                               keyboardManagerRequests,           0, nullptr};
constexpr uint32_t createVirtualKeyboard = 0;
constexpr uint32_t keyboardKeymap = 0;
constexpr uint32_t keyboardKey = 1;
constexpr uint32_t keymapFormatXkbV1 = 1;

// The compositor compiles the keymap and hands its full text to the clients.
constexpr char keymap[] =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointerManager = nullptr;
    wl_proxy* keyboardManager = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, pointerManagerInterface.name) == 0)
        globals->pointerManager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &pointerManagerInterface, 1));
    else if (std::strcmp(interface, keyboardManagerInterface.name) == 0)
        globals->keyboardManager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &keyboardManagerInterface, 1));
}
void removed(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {announced, removed};

// The keymap in an anonymous file, as the protocol passes it; -1 on failure.
int KeymapFile() {
    const int fd = memfd_create("vantor-wlseat-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (write(fd, keymap, sizeof keymap) != static_cast<ssize_t>(sizeof keymap)) {
        close(fd);
        return -1;
    }
    return fd;
}

uint32_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "vantor-wlseat: no Wayland compositor at WAYLAND_DISPLAY\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    const char* missing = globals.seat == nullptr              ? "seat"
                          : globals.pointerManager == nullptr  ? pointerManagerInterface.name
                          : globals.keyboardManager == nullptr ? keyboardManagerInterface.name
                                                               : nullptr;
    if (missing != nullptr) {
        std::fprintf(stderr, "vantor-wlseat: the compositor offers no %s\n", missing);
        return 1;
    }
    wl_proxy* pointer =
        wl_proxy_marshal_constructor(globals.pointerManager, createVirtualPointer,
                                     &virtualPointerInterface, globals.seat, nullptr);
    wl_proxy* keyboard =
        wl_proxy_marshal_constructor(globals.keyboardManager, createVirtualKeyboard,
                                     &virtualKeyboardInterface, globals.seat, nullptr);
    const int keymapFd = KeymapFile();
    if (keymapFd < 0) {
        std::perror("vantor-wlseat: keymap file");
        return 1;
    }
    if (keyboard != nullptr)
        wl_proxy_marshal(keyboard, keyboardKeymap, keymapFormatXkbV1, keymapFd,
                         static_cast<uint32_t>(sizeof keymap));
    close(keymapFd);
    if (pointer == nullptr || keyboard == nullptr || wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "vantor-wlseat: the compositor refused the virtual devices\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // Commands until standard input ends; the devices go with the connection.
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string action;
        words >> action;
        uint32_t code = 0;
        int dx = 0;
        int dy = 0;
        if ((action == "press" || action == "release") && (words >> code)) {
            wl_proxy_marshal(keyboard, keyboardKey, NowMs(), code, action == "press" ? 1u : 0u);
        } else if (action == "motion" && (words >> dx >> dy)) {
            wl_proxy_marshal(pointer, pointerMotion, NowMs(), wl_fixed_from_int(dx),
                             wl_fixed_from_int(dy));
            wl_proxy_marshal(pointer, pointerFrame);
        } else {
            std::fprintf(stderr, "vantor-wlseat: not a command: %s\n", line.c_str());
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "vantor-wlseat: the compositor went away\n");
            return 1;
        }
        std::printf("ok\n");
        std::fflush(stdout);
    }
    return 0;
}
