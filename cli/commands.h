// The command table of vantorctl: each command's name, its usage and help
// text, and its handler. run() is the whole program behind main().
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_channel.h"
#include "cli/context.h"

namespace vantor::ctl {

struct Command {
    std::string_view name;
    std::string_view usage;  // after "vantorctl "
    std::string_view help;   // the lines after the usage
    JsonValue (*run)(Context& context, const Args& args);
};

std::span<const Command> settingCommands();
std::span<const Command> profileCommands();
std::span<const Command> deviceCommands();
std::span<const Command> listCommands();
std::span<const Command> macroCommands();

std::string toolHelp();
std::string commandHelp(const Command& command);
const Command* findCommand(std::string_view name);

// Offers a whole command line to a program that holds the settings folder:
// its reply, or nothing when no such program runs (the run goes on itself).
using HandOff = std::function<std::optional<HostedReply>(
    const GlobalOptions& options, const std::vector<std::string>& arguments)>;

// The program: parses the arguments, runs the command, prints its result on
// standard output and any error as one line on standard error. Returns the
// exit code. A command line that needs the settings is offered to `handOff`
// first.
int run(const std::vector<std::string>& arguments, const HandOff& handOff);

// The same, run by a program that holds the settings (the desktop program,
// for a vantorctl that handed it the command line): the commands work on
// the host's settings, and what they print comes back as text.
// File names are taken relative to the request's working folder.
HostedReply runHosted(const HostedRequest& request, CommandHost& host);

}  // namespace vantor::ctl
