// vantor-demo: the client of the demo's control channel (vantor --demo-control
// PATH). For people and for shell tests:
//
//   vantor-demo PATH COMMAND...   runs one command, prints its reply line
//   vantor-demo PATH              runs each line of standard input in turn
//
// Exit status: 0 when every reply began with "ok", 1 when one was an error, 2
// for a usage error, 3 when the channel cannot be reached or does not answer.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int kReplyTimeoutMs = 5000;

int connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "vantor-demo: the socket path is too long: %s\n", path.c_str());
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(
            stderr,
            "vantor-demo: cannot reach %s: %s (is vantor --demo --demo-control %s running?)\n",
            path.c_str(), std::strerror(errno), path.c_str());
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The next reply line (without its line end); false on a timeout or a close.
bool readLine(int fd, std::string& pending, std::string& line) {
    for (;;) {
        if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kReplyTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buf[512];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        pending.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout,
                     "usage: vantor-demo PATH [COMMAND...]\n"
                     "Sends COMMAND (or each line of standard input) to the demo's control\n"
                     "channel at PATH and prints each reply. Commands: vantor-demo PATH help\n");
        return argc < 2 ? 2 : 0;
    }
    const int fd = connectTo(argv[1]);
    if (fd < 0)
        return 3;

    int status = 0;
    std::string pending;
    auto run = [&](const std::string& command) {
        std::string reply;
        if (!sendAll(fd, command + "\n") || !readLine(fd, pending, reply)) {
            std::fprintf(stderr, "vantor-demo: no answer to \"%s\"\n", command.c_str());
            return false;
        }
        std::cout << reply << std::endl;
        if (reply.rfind("ok", 0) != 0)
            status = 1;
        return true;
    };

    bool answered = true;
    if (argc > 2) {
        std::string command = argv[2];
        for (int i = 3; i < argc; ++i)
            command += std::string(" ") + argv[i];
        answered = run(command);
    } else {
        for (std::string line; answered && std::getline(std::cin, line);)
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                answered = run(line);
    }
    ::close(fd);
    return answered ? status : 3;
}
