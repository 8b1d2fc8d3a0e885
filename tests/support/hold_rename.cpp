// Preloaded into the program by end-to-end tests (LD_PRELOAD) to hold a save
// half-way: while the file named by $VANTOR_HOLD_RENAME_GATE exists, a
// rename onto a name ending in ".psf" (the last step of writing a profile
// file) waits, after creating GATE.held to say it does. Removing the gate
// lets it go on. Everything else passes straight through.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

void holdWhileGated(const char* target) {
    const char* gate = std::getenv("VANTOR_HOLD_RENAME_GATE");
    const std::size_t length = std::strlen(target);
    if (gate == nullptr || length < 4 || std::strcmp(target + length - 4, ".psf") != 0 ||
        !exists(gate))
        return;
    const std::string held = std::string(gate) + ".held";
    const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    const timespec tick{0, 5 * 1000 * 1000};
    while (exists(gate))
        ::nanosleep(&tick, nullptr);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    holdWhileGated(to);
    return next(from, to);
}
