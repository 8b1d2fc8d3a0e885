// vantor-wlseat: holds a virtual pointer on the seat of the Wayland compositor
// at $WAYLAND_DISPLAY until the compositor goes away or the tool is ended.
//
// A headless compositor has no input devices, so its seat offers clients no
// pointer: they never bind one and no click reaches them. With this pointer
// present the seat has the capability, and the compositor's own cursor
// (`swaymsg seat - cursor set|press|release`) delivers real pointer events.
// Prints "ready" once the compositor has the pointer.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

// The two requests of wlroots' virtual-pointer protocol this tool makes, in
// their wire order; the compositor holds the protocol's full description.
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},
    {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},
    {"axis", "uuf", noTypes},
    {"frame", "", noTypes},
    {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes},
    {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests,
                                              0, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &virtualPointerInterface};
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface pointerManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                              managerRequests, 0, nullptr};
constexpr uint32_t createVirtualPointer = 0;

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointerManager = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, pointerManagerInterface.name) == 0)
        globals->pointerManager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &pointerManagerInterface, 1));
}
void removed(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {announced, removed};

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
    if (globals.seat == nullptr || globals.pointerManager == nullptr) {
        std::fprintf(stderr, "vantor-wlseat: the compositor offers no %s\n",
                     globals.seat == nullptr ? "seat" : "zwlr_virtual_pointer_manager_v1");
        return 1;
    }
    wl_proxy* pointer =
        wl_proxy_marshal_constructor(globals.pointerManager, createVirtualPointer,
                                     &virtualPointerInterface, globals.seat, nullptr);
    if (pointer == nullptr || wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "vantor-wlseat: the compositor refused the virtual pointer\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Holds the pointer until the compositor ends or this process is ended.
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
