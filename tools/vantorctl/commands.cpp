/*
 * Dispatches a vantorctl command line. The global options are parsed first, then the command is
 * looked up by name across the setting, profile and device command tables, and any further
 * commands joined by ";" are split off into a chain. Help and version requests are answered before
 * any Context is built. Each chained command then runs in order on one shared Context and prints
 * its result as text or JSON. The first CtlError stops the chain and its code becomes the exit
 * status.
 */
#include "tools/vantorctl/commands.h"

#include <algorithm>
#include <cstdio>

#include "tools/vantorctl/ctl_error.h"

namespace vantor::ctl {

namespace {

// Only the head of the tool help; toolHelp appends one line per command and the closing notes on
// chaining and exit status.
constexpr std::string_view kToolUsage =
    "usage: vantorctl [--config-dir DIR] [--device auto|sim[:LINK]] [--sensor HEX]\n"
    "                 [--trace] [--json] COMMAND [ARGUMENTS]\n"
    "\n"
    "Configures the mouse from the command line, with the same files and rules as the\n"
    "desktop program. Every change is sent to the mouse at once and saved.\n"
    "\n"
    "options:\n"
    "  --config-dir DIR  keep the settings in DIR instead of the user data folder\n"
    "  --device auto     the real mouse, by cable or through its receiver (default)\n"
    "  --device sim      a fresh virtual mouse; LINK is cable (default), receiver,\n"
    "                    both, none or denied\n"
    "  --sensor HEX      the virtual mouse's sensor (default 3335)\n"
    "  --trace           print every frame sent (\"> \") and report received (\"< \")\n"
    "  --json            print results as JSON\n"
    "  --help, --version\n"
    "\n"
    "commands:\n";

// Pointers into the tables the three functions return, in setting, profile, device order; that
// order sets both the help listing and which entry findCommand meets first for a name.
std::vector<const Command*> allCommands() {
    std::vector<const Command*> all;
    for (auto list : {settingCommands(), profileCommands(), deviceCommands()})
        for (const Command& c : list)
            all.push_back(&c);
    return all;
}

// With --json each result is written as one JSON line with a newline added; otherwise its text
// form is written as it is.
void print(const Context& context, const JsonValue& result) {
    const std::string out = context.options().json ? result.json() + "\n" : result.text();
    std::fputs(out.c_str(), stdout);
}

}  // namespace

// Linear search; nullptr for an unknown name, which every caller here turns into a usage error.
const Command* findCommand(std::string_view name) {
    for (const Command* c : allCommands())
        if (c->name == name)
            return c;
    return nullptr;
}

std::string toolHelp() {
    std::string out(kToolUsage);
    for (const Command* c : allCommands()) {
        std::string usage(c->usage);
        // Only the first line of a multi-line usage is listed, e.g. "profile [list]" for the
        // profile command.
        out += "  " + usage.substr(0, usage.find('\n')) + "\n";
    }
    out +=
        "\nCommands separated by \";\" (a word of its own) run one after the other on the\n"
        "same mouse: the first that fails stops the run.\n"
        "`vantorctl COMMAND --help` describes one command.\n"
        "Exit status: 0 done, 1 a file or the mouse failed, 2 usage error or refused\n"
        "value (nothing changed), 3 no mouse found (nothing changed).\n";
    return out;
}

std::string commandHelp(const Command& c) {
    std::string usage(c.usage);
    std::string out;
    std::size_t start = 0;
    // Every line of the usage gets its own "usage: vantorctl" prefix, so the three-line macro
    // usage gives three usage lines, then a blank line and the help text.
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        out += "usage: vantorctl " + usage.substr(start, end - start) + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out + "\n" + std::string(c.help) + "\n";
}

int run(const std::vector<std::string>& arguments) {
    try {
        const GlobalOptions options = parseGlobalOptions(arguments);
        if (options.version) {
            std::printf("vantorctl %s\n", VANTOR_VERSION);
            return kExitOk;
        }
        if (options.command.empty()) {
            if (options.help) {
                std::fputs(toolHelp().c_str(), stdout);
                return kExitOk;
            }
            usageError("no command given (see vantorctl --help)");
        }
        const Command* command = findCommand(options.command);
        // "help" acts as a pseudo-command only while no real command has that name: alone it
        // prints the tool help, "help NAME" prints that command's help.
        if (command == nullptr && options.command == "help") {
            if (options.args.empty()) {
                std::fputs(toolHelp().c_str(), stdout);
                return kExitOk;
            }
            command = findCommand(options.args[0]);
            if (command == nullptr)
                usageError("unknown command \"" + options.args[0] + "\" (see vantorctl --help)");
            std::fputs(commandHelp(*command).c_str(), stdout);
            return kExitOk;
        }
        if (command == nullptr)
            usageError("unknown command \"" + options.command + "\" (see vantorctl --help)");
        // Commands separated by ";" run in order on the same mouse and files.
        std::vector<std::pair<const Command*, Args>> chain{{command, {}}};
        // Each ";" opens a new entry with no command yet, and the word after it is resolved below;
        // "show ; profile switch 2" gives show with no arguments, then an entry whose arguments
        // are profile, switch, 2.
        for (const std::string& a : options.args) {
            if (a != ";") {
                chain.back().second.push_back(a);
                continue;
            }
            chain.push_back({nullptr, {}});
        }
        for (auto& [cmd, args] : chain) {
            if (!cmd) {
                // A trailing ";" or two in a row leave an entry with no words.
                if (args.empty())
                    usageError("a \";\" must be followed by a command");
                cmd = findCommand(args[0]);
                if (!cmd)
                    usageError("unknown command \"" + args[0] + "\" (see vantorctl --help)");
                args.erase(args.begin());
            }
            // Help is checked for every chained command before any of them runs, so "show ;
            // profile --help" prints the profile help and runs nothing; a global --help shows the
            // first command's help.
            if (options.help || std::find_if(args.begin(), args.end(), [](const std::string& a) {
                                    return a == "--help" || a == "-h";
                                }) != args.end()) {
                std::fputs(commandHelp(*cmd).c_str(), stdout);
                return kExitOk;
            }
        }
        // One Context for the whole chain, so later commands work on the settings and mouse as
        // earlier ones left them.
        Context context(options);
        for (const auto& [cmd, args] : chain)
            print(context, cmd->run(context, args));
        return kExitOk;
    } catch (const CtlError& e) {
        // Results already printed by commands that ran are flushed first, so they come out before
        // the error line.
        std::fflush(stdout);
        std::fprintf(stderr, "vantorctl: %s\n", e.message.c_str());
        return e.code;
    }
}

}  // namespace vantor::ctl
