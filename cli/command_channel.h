// The command channel between vantorctl and a running desktop program.
//
// The desktop program holds the settings folder's lock while it runs, so a
// vantorctl run cannot change the files beside it: it sends its arguments to
// the program instead, which runs the same commands on its own settings and
// device image and answers with what vantorctl would have printed and its
// exit code. The channel is a local socket named after the user and the
// settings folder, so each folder has its own.
//
// Request: "vantorctl 2 N\n", the time by which the command must be applied
// (milliseconds of the monotonic clock) and "\n", then vantorctl's working
// folder and each of the N arguments as its length in decimal, "\n", its
// bytes, "\n". A request that arrives later is refused unapplied: vantorctl
// has told its user by then that nothing was changed.
//
// The reply comes in two parts. The first, as soon as the command was applied
// (or refused): the exit code, then standard output and standard error, each
// as length, "\n", bytes. The second once the files the command changed are
// written: a text as length, "\n", bytes, empty when they all were, else
// what could not be saved.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::ctl {

// The socket of `settingsFolder` in this user's socket folder
// (app/socket_folder.h); the folder's canonical path goes in as a hash,
// since socket paths are limited to 107 bytes.
std::filesystem::path commandSocketPath(const std::filesystem::path& settingsFolder);

// A command line and the folder it was given in (file names in it are
// relative to that folder, not to the program's).
struct HostedRequest {
    std::string workingFolder;
    std::vector<std::string> arguments;
    std::int64_t applyBy = 0;  // milliseconds of the monotonic clock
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

// Now on the clock of HostedRequest::applyBy.
std::int64_t monotonicMs();

std::string encodeRequest(const HostedRequest& request);
std::string encodeReply(const HostedReply& reply);
// The reply's second part: what could not be saved, empty when all was.
std::string encodeSaved(std::string_view problem);
// What the program answers a request larger than kMaxChannelMessage.
HostedReply oversizedRequestReply();

enum class Decoded { Incomplete, Complete, Malformed };
// Decodes what has arrived so far; the result is set when Complete. A reply
// may be followed by more bytes: `used` says how many it took.
Decoded decodeRequest(std::string_view bytes, HostedRequest& request);
Decoded decodeReply(std::string_view bytes, HostedReply& reply, std::size_t* used = nullptr);
Decoded decodeSaved(std::string_view bytes, std::string& problem);

}  // namespace vantor::ctl
