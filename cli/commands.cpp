/*
 * Runs vantorctl command lines: parses the options, splits the arguments at ";" into a chain of
 * commands found in the command tables, and prints each result as text or JSON. The whole line is
 * either handed to a program that holds the settings, or the chain runs on a Context. runWith is
 * the shared core: run() uses the process's standard streams and a hand-off, while runHosted()
 * uses in-memory streams and a CommandHost and never hands off. Errors come as CtlError and are
 * printed by reportError, with a partial-chain report when earlier commands had already changed
 * something.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cli/command_channel.h"
#include "cli/command_host.h"
#include "cli/ctl_error.h"

namespace vantor::ctl {

namespace {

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
    "  --json            print results, and errors on standard error, as JSON\n"
    "  --help, --version\n"
    "The options may also follow the command.\n"
    "\n"
    "commands:\n";

// Collects the tables in a fixed order: toolHelp lists the commands in this order, and findCommand
// returns the first match for a name.
std::vector<const Command*> allCommands() {
    std::vector<const Command*> all;
    for (auto list :
         {settingCommands(), profileCommands(), macroCommands(), deviceCommands(), listCommands()})
        for (const Command& c : list)
            all.push_back(&c);
    return all;
}

// With --json each result is one JSON line; otherwise its text form is printed as it is.
void print(const Context& context, const JsonValue& result, FILE* out) {
    const std::string text = context.options().json ? result.json() + "\n" : result.text();
    std::fputs(text.c_str(), out);
}

using Chain = std::vector<std::pair<const Command*, Args>>;

// Rebuilds the command as typed, for messages: the command polling with argument 500 gives
// "polling 500".
std::string commandLine(const Command& command, const Args& args) {
    std::string line(command.name);
    for (const std::string& a : args)
        line += " " + a;
    return line;
}

// Runs the commands in order. When one fails after earlier ones changed the
// settings or the mouse, the run ends with kExitPartial and names them: they
// stay applied, and "nothing changed" would not be true.
void runChain(Context& context, const Chain& chain, FILE* out) {
    std::vector<std::string> applied;
    for (const auto& [cmd, args] : chain) {
        // A command counts as applied only if it raised the context's change count, so commands
        // that changed nothing are never named as applied.
        const int changesBefore = context.changes();
        try {
            print(context, cmd->run(context, args), out);
        } catch (CtlError& e) {
            // When nothing was applied yet, the error goes on unchanged, with its own code.
            if (applied.empty())
                throw;
            e.failedCommand = commandLine(*cmd, args);
            e.applied = applied;
            // Rewrites the caught error in place and rethrows that same object, so runWith's
            // handler sees the partial report and exits with kExitPartial.
            e.code = kExitPartial;
            throw;
        }
        if (context.changes() > changesBefore)
            applied.push_back(commandLine(*cmd, args));
    }
}

void reportError(bool json, const CtlError& e, FILE* out, FILE* err) {
    // Flushes what earlier commands printed, so it appears before the error when both streams go
    // to one terminal.
    std::fflush(out);
    if (json) {
        JsonValue error = JsonValue::object().set("error", e.message).set("exit-code", e.code);
        if (!e.applied.empty()) {
            JsonValue applied = JsonValue::array();
            for (const std::string& a : e.applied)
                applied.push(a);
            error.set("failed-command", e.failedCommand).set("applied", std::move(applied));
        }
        std::fprintf(err, "%s\n", error.json().c_str());
        return;
    }
    if (e.applied.empty()) {
        std::fprintf(err, "vantorctl: %s\n", e.message.c_str());
        return;
    }
    // Joins the applied commands with "; " as they would be typed in a chain: "a 1" and "b 2" give
    // "a 1; b 2".
    std::string done;
    for (const std::string& a : e.applied)
        done += (done.empty() ? "" : "; ") + a;
    std::fprintf(err,
                 "vantorctl: %s: %s\nvantorctl: stopped there; applied and saved before it: %s\n",
                 e.failedCommand.c_str(), e.message.c_str(), done.c_str());
}

}  // namespace

// Linear search over every table on each call.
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
        // Only the first line of each command's usage goes in the tool help.
        out += "  " + usage.substr(0, usage.find('\n')) + "\n";
    }
    out +=
        "\nCommands separated by \";\" (a word of its own) run one after the other on the\n"
        "same mouse: the first that fails stops the run.\n"
        "`vantorctl COMMAND --help` describes one command.\n"
        "Exit status:\n"
        "  0  done\n"
        "  1  a file or the mouse failed while the command ran (the message says what)\n"
        "  2  usage error or refused value: nothing was sent or written\n"
        "  3  no mouse found: nothing was changed\n"
        "  4  a command of a chain failed after earlier ones were applied and saved:\n"
        "     the run stopped there and the message names the applied commands\n";
    return out;
}

std::string commandHelp(const Command& c) {
    std::string usage(c.usage);
    std::string out;
    std::size_t start = 0;
    // Prefixes every line of a multi-line usage: "a\nb" gives two "usage: vantorctl" lines. On the
    // last line find returns npos, substr takes the rest, and the loop ends.
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        out += "usage: vantorctl " + usage.substr(start, end - start) + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out + "\n" + std::string(c.help) + "\n";
}

namespace {

// The program behind run() and runHosted(): prints on `out` and `err`; with
// a host the commands run on its settings, else `handOff` is offered the
// whole command line first.
int runWith(const std::vector<std::string>& arguments, FILE* out, FILE* err, CommandHost* host,
            const HandOff& handOff, const std::filesystem::path& workingFolder = {}) {
    // Errors go out as JSON when --json is among the arguments, even when
    // the options themselves do not parse.
    const bool json = std::find(arguments.begin(), arguments.end(), "--json") != arguments.end();
    try {
        // Options are settled first: --version wins over everything, then --help without a command
        // prints the tool help.
        const GlobalOptions options = parseGlobalOptions(arguments);
        if (options.version) {
            std::fprintf(out, "vantorctl %s\n", VANTOR_VERSION);
            return kExitOk;
        }
        if (options.command.empty()) {
            if (options.help) {
                std::fputs(toolHelp().c_str(), out);
                return kExitOk;
            }
            usageError("no command given (see vantorctl --help)");
        }
        const Command* command = findCommand(options.command);
        // "help" is not in the tables; the command it describes is its first argument, and without
        // one it prints the tool help.
        if (command == nullptr && options.command == "help") {
            if (options.args.empty()) {
                std::fputs(toolHelp().c_str(), out);
                return kExitOk;
            }
            command = findCommand(options.args[0]);
            if (command == nullptr)
                usageError("unknown command \"" + options.args[0] + "\" (see vantorctl --help)");
            std::fputs(commandHelp(*command).c_str(), out);
            return kExitOk;
        }
        if (command == nullptr)
            usageError("unknown command \"" + options.command + "\" (see vantorctl --help)");
        // Commands separated by ";" run in order on the same mouse and files.
        Chain chain{{command, {}}};
        // Every ";" opens a new entry whose command is still only its first word. "polling 500 ;
        // show" gives the entries polling with [500] and null with [show].
        for (const std::string& a : options.args) {
            if (a != ";") {
                chain.back().second.push_back(a);
                continue;
            }
            chain.push_back({nullptr, {}});
        }
        // Resolves those entries before anything runs, so a ";" at the end, two in a row, or an
        // unknown name later in the chain is a usage error with nothing applied.
        for (auto& [cmd, args] : chain) {
            if (!cmd) {
                if (args.empty())
                    usageError("a \";\" must be followed by a command");
                cmd = findCommand(args[0]);
                if (!cmd)
                    usageError("unknown command \"" + args[0] + "\" (see vantorctl --help)");
                args.erase(args.begin());
            }
            // A global --help, or -h or --help among a command's arguments, prints that command's
            // help and runs nothing; the first such entry of the chain decides.
            if (options.help || std::find_if(args.begin(), args.end(), [](const std::string& a) {
                                    return a == "--help" || a == "-h";
                                }) != args.end()) {
                std::fputs(commandHelp(*cmd).c_str(), out);
                return kExitOk;
            }
        }
        // The lists need no settings, so they never wait for a program.
        const auto listOnly = [&chain] {
            // A command is a list command when its address lies inside the listCommands span. This
            // relies on findCommand returning pointers into the same storage that listCommands
            // returns.
            const std::span<const Command> lists = listCommands();
            return std::all_of(chain.begin(), chain.end(), [&](const auto& entry) {
                return entry.first >= lists.data() && entry.first < lists.data() + lists.size();
            });
        };
        // Only runs without a host offer the line, and a chain made only of list commands never
        // does. The whole original argument list goes over, not the parsed chain.
        if (host == nullptr && handOff && !listOnly()) {
            if (const std::optional<HostedReply> reply = handOff(options, arguments)) {
                // Output is written and flushed before the error text, and the program's exit code
                // becomes this run's.
                std::fputs(reply->out.c_str(), out);
                std::fflush(out);
                std::fputs(reply->err.c_str(), err);
                return reply->code;
            }
        }
        // Reached when there is no hand-off, nobody answered, or a host is given; the working
        // folder is empty for run().
        Context context(options, host, workingFolder);
        runChain(context, chain, out);
        return kExitOk;
    } catch (const CtlError& e) {
        reportError(json, e, out, err);
        return e.code;
    } catch (const std::exception& e) {
        // Never lets a program that runs the commands for vantorctl end.
        reportError(json, CtlError{kExitFailure, e.what(), {}, {}}, out, err);
        return kExitFailure;
    }
}

}  // namespace

int run(const std::vector<std::string>& arguments, const HandOff& handOff) {
    return runWith(arguments, stdout, stderr, nullptr, handOff);
}

// Captures what the commands print in two open_memstream buffers. The pointers and sizes are only
// final after fclose, so both streams are closed before the text is copied and the buffers freed.
HostedReply runHosted(const HostedRequest& request, CommandHost& host) {
    HostedReply reply;
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    FILE* out = ::open_memstream(&outText, &outSize);
    FILE* err = ::open_memstream(&errText, &errSize);
    // If either stream failed to open, whichever did open is closed, and both buffers are freed
    // (free of a null pointer does nothing).
    if (out == nullptr || err == nullptr) {
        if (out != nullptr)
            std::fclose(out);
        if (err != nullptr)
            std::fclose(err);
        std::free(outText);
        std::free(errText);
        return {kExitFailure, {}, "vantorctl: the desktop program could not run the command\n"};
    }
    // The hand-off is empty and a host is given, so the commands never offer the line again and
    // work on the host's settings.
    reply.code = runWith(request.arguments, out, err, &host, {}, request.workingFolder);
    std::fclose(out);
    std::fclose(err);
    reply.out.assign(outText, outSize);
    reply.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return reply;
}

}  // namespace vantor::ctl
