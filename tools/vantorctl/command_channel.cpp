/*
 * Encodes, decodes and sends the messages by which vantorctl hands a command line to a running
 * desktop program over a local socket. A request is the header "vantorctl 2 ", the argument count,
 * an apply-by time in monotonic milliseconds, then the working folder and the arguments as
 * length-prefixed fields. The program answers with a reply (exit code, output, error output) and
 * then a saved message whose problem text is empty once the change is on disk. The decoders report
 * Incomplete until the buffer holds a whole message, so callers append received bytes and decode
 * again from the start. sendToRunningProgram checks the socket, connects, sends the request, then
 * waits for the reply and after it the saved message.
 */
#include "tools/vantorctl/command_channel.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "app/local_socket.h"
#include "app/socket_folder.h"
#include "tools/vantorctl/ctl_error.h"

namespace vantor::ctl {

namespace {

// The version sits in the header, so decodeRequest rejects a request of another version at its
// first differing byte.
constexpr std::string_view kRequestHeader = "vantorctl 2 ";
// Caps the argument count before decodeRequest resizes the argument list to it.
constexpr std::size_t kMaxArguments = 4096;
// The program answers once its user-interface thread is free.
constexpr std::chrono::seconds kDefaultWait{30};
constexpr long kMaxWaitSeconds = 3600;
// How much later than the request's time the answer may still come: the
// program applies nothing after that time, and between its last look at the
// clock and its answer it only writes to the socket.
constexpr std::chrono::seconds kAnswerGrace{2};

// 64-bit FNV-1a with its standard offset basis and prime, used to give each settings folder its
// own socket name.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes "LENGTH\nBYTES", e.g. "abc" becomes "3\nabc"; the prefix lets a field hold newlines.
void appendField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

// Reads "DIGITS\n" at `pos`; false when incomplete, sets `bad` when malformed.
bool readNumber(std::string_view bytes, std::size_t& pos, std::size_t& value, bool& bad,
                std::size_t limit = kMaxChannelMessage) {
    const std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) {
        // A 64-bit number has at most 20 digits, so more than 20 bytes with no newline can never
        // become valid.
        bad = bytes.size() - pos > 20;
        return false;
    }
    const auto [ptr, ec] = std::from_chars(bytes.data() + pos, bytes.data() + end, value);
    // Rejects an empty number, anything but digits before the newline, overflow, and values above
    // `limit`.
    if (ec != std::errc() || ptr != bytes.data() + end || end == pos || value > limit) {
        bad = true;
        return false;
    }
    pos = end + 1;
    return true;
}

// A length-prefixed field, optionally followed by "\n".
bool readField(std::string_view bytes, std::size_t& pos, std::string& field, bool trailingNewline,
               bool& bad) {
    std::size_t length = 0;
    if (!readNumber(bytes, pos, length, bad))
        return false;
    // With a trailing newline, "3\nabc\n" yields "abc" and moves pos 6 bytes on. When too few
    // bytes have come, pos has already moved past the length, which is harmless because every
    // decoder starts again from the beginning.
    const std::size_t need = length + (trailingNewline ? 1 : 0);
    if (bytes.size() - pos < need)
        return false;
    if (trailingNewline && bytes[pos + length] != '\n') {
        bad = true;
        return false;
    }
    field.assign(bytes.substr(pos, length));
    pos += need;
    return true;
}

}  // namespace

// Canonicalizing maps different spellings of the same folder to one socket; if that fails, the
// lexically normalized path is used, and a trailing slash is dropped so "DIR/" hashes like DIR.
// The name ends in the hash as 16 hex digits.
std::filesystem::path commandSocketPath(const std::filesystem::path& settingsFolder) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(settingsFolder, ec);
    if (ec)
        folder = settingsFolder.lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path())
        folder = folder.parent_path();  // "DIR/" is DIR
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(folder.string())));
    return socketFolder().path / (std::string("vantor-cmd-") + hash);
}

// Apply-by times in requests are expressed on this steady clock.
std::int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "45" gives 45 s; unset, empty, "0", "12x" or anything above 3600 gives the 30 s default.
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

// Arguments {"show"}, apply-by 5000 and folder "/h" encode as "vantorctl 2
// 1\n5000\n2\n/h\n4\nshow\n".
std::string encodeRequest(const HostedRequest& request) {
    std::string out(kRequestHeader);
    out += std::to_string(request.arguments.size()) + "\n";
    out += std::to_string(request.applyBy) + "\n";
    appendField(out, request.workingFolder);
    out += '\n';
    for (const std::string& a : request.arguments) {
        appendField(out, a);
        out += '\n';
    }
    return out;
}

// Unlike the request, the fields carry no trailing newline, matching decodeReply's reads.
std::string encodeReply(const HostedReply& reply) {
    std::string out = std::to_string(reply.code) + "\n";
    appendField(out, reply.out);
    appendField(out, reply.err);
    return out;
}

