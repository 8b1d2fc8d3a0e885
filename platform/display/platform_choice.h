// Which Qt platform (window system) the desktop programs start on, decided
// before Qt opens a display. No Qt: the facts are gathered by
// platform/start_platform.h and handed in, so every rule is tested here.
//
// In a Wayland session the programs run natively on Wayland and keep X11
// (XWayland) as the fallback, so a missing Qt Wayland plugin or a compositor
// that cannot be reached never aborts the start. A platform the user asked
// for with QT_QPA_PLATFORM is honoured as long as it can start.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantor {

// What the session offers, read from the environment and the plugin folders.
struct DisplayEnvironment {
    std::string requested;       // QT_QPA_PLATFORM; may be a ';' list, each "name[:options]"
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string x11Display;      // DISPLAY
    // A Wayland compositor can be reached: WAYLAND_SOCKET is set, or the
    // socket named by WAYLAND_DISPLAY (default "wayland-0") exists.
    bool waylandReachable = false;
    std::set<std::string> plugins;  // keys of the platform plugins Qt can load ("xcb", "wayland")
};

struct PlatformChoice {
    // The value for QT_QPA_PLATFORM ("wayland;xcb", "xcb", ...); empty when
    // no platform can start.
    std::string platform;
    // What the user should know, one sentence each: a fallback taken, a
    // requested platform dropped, or why nothing can start.
    std::vector<std::string> notes;
};

// lastResort: a platform that needs no display ("offscreen"), taken with a
// note when nothing else can start, by a program that can do its work
// without a screen (rendering pictures); empty for none.
PlatformChoice choosePlatform(const DisplayEnvironment& environment,
                              const std::string& lastResort = {});

// The exit code of a program that finds no window system to start on.
inline constexpr int kNoDisplayExitCode = 3;

}  // namespace vantor
