/*
 * Picks the QT_QPA_PLATFORM value from a DisplayEnvironment without touching Qt. choosePlatform
 * splits the requested value into trimmed entries and keeps those whose plugin Chooser finds
 * usable, joining them back in the user's order. When none survive, it uses Chooser's session
 * list, Wayland before xcb. When that list is empty too, it takes lastResort if that can start.
 * Each dropped entry or fallback adds a sentence to notes, and Chooser only keeps a reference to
 * the environment, so the environment must outlive it.
 */
#include "platform/display/platform_choice.h"

#include <string_view>

namespace vantor {
namespace {

// Only spaces and tabs are stripped, so " xcb " becomes "xcb". An all-blank piece gives an empty
// string, which entriesOf then drops.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// The entries of a QT_QPA_PLATFORM value, in order, empty ones left out.
std::vector<std::string> entriesOf(const std::string& value) {
    std::vector<std::string> entries;
    std::string_view rest = value;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        if (std::string entry = trimmed(rest.substr(0, end)); !entry.empty())
            entries.push_back(std::move(entry));
        // Without another ';' the remainder becomes empty and the loop ends. With "a;;b" the
        // middle piece trims to empty and is skipped, and a trailing ';' adds nothing.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return entries;
}

// "wayland:option" names the plugin "wayland".
std::string pluginOf(const std::string& entry) {
    // Without a ':' the find gives npos and substr keeps the whole entry, so "xcb" names "xcb".
    return entry.substr(0, entry.find(':'));
}

bool isWayland(const std::string& plugin) {
    // This is a prefix test, so "wayland-egl" also counts as Wayland and needs a reachable
    // compositor.
    return plugin.rfind("wayland", 0) == 0;
}

std::string packageHint(const std::string& plugin) {
    if (isWayland(plugin))
        return " (Debian package qt6-wayland)";
    if (plugin == "xcb")
        return " (Debian package libqt6gui6)";
    return {};
}

class Chooser {
public:
    explicit Chooser(const DisplayEnvironment& env) : env_(env) {}

    // Empty when the plugin can start; otherwise why not.
    std::string problemWith(const std::string& plugin) const {
        // The plugin key must match exactly, so "wayland-egl" starts only if that key itself is in
        // the set.
        if (env_.plugins.count(plugin) == 0)
            return "the Qt platform plugin \"" + plugin + "\" is not installed" +
                   packageHint(plugin);
        // Reachability matters only for Wayland plugins, so "offscreen" passes once it is
        // installed.
        if (isWayland(plugin) && !env_.waylandReachable)
            return "no Wayland compositor answers at WAYLAND_DISPLAY=" +
                   (env_.waylandDisplay.empty() ? std::string("wayland-0") : env_.waylandDisplay);
        if (plugin == "xcb" && env_.x11Display.empty())
            return "DISPLAY is not set, so there is no X server to open";
        return {};
    }

    bool usable(const std::string& plugin) const { return problemWith(plugin).empty(); }

    // The session's own window systems, native Wayland first.
    std::vector<std::string> sessionPlatforms() const {
        std::vector<std::string> list;
        // Wayland is offered only when WAYLAND_DISPLAY is set, even if waylandReachable is true
        // for another reason.
        if (!env_.waylandDisplay.empty() && usable("wayland"))
            list.push_back("wayland");
        // xcb is appended after Wayland, so a Wayland session with DISPLAY set gives "wayland;xcb"
        // and Qt falls back to X11 by itself.
        if (usable("xcb"))
            list.push_back("xcb");
        return list;
    }

private:
    const DisplayEnvironment& env_;
};

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& item : list)
        out += (out.empty() ? "" : ";") + item;
    return out;
}

// Gives the window-system name for the "starting on ... instead" note.
std::string describe(const std::string& platform) {
    if (platform == "xcb")
        return "X11 (xcb)";
    if (isWayland(platform))
        return "Wayland";
    return platform;
}

}  // namespace

PlatformChoice choosePlatform(const DisplayEnvironment& env, const std::string& lastResort) {
    const Chooser chooser(env);
    PlatformChoice choice;

    const std::vector<std::string> requested = entriesOf(env.requested);
    if (!requested.empty()) {
        std::vector<std::string> kept;
        for (const std::string& entry : requested) {
            // Only the plugin part is checked, but the whole entry is kept, so "wayland:nogl"
            // stays with its options.
            if (chooser.usable(pluginOf(entry)))
                kept.push_back(entry);
            else
                choice.notes.push_back("cannot use \"" + entry + "\" from QT_QPA_PLATFORM: " +
                                       chooser.problemWith(pluginOf(entry)));
        }
        // When every entry was dropped, the notes gathered so far stay, and the choice falls
        // through to the session platforms.
        if (!kept.empty()) {
            choice.platform = joined(kept);
            return choice;
        }
    }

    const std::vector<std::string> session = chooser.sessionPlatforms();
    // The notes below can add up, one for each display that is set, and the "neither" note appears
    // only when both are empty.
    if (session.empty()) {
        if (env.waylandDisplay.empty() && env.x11Display.empty())
            choice.notes.push_back(
                "no display to open: neither WAYLAND_DISPLAY nor DISPLAY is set (start the "
                "program inside a desktop session)");
        if (!env.waylandDisplay.empty())
            choice.notes.push_back("cannot start on Wayland: " + chooser.problemWith("wayland"));
        if (!env.x11Display.empty())
            choice.notes.push_back("cannot start on X11: " + chooser.problemWith("xcb"));
        // lastResort is checked with the same rules, so one that is not installed leaves the
        // platform empty.
        if (!lastResort.empty() && chooser.usable(lastResort)) {
            // This replaces every earlier note, so a program working without a screen gets exactly
            // one note.
            choice.notes = {"no display to open: working without one (" + lastResort + ")"};
            choice.platform = lastResort;
        }
        return choice;
    }
    // With a request, the fallback note follows the per-entry notes: a missing "wayland" plugin
    // gives two notes. Without a request, only a Wayland session that ends up on xcb is told why.
    choice.platform = joined(session);
    if (!requested.empty())
        choice.notes.push_back("starting on " + describe(session.front()) + " instead");
    else if (!env.waylandDisplay.empty() && session.front() != "wayland")
        choice.notes.push_back("cannot start on Wayland: " + chooser.problemWith("wayland") +
                               "; running on X11 (XWayland) instead");
    return choice;
}

}  // namespace vantor
