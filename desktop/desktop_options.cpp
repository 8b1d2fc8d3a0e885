/*
 * Turns the desktop program's arguments into DesktopOptions. The config folder option is taken out
 * first, then each remaining argument is matched in turn, and the first problem stops parsing with
 * its message in error.
 */
#include "desktop/desktop_options.h"

#include "app/app_folders.h"

namespace vantor {

DesktopOptions parseDesktopOptions(const std::vector<std::string>& arguments) {
    DesktopOptions o;
    const ConfigDirOption configDir = takeConfigDirOption(arguments);
    if (!configDir.error.empty()) {
        o.error = configDir.error;
        return o;
    }
    o.configDir = configDir.folder;
    const std::vector<std::string>& rest = configDir.otherArguments;
    // An index, not a range loop, because the spaced form of --demo-control consumes the following
    // argument by advancing i.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--demo") {
            o.demo = true;
        } else if (a == "--minimized") {
            o.minimized = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--demo-control" || a.rfind("--demo-control=", 0) == 0) {
            std::string value;
            if (a == "--demo-control") {
                if (i + 1 >= rest.size()) {
                    o.error = "--demo-control needs a socket path";
                    return o;
                }
                // The next argument is taken as it is, even when it looks like an option:
                // "--demo-control --trace" makes "--trace" the socket path.
                value = rest[++i];
            } else {
                // Everything after the first '=' is the path: "--demo-control=/s" gives "/s", and
                // "--demo-control=" gives an empty value, refused below.
                value = a.substr(a.find('=') + 1);
            }
            if (value.empty()) {
                o.error = "--demo-control needs a socket path";
                return o;
            }
            o.demoControl = value;
        } else {
            o.error = "unknown option \"" + a + "\"";
            return o;
        }
    }
    // Checked after the loop so --demo may come before or after --demo-control; options parsed
    // earlier stay set alongside the error.
    if (!o.demoControl.empty() && !o.demo)
        o.error = "--demo-control works with --demo only";
    return o;
}

std::string desktopUsage() {
    return "usage: vantor [--config-dir DIR] [--minimized] [--trace] [--demo [--demo-control "
           "PATH]]\n"
           "       vantor --help | --version\n"
           "\n"
           "Configures the gaming mouse: DPI levels, lighting, buttons, polling rate,\n"
           "sleep time and profiles.\n"
           "\n"
           "  --config-dir DIR     keep the settings in DIR\n"
           "  --minimized          start in the notification area; the window comes up\n"
           "                       when the icon is used or the mouse answers\n"
           "  --demo               run on the virtual mouse (cable and receiver attached),\n"
           "                       with settings of its own unless --config-dir is given\n"
           "  --demo-control PATH  with --demo: take vantor-demo commands on the local\n"
           "                       socket PATH (press buttons, plug, unplug, battery)\n"
           "  --trace              print every frame sent to and received from the mouse\n"
           "  --help               print this text\n"
           "  --version            print the version\n";
}

}  // namespace vantor