// An empty problem encodes as "0\n", which says the change was saved.
std::string encodeSaved(std::string_view problem) {
    std::string out;
    appendField(out, problem);
    return out;
}

HostedReply oversizedRequestReply() {
    return {kExitUsage,
            {},
            "vantorctl: the command line is larger than the " + std::to_string(kMaxChannelMessage) +
                " bytes a running desktop program takes; nothing was changed\n"};
}

Decoded decodeRequest(std::string_view bytes, HostedRequest& request) {
    if (bytes.size() > kMaxChannelMessage)
        return Decoded::Malformed;
    // Comparing only the bytes present makes a short prefix of the header Incomplete and any
    // differing byte Malformed at once.
    const std::size_t prefix = std::min(bytes.size(), kRequestHeader.size());
    if (bytes.substr(0, prefix) != kRequestHeader.substr(0, prefix))
        return Decoded::Malformed;
    if (bytes.size() < kRequestHeader.size())
        return Decoded::Incomplete;
    std::size_t pos = kRequestHeader.size();
    std::size_t count = 0;
    bool bad = false;
    if (!readNumber(bytes, pos, count, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    if (count > kMaxArguments)
        return Decoded::Malformed;
    HostedRequest parsed;
    std::size_t applyBy = 0;
    // The limit keeps the cast to int64 from changing the value.
    if (!readNumber(bytes, pos, applyBy, bad, std::numeric_limits<std::int64_t>::max()))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    parsed.applyBy = static_cast<std::int64_t>(applyBy);
    parsed.arguments.resize(count);
    if (!readField(bytes, pos, parsed.workingFolder, true, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    for (std::string& a : parsed.arguments)
        if (!readField(bytes, pos, a, true, bad))
            return bad ? Decoded::Malformed : Decoded::Incomplete;
    // Bytes left after the last argument make the whole request malformed; `request` is assigned
    // only on Complete.
    if (pos != bytes.size())
        return Decoded::Malformed;
    request = std::move(parsed);
    return Decoded::Complete;
}

Decoded decodeReply(std::string_view bytes, HostedReply& reply, std::size_t* used) {
    // Two fields of up to kMaxChannelMessage bytes each, plus room for the code, lengths and
    // newlines.
    if (bytes.size() > 2 * kMaxChannelMessage + 64)
        return Decoded::Malformed;
    std::size_t pos = 0;
    std::size_t code = 0;
    bool bad = false;
    HostedReply parsed;
    if (!readNumber(bytes, pos, code, bad) || !readField(bytes, pos, parsed.out, false, bad) ||
        !readField(bytes, pos, parsed.err, false, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    // With `used` given, bytes after the reply are allowed, as the saved message may follow in the
    // same buffer; codes above 255 cannot be exit statuses.
    if ((used == nullptr && pos != bytes.size()) || code > 255)
        return Decoded::Malformed;
    parsed.code = static_cast<int>(code);
    reply = std::move(parsed);
    if (used != nullptr)
        *used = pos;
    return Decoded::Complete;
}

Decoded decodeSaved(std::string_view bytes, std::string& problem) {
    std::size_t pos = 0;
    bool bad = false;
    std::string parsed;
    if (!readField(bytes, pos, parsed, false, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    if (pos != bytes.size())
        return Decoded::Malformed;
    problem = std::move(parsed);
    return Decoded::Complete;
}

namespace {

// 30000 ms gives "30 s"; the division truncates.
std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s";
}

// Every hand-off failure exits with status 1 and a message to standard error.
HostedReply failed(std::string message) {
    return {1, {}, "vantorctl: the running desktop program " + message + "\n"};
}

}  // namespace

// std::nullopt tells the caller to run the command itself; that happens when the socket fails the
// ownership checks, nobody listens, or the peer is another user.
std::optional<HostedReply> sendToRunningProgram(const std::filesystem::path& socketPath,
                                                const HostedRequest& request) {
    // Only a socket of this user, in a folder nobody else may change: another
    // user could have put one there to read the commands or to answer them.
    if (!socketProblem(socketPath).empty())
        return std::nullopt;
    const std::chrono::milliseconds wait = handOffWait();
    const auto start = std::chrono::steady_clock::now();
    HostedRequest timed = request;
    // The apply-by time and the connect and send deadline both lie `wait` after the start, so all
    // of them end together.
    timed.applyBy = monotonicMs() + wait.count();
    const std::string encoded = encodeRequest(timed);
    // An oversized request is answered before connecting, so the program never sees it.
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
    // Closes the socket on every return from here on.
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
        // A malformed reply is mapped to Failed and reported like a connection that ended without
        // an answer.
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
    // Saving gets a fresh full wait counted from now, not from the start.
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
        // Only a success is turned into a failure; an error code from the command itself is kept.
        if (reply.code == kExitOk)
            reply.code = kExitFailure;
    }
    return reply;
}

}  // namespace vantor::ctl
