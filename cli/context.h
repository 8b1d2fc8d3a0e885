// What every command handler gets: the global options, the settings (read on
// first use, so a usage error is found before any file is touched), and the
// helpers that parse arguments the same way for every command.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/device_session.h"
#include "cli/global_options.h"
#include "cli/json_value.h"
#include "cli/settings_session.h"
#include "edit/edit_result.h"

namespace vantor::ctl {

class CommandHost;

using Args = std::vector<std::string>;

class Context {
public:
    // With a host, the commands run on the host's settings and hand it their
    // sends and saves; the mouse itself is the host's.
    // `workingFolder`: where the command line was given, for the file names
    // in it (empty: this process's own).
    explicit Context(GlobalOptions options, CommandHost* host = nullptr,
                     std::filesystem::path workingFolder = {})
        : options_(std::move(options)), host_(host), workingFolder_(std::move(workingFolder)) {}

    const GlobalOptions& options() const { return options_; }
    SettingsSession& settings();
    CommandHost* host() const { return host_; }
    // A file named on the command line, relative to where it was given.
    std::filesystem::path userFile(const std::string& name) const;

    // The mouse, found on first use and kept for the rest of the run; its
    // device image is seeded once, as the desktop program seeds it at start,
    // from the current profile as this run found it: edits earlier in the run
    // that sent nothing (an import) have not reached the mouse, so the image
    // must not claim them. Throws the no-device error (exit 3).
    DeviceSession& device();
    bool deviceOpen() const { return device_ != nullptr; }
    MacroContext macroContext();
    // Waits for the writer; throws a failure naming the frames that did not
    // reach the mouse. Returns the frames sent since the last call.
    int finishWrites();

    // Counts the commands' changes (a file written, a frame sent), so a chain
    // that stops part way can tell what was already applied.
    void noteChange() { ++changes_; }
    int changes() const { return changes_; }

    // Runs a setting rule as the desktop program does: the rule first (a
    // refusal ends the run with exit 2, nothing opened, sent or written); when
    // it flags a command group, the mouse is found (exit 3 when it is not,
    // nothing written), its image seeded as `device` says, and the
    // apply operation run; then the files are saved.
    JsonValue change(const std::string& what,
                     const std::function<edit::EditResult(SettingsSession&)>& rule);

    // Saves `library` as the main macro library (a host saves it itself);
    // throws a failure naming the file when it cannot be written.
    void saveMacros(const MacroLibrary& library);

private:
    GlobalOptions options_;
    CommandHost* host_ = nullptr;
    std::filesystem::path workingFolder_;
    std::unique_ptr<SettingsSession> settings_;
    ProfileSettings mouseHolds_;  // the current profile as loaded: the device image's seed
    std::unique_ptr<DeviceSession> device_;  // after settings_: it reads its step table
    int framesReported_ = 0;
    int changes_ = 0;
};

// Argument helpers; each throws a usage error that names the argument.
int intArg(const std::string& text, const std::string& what);
Colour colourArg(const std::string& text);
bool onOffArg(const std::string& text, const std::string& what);
// A profile by number 1-5 or by its exact name; returns 0-4.
int profileArg(SettingsSession& s, const std::string& text);
void expectArgs(const Args& args, std::size_t min, std::size_t max, const std::string& usage);

// The note of a change that does not reach the mouse by itself.
inline constexpr const char* kNotOnMouse =
    "the mouse keeps what it had until the next change; `vantorctl apply --all` sends "
    "everything now";

// The result line of a change: what changed and how many frames went out.
JsonValue changeReport(const std::string& what, int framesSent);

}  // namespace vantor::ctl
