#include "tools/vantorctl/hand_off.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/folder_lock.h"
#include "app/local_socket.h"
#include "app/socket_folder.h"
#include "cli/ctl_error.h"
#include "cli/settings_session.h"

namespace vantor::ctl {

namespace {

// The program answers once its user-interface thread is free.
constexpr std::chrono::seconds kDefaultWait{30};
constexpr long kMaxWaitSeconds = 3600;
// How much later than the request's time the answer may still come: the
// program applies nothing after that time, and between its last look at the
// clock and its answer it only writes to the socket.
constexpr std::chrono::seconds kAnswerGrace{2};
constexpr std::chrono::milliseconds kHandOffRetry{25};

std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s";
}

HostedReply failed(std::string message) {
    return {1, {}, "vantorctl: the running desktop program " + message + "\n"};
}

}  // namespace

std::chrono::milliseconds handOffWait() {
    const char* text = std::getenv("VANTORCTL_TIMEOUT");
    if (text == nullptr || *text == '\0')
        return kDefaultWait;
    long seconds = 0;
    const auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), seconds);
    if (ec != std::errc() || *ptr != '\0' || seconds < 1 || seconds > kMaxWaitSeconds)
        return kDefaultWait;
    return std::chrono::seconds(seconds);
}

std::optional<HostedReply> sendToRunningProgram(const std::filesystem::path& socketPath,
                                                const HostedRequest& request) {
    // Only a socket of this user, in a folder nobody else may change: another
    // user could have put one there to read the commands or to answer them.
    if (!socketProblem(socketPath).empty())
        return std::nullopt;
    const std::chrono::milliseconds wait = handOffWait();
    const auto start = std::chrono::steady_clock::now();
    HostedRequest timed = request;
    timed.applyBy = monotonicMs() + wait.count();
    const std::string encoded = encodeRequest(timed);
    if (encoded.size() > kMaxChannelMessage)
        return oversizedRequestReply();

    const SocketDeadline applyBy = start + wait;
    int fd = -1;
    std::string error;
    switch (connectLocalSocket(socketPath, applyBy, fd, error)) {
        case Connected::NoListener:
            // Left by a program that ended: the caller runs the command here.
            return std::nullopt;
        case Connected::TimedOut:
            return failed("did not take the connection within " + seconds(wait) +
                          " (it is stopped or busy); nothing was changed");
        case Connected::Yes:
            break;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (!peerIsThisUser(fd))
        return std::nullopt;

    // A request that did not arrive whole is never run.
    switch (sendAll(fd, encoded, applyBy)) {
        case Sent::TimedOut:
            return failed("did not take the whole command within " + seconds(wait) +
                          " (it is stopped or busy); nothing was changed");
        case Sent::Closed:
            return failed("closed the connection before it took the command; nothing was changed");
        case Sent::All:
            break;
    }
    // The write side stays open: the program takes its end as a sign that
    // nobody waits for the answer any more.

    // The answer to a command applied before its time arrives before this.
    std::string received;
    HostedReply reply;
    std::size_t used = 0;
    for (;;) {
        const Decoded decoded = decodeReply(received, reply, &used);
        if (decoded == Decoded::Complete)
            break;
        const Received got = decoded == Decoded::Malformed
                                 ? Received::Failed
                                 : receiveSome(fd, received, applyBy + kAnswerGrace);
        if (got == Received::TimedOut)
            return failed("did not apply the command within " + seconds(wait) +
                          " (it is stopped or busy); it applies none after that, so nothing "
                          "was changed");
        if (got != Received::Data)
            return failed(
                "ended the connection without an answer: the command may have been applied "
                "(see vantorctl show)");
    }

    // Then that what it changed is on disk.
    received.erase(0, used);
    const SocketDeadline saveBy = std::chrono::steady_clock::now() + wait;
    std::string problem;
    for (;;) {
        const Decoded decoded = decodeSaved(received, problem);
        if (decoded == Decoded::Complete)
            break;
        const Received got =
            decoded == Decoded::Malformed ? Received::Failed : receiveSome(fd, received, saveBy);
        if (got == Received::Data)
            continue;
        problem = got == Received::TimedOut
                      ? "did not say within " + seconds(wait) +
                            " that it has saved the change; it has applied it, so do not repeat it"
                      : "ended the connection before it said that it has saved the change; it "
                        "had applied it";
        problem = "the running desktop program " + problem;
        break;
    }
    if (!problem.empty()) {
        reply.err += "vantorctl: " + problem + "\n";
        if (reply.code == kExitOk)
            reply.code = kExitFailure;
    }
    return reply;
}

std::optional<HostedReply> handToRunningProgram(const GlobalOptions& options,
                                                const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = settingsFolders(options).userDataFolder;
    std::error_code ec;
    const HostedRequest request{std::filesystem::current_path(ec).string(), arguments};
    const std::filesystem::path socket = commandSocketPath(folder);
    const auto deadline = std::chrono::steady_clock::now() + kFolderLockWait;
    for (;;) {
        if (std::optional<HostedReply> reply = sendToRunningProgram(socket, request))
            return reply;
        // Free: this run takes it in its own load.
        const FolderLock probe =
            FolderLock::acquire(folder, "vantorctl", std::chrono::milliseconds(0));
        if (probe.held())
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline)
            failure(probe.error());
        std::this_thread::sleep_for(kHandOffRetry);
    }
}

}  // namespace vantor::ctl
