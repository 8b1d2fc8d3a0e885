// Which program opens the desktop's own mouse settings: chosen from the
// desktop named by XDG_CURRENT_DESKTOP and the programs found on PATH. No Qt:
// the window starts the command it is given (system_mouse_settings.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct LaunchCommand {
    std::string program;  // full path of the executable
    std::vector<std::string> arguments;

    bool operator==(const LaunchCommand&) const = default;
};

// Finds an executable by name: its full path, or nullopt.
using PathLookup = std::function<std::optional<std::string>(std::string_view name)>;

// A lookup over a PATH value (folders separated by ':'). Empty and relative
// entries are skipped, so a program is never picked up from whatever the
// current folder happens to be; a match is a regular file the user may run.
PathLookup searchPath(std::string pathVariable);

// The command for the first program of the session's desktops that is on
// the PATH. `currentDesktop` is XDG_CURRENT_DESKTOP: desktop names separated
// by ':', most specific first ("ubuntu:GNOME", "Budgie:GNOME"), matched
// without regard to case. When no name is known (an empty value, a bare
// window manager), the programs that run outside their own desktop are
// tried. nullopt when nothing suitable is installed.
std::optional<LaunchCommand> findMouseSettingsCommand(const std::string& currentDesktop,
                                                      const PathLookup& lookup);

// The program names findMouseSettingsCommand looks for on that desktop, in
// order, without duplicates: what a notice names when none was found.
std::vector<std::string> mouseSettingsProgramsFor(const std::string& currentDesktop);

}  // namespace vantor
