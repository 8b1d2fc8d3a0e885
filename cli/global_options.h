// The options before the command:
//   vantorctl [--config-dir DIR] [--device auto|sim[:LINK]] [--sensor HEX]
//             [--trace] [--json] COMMAND ...
// LINK picks how the virtual mouse is connected: cable (the default),
// receiver, both, none (no mouse at all) or denied (present, but without
// access rights, as without the udev rule).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/profile_settings.h"
#include "session/device_session.h"

namespace vantor::ctl {

enum class DeviceChoice { Auto, Sim };
using SimLink = VirtualLinks;

struct GlobalOptions {
    std::optional<std::filesystem::path> configDir;
    DeviceChoice device = DeviceChoice::Auto;
    SimLink simLink = SimLink::Cable;
    SensorId simSensor = kDefaultSensor;
    bool trace = false;
    bool json = false;
    bool help = false;
    bool version = false;
    std::string command;            // empty with --help or --version alone
    std::vector<std::string> args;  // after the command
};

// Throws a usage error for an unknown option, a missing or bad value, or a
// sensor given without --device sim. The options may also follow the
// command, anywhere among its arguments.
GlobalOptions parseGlobalOptions(const std::vector<std::string>& arguments);

// "3335", "0x3335": one of the six known sensor types.
std::optional<SensorId> parseSensor(const std::string& text);

}  // namespace vantor::ctl
