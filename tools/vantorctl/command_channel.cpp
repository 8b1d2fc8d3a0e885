#include "tools/vantorctl/command_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/local_socket.h"

namespace vantor::ctl {

namespace {

constexpr std::string_view kRequestHeader = "vantorctl 1 ";
constexpr std::size_t kMaxArguments = 4096;
// The program answers once its user-interface thread is free; a dialog it
// runs may hold it that long at most before the command is refused.
constexpr int kReplyTimeoutMs = 30000;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

void appendField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

// Reads "DIGITS\n" at `pos`; false when incomplete, sets `bad` when malformed.
bool readNumber(std::string_view bytes, std::size_t& pos, std::size_t& value, bool& bad) {
    const std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) {
        bad = bytes.size() - pos > 20;
        return false;
    }
    const auto [ptr, ec] = std::from_chars(bytes.data() + pos, bytes.data() + end, value);
    if (ec != std::errc() || ptr != bytes.data() + end || end == pos ||
        value > kMaxChannelMessage) {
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
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, ec))
        return std::filesystem::path(runtime) / (std::string("vantor-cmd-") + hash);
    return std::filesystem::temp_directory_path(ec) /
           ("vantor-cmd-" + std::to_string(::getuid()) + "-" + hash);
}

std::string encodeRequest(const HostedRequest& request) {
    std::string out(kRequestHeader);
    out += std::to_string(request.arguments.size()) + "\n";
    appendField(out, request.workingFolder);
    out += '\n';
    for (const std::string& a : request.arguments) {
        appendField(out, a);
        out += '\n';
    }
    return out;
}

std::string encodeReply(const HostedReply& reply) {
    std::string out = std::to_string(reply.code) + "\n";
    appendField(out, reply.out);
    appendField(out, reply.err);
    return out;
}

Decoded decodeRequest(std::string_view bytes, HostedRequest& request) {
    if (bytes.size() > kMaxChannelMessage)
        return Decoded::Malformed;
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
    parsed.arguments.resize(count);
    if (!readField(bytes, pos, parsed.workingFolder, true, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    for (std::string& a : parsed.arguments)
        if (!readField(bytes, pos, a, true, bad))
            return bad ? Decoded::Malformed : Decoded::Incomplete;
    if (pos != bytes.size())
        return Decoded::Malformed;
    request = std::move(parsed);
    return Decoded::Complete;
}

Decoded decodeReply(std::string_view bytes, HostedReply& reply) {
    if (bytes.size() > 2 * kMaxChannelMessage + 64)
        return Decoded::Malformed;
    std::size_t pos = 0;
    std::size_t code = 0;
    bool bad = false;
    HostedReply parsed;
    if (!readNumber(bytes, pos, code, bad) || !readField(bytes, pos, parsed.out, false, bad) ||
        !readField(bytes, pos, parsed.err, false, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    if (pos != bytes.size() || code > 255)
        return Decoded::Malformed;
    parsed.code = static_cast<int>(code);
    reply = std::move(parsed);
    return Decoded::Complete;
}

std::optional<HostedReply> sendToRunningProgram(const std::filesystem::path& socketPath,
                                                const HostedRequest& request) {
    // Only a socket of this user: in the shared temporary folder another
    // user could have put one there to read the commands.
    struct stat st {};
    if (::lstat(socketPath.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
        return std::nullopt;
    std::string error;
    const int fd = connectLocalSocket(socketPath, error);
    // A socket nobody accepts on was left by a program that ended: run here.
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const HostedReply noAnswer{
        1, {}, "vantorctl: the running desktop program took the command but did not answer\n"};
    if (!sendAll(fd, encodeRequest(request)))
        return noAnswer;
    ::shutdown(fd, SHUT_WR);
    std::string received;
    for (Received got; (got = receiveSome(fd, received, kReplyTimeoutMs)) != Received::Closed;)
        if (got != Received::Data || received.size() > 2 * kMaxChannelMessage + 64)
            return noAnswer;
    HostedReply reply;
    if (decodeReply(received, reply) != Decoded::Complete)
        return noAnswer;
    return reply;
}

}  // namespace vantor::ctl
