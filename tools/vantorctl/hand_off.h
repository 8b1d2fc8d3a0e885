// The standalone tool's side of the command channel (cli/command_channel.h):
// while a desktop program holds the settings folder, vantorctl hands it the
// whole command line instead of writing beside it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_channel.h"
#include "cli/global_options.h"

namespace vantor::ctl {

// How long vantorctl waits for a running program, at each step: to be
// connected, to have sent the request, for the command to be applied, and
// for it to be saved. $VANTORCTL_TIMEOUT (whole seconds, 1-3600), else 30 s.
std::chrono::milliseconds handOffWait();

// Sends the arguments to the program listening on `socket` and waits for its
// reply. Nothing (the caller runs the command itself) when no program of
// this user listens there. Every wait is bounded by handOffWait(); when one
// runs out, or the program ends the connection, the reply fails (exit 1)
// and says what is certain: a request not taken whole, or not applied by
// its time, is never applied; one applied but not confirmed saved is kept
// by the program and must not be repeated. A request too large to send is
// refused before sending (exit 2).
std::optional<HostedReply> sendToRunningProgram(const std::filesystem::path& socket,
                                                const HostedRequest& request);

// A desktop program that holds the same settings folder runs the command
// itself: nothing when none is running (this run goes on as usual). While
// the folder is held by a program that does not listen yet (one that is
// starting, or another vantorctl) this waits for either to change, then
// fails naming the holder.
std::optional<HostedReply> handToRunningProgram(const GlobalOptions& options,
                                                const std::vector<std::string>& arguments);

}  // namespace vantor::ctl
