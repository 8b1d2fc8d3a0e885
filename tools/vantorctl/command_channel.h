// The command channel between vantorctl and a running desktop program.
//
// The desktop program holds the settings folder's lock while it runs, so a
// vantorctl run cannot change the files beside it: it sends its arguments to
// the program instead, which runs the same commands on its own settings and
// device image and answers with what vantorctl would have printed and its
// exit code. The channel is a local socket named after the user and the
// settings folder, so each folder has its own.
//
// Request: "vantorctl 1 N\n", then vantorctl's working folder and each of
// the N arguments as its length in decimal, "\n", its bytes, "\n". Reply: the exit code, then
// standard output and standard error, each as length, "\n", bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::ctl {

// The socket of `settingsFolder` for this user: in $XDG_RUNTIME_DIR (the
// user's own) when it is set, else in the temporary folder with the user id
// in the name; the folder's canonical path goes in as a hash, since socket
// paths are limited to 107 bytes.
std::filesystem::path commandSocketPath(const std::filesystem::path& settingsFolder);

// A command line and the folder it was given in (file names in it are
// relative to that folder, not to the program's).
struct HostedRequest {
    std::string workingFolder;
    std::vector<std::string> arguments;
    friend bool operator==(const HostedRequest&, const HostedRequest&) = default;
};

// What a hosted run printed and returned.
struct HostedReply {
    int code = 0;
    std::string out;
    std::string err;
    friend bool operator==(const HostedReply&, const HostedReply&) = default;
};

// A request or reply larger than this is not from a vantorctl of ours.
inline constexpr std::size_t kMaxChannelMessage = 1 << 20;

std::string encodeRequest(const HostedRequest& request);
std::string encodeReply(const HostedReply& reply);

enum class Decoded { Incomplete, Complete, Malformed };
// Decodes what has arrived so far; the result is set when Complete.
Decoded decodeRequest(std::string_view bytes, HostedRequest& request);
Decoded decodeReply(std::string_view bytes, HostedReply& reply);

// Sends the arguments to the program listening on `socket` and waits for its
// reply. Nothing (the caller runs the command itself) when no program of
// this user listens there; a failure reply (exit 1) when one accepted the
// request but did not answer in full.
std::optional<HostedReply> sendToRunningProgram(const std::filesystem::path& socket,
                                                const HostedRequest& request);

}  // namespace vantor::ctl
