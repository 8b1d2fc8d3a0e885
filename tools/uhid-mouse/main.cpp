// vantor-uhid-mouse: the virtual mouse behind the kernel's /dev/uhid, so the
// programs reach it through Linux's own HID stack (hidraw, udev), as they
// reach the real mouse. For the tests that boot a kernel; needs root.
//
//   vantor-uhid-mouse --control PATH [--links cable|receiver|both|none]
//                     [--layout split|combined|boot] [--foreign] [--log FILE]
//
// --foreign adds another vendor's device with the mouse's very reports, once
// before the mouse and once after it.
// The control channel takes the demo's commands (vantor-demo PATH help): press
// the mouse's buttons, plug and unplug each product, battery and charging;
// besides them "mark TEXT" writes a line into the log and "quit" ends the
// program. The log has one line per frame and per kernel event.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sim/demo_control.h"
#include "tools/uhid-mouse/uhid_mouse.h"

namespace {

using vantor::LinkKind;
using namespace vantor::uhid;

struct Options {
    std::string control;
    std::string log;
    Layout layout = Layout::Split;
    bool cable = true;
    bool receiver = false;
    bool foreign = false;
};

constexpr const char* kUsage =
    "usage: vantor-uhid-mouse --control PATH [--links cable|receiver|both|none]\n"
    "                         [--layout split|combined|boot] [--foreign] [--log FILE]\n";

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--control" && hasValue) {
            o.control = argv[++i];
        } else if (a == "--log" && hasValue) {
            o.log = argv[++i];
        } else if (a == "--layout" && hasValue) {
            const auto layout = parseLayout(argv[++i]);
            if (!layout) {
                std::fprintf(stderr, "vantor-uhid-mouse: unknown layout \"%s\"\n", argv[i]);
                return false;
            }
            o.layout = *layout;
        } else if (a == "--links" && hasValue) {
            const std::string links = argv[++i];
            o.cable = links == "cable" || links == "both";
            o.receiver = links == "receiver" || links == "both";
            if (!o.cable && !o.receiver && links != "none") {
                std::fprintf(stderr, "vantor-uhid-mouse: unknown links \"%s\"\n", links.c_str());
                return false;
            }
        } else if (a == "--foreign") {
            o.foreign = true;
        } else {
            std::fprintf(stderr, "vantor-uhid-mouse: unexpected \"%s\"\n%s", a.c_str(), kUsage);
            return false;
        }
    }
    if (o.control.empty()) {
        std::fprintf(stderr, "vantor-uhid-mouse: --control PATH is required\n%s", kUsage);
        return false;
    }
    return true;
}

int listenOn(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "vantor-uhid-mouse: socket path too long: %s\n", path.c_str());
        return -1;
    }
    std::strcpy(address.sun_path, path.c_str());
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        std::fprintf(stderr, "vantor-uhid-mouse: cannot listen on %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return -1;
    }
    return fd;
}

volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;
    std::FILE* log = stdout;
    if (!options.log.empty()) {
        log = std::fopen(options.log.c_str(), "a");
        if (log == nullptr) {
            std::fprintf(stderr, "vantor-uhid-mouse: cannot write %s: %s\n", options.log.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGPIPE, SIG_IGN);

    UhidMouse mouse(options.layout, log);
    // Another vendor's device before the mouse and one after it, so that a
    // program that ignores the vendor meets one whether the first or the
    // last match wins.
    std::string error;
    if (options.foreign && !mouse.addForeignDecoy("first", error)) {
        std::fprintf(stderr, "vantor-uhid-mouse: %s\n", error.c_str());
        return 1;
    }
    if (options.cable)
        mouse.backend().plug(LinkKind::Cable);
    if (options.receiver)
        mouse.backend().plug(LinkKind::Receiver);
    if (options.foreign && !mouse.addForeignDecoy("last", error)) {
        std::fprintf(stderr, "vantor-uhid-mouse: %s\n", error.c_str());
        return 1;
    }
    if (!mouse.healthy()) {
        std::fprintf(stderr, "vantor-uhid-mouse: the kernel devices could not be made (see log)\n");
        return 1;
    }
    const int listener = listenOn(options.control);
    if (listener < 0)
        return 1;
    vantor::sim::DemoControl control(mouse.backend());
    mouse.note("ready layout " + std::string(layoutName(options.layout)));

    std::map<int, std::string> clients;  // fd → what has arrived of its next line
    bool quit = false;
    while (!quit && stopRequested == 0) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        for (const auto& [fd, pending] : clients)
            fds.push_back({fd, POLLIN, 0});
        const std::size_t firstDevice = fds.size();
        for (int fd : mouse.fds())
            fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;  // a signal: the loop condition decides
        for (std::size_t i = firstDevice; i < fds.size(); ++i) {
            if (fds[i].revents & POLLIN)
                mouse.handle(fds[i].fd);
        }
        for (std::size_t i = 1; i < firstDevice; ++i) {
            if (fds[i].revents == 0)
                continue;
            const int fd = fds[i].fd;
            char buffer[512];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fd);
                clients.erase(fd);
                continue;
            }
            std::string& pending = clients[fd];
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                std::string reply;
                if (line == "quit") {
                    reply = "ok quitting";
                    quit = true;
                } else if (line.rfind("mark ", 0) == 0) {
                    mouse.note("mark " + line.substr(5));
                    reply = "ok";
                } else {
                    reply = control.run(line);
                    mouse.forwardInput();
                }
                reply += "\n";
                (void)!::write(fd, reply.data(), reply.size());
            }
        }
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                clients.emplace(fd, std::string());
        }
    }
    mouse.note("quit");
    for (const auto& [fd, pending] : clients)
        ::close(fd);
    ::close(listener);
    ::unlink(options.control.c_str());
    return 0;
}
