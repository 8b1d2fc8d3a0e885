// Local (Unix domain) stream sockets for the programs that talk to a running
// vantor. Both ends: listening with owner-only access, telling who is at the
// other end, and a client's connect, send and receive, each bounded by a
// deadline so that a program that is stopped or busy never holds its client.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

using SocketDeadline = std::chrono::steady_clock::time_point;

// A socket listening at `path` that only this user may connect to, whatever
// the umask: the file is made owner-only before anyone can connect. -1 with
// `error` saying why; errno is EADDRINUSE when something is already there.
int listenLocalSocket(const std::filesystem::path& path, std::string& error);

// The other end of a connected socket runs as this process's user.
bool peerIsThisUser(int fd);

enum class Connected { Yes, NoListener, TimedOut };
// Connects to `path`, waiting at most until `deadline` for the listener to
// take the connection (its queue is full while it is stopped or busy). The
// socket is non-blocking from then on; `fd` is -1 unless Yes, with `error`
// saying why (the path too long, nothing listens, no such file).
Connected connectLocalSocket(const std::filesystem::path& path, SocketDeadline deadline, int& fd,
                             std::string& error);

enum class Sent { All, TimedOut, Closed };
// Sends all of `data` unless the peer is gone or `deadline` passes first.
Sent sendAll(int fd, std::string_view data, SocketDeadline deadline);

enum class Received { Data, Closed, TimedOut, Failed };
// Appends what arrives before `deadline` to `into`.
Received receiveSome(int fd, std::string& into, SocketDeadline deadline);

}  // namespace vantor
