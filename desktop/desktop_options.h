// The command line of the desktop program:
//   vantor [--config-dir DIR] [--minimized] [--trace] [--demo [--demo-control PATH]]
//   vantor --help | --version
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct DesktopOptions {
    std::optional<std::filesystem::path> configDir;
    bool demo = false;        // the virtual mouse instead of the real one
    std::string demoControl;  // the demo's control socket; empty: none
    bool minimized = false;   // start in the notification area (the login autostart)
    bool trace = false;       // every frame on standard output
    bool help = false;
    bool version = false;
    std::string error;  // a bad command line: what is wrong
};

// `arguments` without the program name.
DesktopOptions parseDesktopOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string desktopUsage();

}  // namespace vantor
