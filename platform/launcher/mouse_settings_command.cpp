#include "platform/launcher/mouse_settings_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace vantor {

namespace {

struct SettingsProgram {
    std::string_view desktop;   // an XDG_CURRENT_DESKTOP name, lower case
    std::string_view program;   // looked up on PATH
    std::string_view argument;  // the mouse page; empty when the program is the page
    bool runsElsewhere;         // also works outside its own desktop
};

// In order of preference within each desktop. Plasma 6 comes before Plasma 5;
// the single-page kcmshell before the full System Settings.
constexpr SettingsProgram kPrograms[] = {
    {"gnome", "gnome-control-center", "mouse", false},
    {"unity", "gnome-control-center", "mouse", false},
    {"budgie", "budgie-control-center", "mouse", false},
    {"kde", "kcmshell6", "kcm_mouse", true},
    {"kde", "kcmshell5", "kcm_mouse", true},
    {"kde", "systemsettings", "kcm_mouse", false},
    {"kde", "systemsettings5", "kcm_mouse", false},
    {"xfce", "xfce4-mouse-settings", "", true},
    {"x-cinnamon", "cinnamon-settings", "mouse", false},
    {"cinnamon", "cinnamon-settings", "mouse", false},
    {"mate", "mate-mouse-properties", "", true},
    {"lxqt", "lxqt-config-input", "", true},
    {"lxde", "lxinput", "", true},
};

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string> splitColons(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(':', start), text.size());
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The table rows to try for a session, in order.
std::vector<const SettingsProgram*> candidatesFor(const std::string& currentDesktop) {
    std::vector<const SettingsProgram*> rows;
    for (const std::string& name : splitColons(currentDesktop)) {
        const std::string key = lowerCase(name);
        for (const SettingsProgram& row : kPrograms) {
            if (row.desktop == key)
                rows.push_back(&row);
        }
    }
    if (rows.empty()) {
        for (const SettingsProgram& row : kPrograms) {
            if (row.runsElsewhere)
                rows.push_back(&row);
        }
    }
    return rows;
}

bool isRunnableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

PathLookup searchPath(std::string pathVariable) {
    return
        [folders = splitColons(pathVariable)](std::string_view name) -> std::optional<std::string> {
            if (name.empty() || name.find('/') != std::string_view::npos)
                return std::nullopt;
            for (const std::string& folder : folders) {
                if (folder.empty() || folder.front() != '/')
                    continue;
                std::string candidate = folder;
                if (candidate.back() != '/')
                    candidate += '/';
                candidate += name;
                if (isRunnableFile(candidate))
                    return candidate;
            }
            return std::nullopt;
        };
}

std::optional<LaunchCommand> findMouseSettingsCommand(const std::string& currentDesktop,
                                                      const PathLookup& lookup) {
    for (const SettingsProgram* row : candidatesFor(currentDesktop)) {
        if (std::optional<std::string> path = lookup(row->program)) {
            LaunchCommand command{std::move(*path), {}};
            if (!row->argument.empty())
                command.arguments.emplace_back(row->argument);
            return command;
        }
    }
    return std::nullopt;
}

std::vector<std::string> mouseSettingsProgramsFor(const std::string& currentDesktop) {
    std::vector<std::string> names;
    for (const SettingsProgram* row : candidatesFor(currentDesktop)) {
        if (std::find(names.begin(), names.end(), row->program) == names.end())
            names.emplace_back(row->program);
    }
    return names;
}

}  // namespace vantor
