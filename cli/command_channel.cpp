/*
 * Encodes and decodes the messages of the vantorctl command channel and names the socket that
 * carries them. Every variable piece travels as a decimal length, a newline and the raw bytes, so
 * fields may hold newlines, NULs or digits unchanged. The decoders take whatever bytes have
 * arrived so far: they answer Incomplete until the last byte is in, and Malformed as soon as the
 * bytes can no longer become a valid message. readNumber and readField advance a shared position
 * and set a shared `bad` flag, which each caller turns into its result.
 */
#include "cli/command_channel.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "app/socket_folder.h"
#include "cli/ctl_error.h"

namespace vantor::ctl {

namespace {

// The "2" sets this format apart from requests without an apply-by time; decodeRequest refuses any
// other header, so "vantorctl 1 ..." is Malformed.
constexpr std::string_view kRequestHeader = "vantorctl 2 ";
// Bounds the argument count before decodeRequest resizes its vector, so a large count in the bytes
// cannot make it allocate that many strings.
constexpr std::size_t kMaxArguments = 4096;

// Hashes the text byte by byte, so the same folder spelling always gives the same 64-bit value and
// therefore the same socket name.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the length in decimal, a newline, then the bytes unchanged: "ab" becomes "2\nab". Any
// separator after the bytes is added by the caller.
void appendField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

// Reads "DIGITS\n" at `pos`; false when incomplete, sets `bad` when malformed.
bool readNumber(std::string_view bytes, std::size_t& pos, std::size_t& value, bool& bad,
                std::size_t limit = kMaxChannelMessage) {
    // With no newline yet, more than 20 pending bytes is Malformed, because no number that fits in
    // 64 bits has more digits; fewer bytes is only Incomplete.
    const std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) {
        bad = bytes.size() - pos > 20;
        return false;
    }
    const auto [ptr, ec] = std::from_chars(bytes.data() + pos, bytes.data() + end, value);
    // Rejects a sign or any other non-digit before the newline, an empty number such as "\n", and
    // values over `limit`.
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
    const std::size_t need = length + (trailingNewline ? 1 : 0);
    // Waits until the whole field, and its newline when one is expected, has arrived; only then is
    // the newline checked.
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
    // weakly_canonical resolves "." and symbolic links in the part of the path that exists, so
    // "/tmp/./vantor-a/" and "/tmp/vantor-a" hash alike; when it fails, only the spelling is
    // normalised.
    std::filesystem::path folder = std::filesystem::weakly_canonical(settingsFolder, ec);
    if (ec)
        folder = settingsFolder.lexically_normal();
    // After normalisation a trailing slash leaves an empty filename, so the parent is taken to
    // drop it before hashing.
    if (!folder.has_filename() && folder.has_parent_path())
        folder = folder.parent_path();  // "DIR/" is DIR
    // Sixteen hex digits plus the terminating NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(folder.string())));
    return socketFolder().path / (std::string("vantor-cmd-") + hash);
}

std::int64_t monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string encodeRequest(const HostedRequest& request) {
    // For a working folder "/", one argument "ab" and applyBy 5 this gives "vantorctl 2
    // 1\n5\n1\n/\n2\nab\n".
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

// Unlike requests, no newline follows the fields: code 2, out "x" and empty err give "2\n1\nx0\n",
// and the lengths alone say where each field ends.
std::string encodeReply(const HostedReply& reply) {
    std::string out = std::to_string(reply.code) + "\n";
    appendField(out, reply.out);
    appendField(out, reply.err);
    return out;
}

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
    // Comparing only as many bytes as have arrived lets "vant" be Incomplete, while "show\n" is
    // Malformed at once.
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
    // The int64 limit keeps the cast below from producing a negative time.
    if (!readNumber(bytes, pos, applyBy, bad, std::numeric_limits<std::int64_t>::max()))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    parsed.applyBy = static_cast<std::int64_t>(applyBy);
    // The resize comes only after the count was checked against kMaxArguments.
    parsed.arguments.resize(count);
    if (!readField(bytes, pos, parsed.workingFolder, true, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    for (std::string& a : parsed.arguments)
        if (!readField(bytes, pos, a, true, bad))
            return bad ? Decoded::Malformed : Decoded::Incomplete;
    // Bytes after the last argument make the whole request Malformed; for example, a valid request
    // followed by "x" is refused.
    if (pos != bytes.size())
        return Decoded::Malformed;
    request = std::move(parsed);
    return Decoded::Complete;
}

Decoded decodeReply(std::string_view bytes, HostedReply& reply, std::size_t* used) {
    // Standard output and standard error may each be up to kMaxChannelMessage bytes; the 64 leave
    // room for the code and the two length lines.
    if (bytes.size() > 2 * kMaxChannelMessage + 64)
        return Decoded::Malformed;
    std::size_t pos = 0;
    std::size_t code = 0;
    bool bad = false;
    HostedReply parsed;
    if (!readNumber(bytes, pos, code, bad) || !readField(bytes, pos, parsed.out, false, bad) ||
        !readField(bytes, pos, parsed.err, false, bad))
        return bad ? Decoded::Malformed : Decoded::Incomplete;
    // Without `used` the reply must fill the bytes exactly. With it, the bytes that follow, the
    // second part, are left to the caller. Codes over 255 cannot be exit codes, so "300\n0\n0\n"
    // is Malformed.
    if ((used == nullptr && pos != bytes.size()) || code > 255)
        return Decoded::Malformed;
    parsed.code = static_cast<int>(code);
    reply = std::move(parsed);
    if (used != nullptr)
        *used = pos;
    return Decoded::Complete;
}

// Reads the second part of a reply: "0\n" is Complete with an empty problem, meaning every file
// was written.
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

}  // namespace vantor::ctl
