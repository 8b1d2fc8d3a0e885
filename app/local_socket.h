// The client's end of a local (Unix domain) stream socket, for the programs
// that talk to a running vantor: connect, send a whole message, and take in
// what arrives within a time limit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

// A connected socket, or -1 with `error` saying why (the path too long for a
// socket address, or the system's reason: nothing listens, no such file).
int connectLocalSocket(const std::filesystem::path& path, std::string& error);

// Sends all of `data`; false when the peer has gone.
bool sendAll(int fd, std::string_view data);

enum class Received { Data, Closed, TimedOut, Failed };
// Appends what arrives within `timeoutMs` to `into`.
Received receiveSome(int fd, std::string& into, int timeoutMs);

}  // namespace vantor
