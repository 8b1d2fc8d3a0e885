/*
 * Turns the command line into a GlobalOptions. parseGlobalOptions walks the arguments and handles
 * help and version itself. Every other dash argument goes to takeGlobalOption, which reads values
 * through optionValue, parseDevice or parseSensor and writes into the options that OptionState
 * holds by reference. The first argument without a leading dash becomes the command, and global
 * options are still taken among the words after it. Checks that involve several options (the
 * collected --config-dir values and --sensor without --device sim) run only after every argument
 * is read, so option order does not matter for them.
 */
#include "cli/global_options.h"

#include <array>

#include "app/app_folders.h"
#include "cli/ctl_error.h"

namespace vantor::ctl {

namespace {

// The only ids parseSensor accepts; the --sensor error message lists the same six.
constexpr std::array<SensorId, 6> kKnownSensors = {0x3325, 0x3327, 0x3335, 0x3360, 0x3370, 0x3389};

// "--name VALUE" or "--name=VALUE" at arguments[i]; advances i past the value.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       const std::string& name) {
    // Only an exact name, or the name followed by "=", matches, so "--devices" gives nullopt and
    // is later reported as an unknown option. In the two-word form i is left on the value, and the
    // caller's ++i then steps past it.
    const std::string& a = arguments[i];
    if (a == name) {
        if (i + 1 >= arguments.size())
            usageError(name + " needs a value");
        return arguments[++i];
    }
    // "--device=sim" gives "sim"; "--device=" gives an empty value.
    if (a.rfind(name + "=", 0) == 0)
        return a.substr(name.size() + 1);
    return std::nullopt;
}

void parseDevice(const std::string& value, GlobalOptions& options) {
    if (value == "auto") {
        options.device = DeviceChoice::Auto;
        return;
    }
    const std::string sim = "sim";
    // Accepts "sim" alone or "sim:" followed by a link; "simx" fails because its fourth character
    // is not a colon.
    if (value.rfind(sim, 0) != 0 || (value.size() > 3 && value[3] != ':'))
        usageError("--device " + value + " is unknown: use auto or sim");
    options.device = DeviceChoice::Sim;
    // "sim" and "sim:" both leave nothing after the colon and get the cable link; "sim:receiver"
    // gives "receiver".
    const std::string link = value.size() > 4 ? value.substr(4) : "cable";
    if (link == "cable")
        options.simLink = SimLink::Cable;
    else if (link == "receiver")
        options.simLink = SimLink::Receiver;
    else if (link == "both")
        options.simLink = SimLink::Both;
    else if (link == "none")
        options.simLink = SimLink::None;
    else if (link == "denied")
        options.simLink = SimLink::Denied;
    else
        usageError("--device sim:" + link +
                   " is unknown: the links are cable, receiver, both, none, denied");
}

}  // namespace

std::optional<SensorId> parseSensor(const std::string& text) {
    std::string digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
        digits = digits.substr(2);
    // At most four hex digits, so stoul cannot overflow. The unprefixed form "3335" is read as hex
    // too, giving 0x3335.
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const auto id = static_cast<SensorId>(std::stoul(digits, nullptr, 16));
    // An id that parses but is not listed, such as 0x1234, still gives nullopt.
    for (SensorId known : kKnownSensors)
        if (known == id)
            return id;
    return std::nullopt;
}

namespace {

// Carries what takeGlobalOption needs across calls: the options it fills, every --config-dir seen
// as name/value pairs for takeConfigDirOption, and whether --sensor appeared, which can only be
// judged once --device is known.
struct OptionState {
    GlobalOptions& options;
    std::vector<std::string> configDirArgs;
    bool sensorGiven = false;
};

// Takes the global option at arguments[i] (advancing i past its value);
// false when arguments[i] is not one.
bool takeGlobalOption(const std::vector<std::string>& arguments, std::size_t& i,
                      OptionState& state) {
    GlobalOptions& options = state.options;
    const std::string& a = arguments[i];
    if (a == "--trace") {
        options.trace = true;
    } else if (a == "--json") {
        options.json = true;
    } else if (auto dir = optionValue(arguments, i, "--config-dir")) {
        state.configDirArgs.push_back("--config-dir");
        state.configDirArgs.push_back(*dir);
    } else if (auto device = optionValue(arguments, i, "--device")) {
        parseDevice(*device, options);
    } else if (auto sensor = optionValue(arguments, i, "--sensor")) {
        const auto id = parseSensor(*sensor);
        if (!id)
            usageError("--sensor " + *sensor +
                       " is unknown: the sensors are 3325, 3327, 3335, 3360, 3370, 3389");
        options.simSensor = *id;
        state.sensorGiven = true;
    } else {
        // Not a global option: the caller decides whether that is an error or a word of the
        // command.
        return false;
    }
    return true;
}

}  // namespace

GlobalOptions parseGlobalOptions(const std::vector<std::string>& arguments) {
    GlobalOptions options;
    OptionState state{options, {}, false};
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // The first word without a leading dash, an empty word included, ends the options and
        // becomes the command.
        if (a.empty() || a[0] != '-')
            break;
        // --help and --version are recognised only before the command; after it they pass into the
        // command's arguments.
        if (a == "--help" || a == "-h")
            options.help = true;
        else if (a == "--version")
            options.version = true;
        else if (!takeGlobalOption(arguments, i, state))
            usageError("unknown option " + a + " (see vantorctl --help)");
    }
    if (i < arguments.size()) {
        options.command = arguments[i];
        // The global options are taken after the command as well, as scripts
        // often append them; everything else belongs to the command.
        for (++i; i < arguments.size(); ++i)
            if (!takeGlobalOption(arguments, i, state))
                options.args.push_back(arguments[i]);
    }
    // All repeated --config-dir options reach takeConfigDirOption, and its error becomes a usage
    // error. "--config-dir=" yields an empty folder, which is refused with its own message.
    const ConfigDirOption dir = takeConfigDirOption(state.configDirArgs);
    if (!dir.error.empty())
        usageError(dir.error);
    if (dir.folder && dir.folder->empty())
        usageError("--config-dir needs a folder");
    options.configDir = dir.folder;
    // Checked last, so --sensor may come before --device sim.
    if (state.sensorGiven && options.device != DeviceChoice::Sim)
        usageError("--sensor sets the virtual mouse's sensor: it needs --device sim");
    return options;
}

}  // namespace vantor::ctl
