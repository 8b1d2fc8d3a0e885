// vantor-demo: the client of the demo's control channel (vantor --demo-control
// PATH). For people and for shell tests:
//
//   vantor-demo PATH COMMAND...   runs one command, prints its reply line
//   vantor-demo PATH              runs each line of standard input in turn
//
// Exit status: 0 when every reply began with "ok", 1 when one was an error, 2
// for a usage error, 3 when the channel cannot be reached or does not answer.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/local_socket.h"

namespace {

// Bounded, but past the kernel's own 5 s wait for a HID report request: an
// unplug of a uhid mouse can be held that long by a request in flight.
constexpr std::chrono::seconds kWait{15};

vantor::SocketDeadline waitEnd() {
    return std::chrono::steady_clock::now() + kWait;
}

int connectTo(const std::string& path) {
    std::string error;
    int fd = -1;
    if (vantor::connectLocalSocket(path, waitEnd(), fd, error) == vantor::Connected::TimedOut)
        error = "it does not take connections (is the program stopped?)";
    if (fd < 0)
        std::fprintf(
            stderr,
            "vantor-demo: cannot reach %s: %s (is vantor --demo --demo-control %s running?)\n",
            path.c_str(), error.c_str(), path.c_str());
    return fd;
}

// The next reply line (without its line end); false on a timeout or a close.
bool readLine(int fd, std::string& pending, std::string& line) {
    for (;;) {
        if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        if (vantor::receiveSome(fd, pending, waitEnd()) != vantor::Received::Data)
            return false;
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
        if (vantor::sendAll(fd, command + "\n", waitEnd()) != vantor::Sent::All ||
            !readLine(fd, pending, reply)) {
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
