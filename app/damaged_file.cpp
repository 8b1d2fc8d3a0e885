/*
 * Moves or copies a settings file that failed to load to a free NAME.bad or NAME.N.bad beside it,
 * never over an earlier one. keepDamagedFile walks the names from badName in order. A regular file
 * first goes through moveAside; copyStart, which copies a bounded prefix, is used for a link or
 * when the rename fails for a reason other than a taken name. NameTaken moves on to the next
 * number, while Failed gives up at once.
 */
#include "app/damaged_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vantor {

namespace {

enum class Outcome { Kept, NameTaken, Failed };

std::filesystem::path badName(const std::filesystem::path& path, int n) {
    std::filesystem::path bad = path;
    // n = 0 gives path.bad and n = 3 gives path.3.bad; += appends to the whole name rather than
    // replacing its extension.
    bad += n == 0 ? std::string(".bad") : "." + std::to_string(n) + ".bad";
    return bad;
}

// Renames without ever replacing `to`; falls back to a hard link and an
// unlink on file systems without RENAME_NOREPLACE.
Outcome moveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    // RENAME_NOREPLACE makes the existence check and the rename one step, so a name taken
    // meanwhile comes back as EEXIST.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Outcome::Kept;
    if (errno == EEXIST)
        return Outcome::NameTaken;
    // EINVAL or ENOSYS means the flag or call is unsupported; link likewise refuses an existing
    // target, keeping the no-replace rule.
    if (errno != EINVAL && errno != ENOSYS)
        return Outcome::Failed;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return Outcome::Failed;
    }
    return Outcome::Kept;
}

// Copies at most `maxBytes` of `from` (through a link) to the new file `to`;
// `cutAt` is set when more was left behind.
Outcome copyStart(const std::filesystem::path& from, const std::filesystem::path& to,
                  std::uintmax_t maxBytes, std::uintmax_t& cutAt) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return Outcome::Failed;
    // O_EXCL gives the same no-replace rule as the rename, with EEXIST mapped to NameTaken.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const Outcome why = errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
        ::close(in);
        return why;
    }
    std::vector<char> buffer(64 * 1024);
    std::uintmax_t copied = 0;
    bool ok = true;
    while (ok && copied < maxBytes) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uintmax_t>(buffer.size(), maxBytes - copied));
        const ssize_t n = ::read(in, buffer.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += ok ? w : 0;
        }
        copied += static_cast<std::uintmax_t>(n);
    }
    char probe = 0;
    // One extra byte tells a file of exactly maxBytes (cutAt stays 0) from a longer one; maxBytes
    // 4096 with a 1 GiB target gives cutAt 4096.
    cutAt = ok && copied >= maxBytes && ::read(in, &probe, 1) == 1 ? copied : 0;
    ::close(in);
    ok = ::close(out) == 0 && ok;
    // A failed copy is deleted so no partial .bad file occupies a name.
    if (!ok) {
        ::unlink(to.c_str());
        return Outcome::Failed;
    }
    return Outcome::Kept;
}

}  // namespace

KeptFile keepDamagedFile(const std::filesystem::path& path, std::uintmax_t maxCopyBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    // A link is copied, never renamed, so the link stays in place for the defaults to be written
    // through.
    bool copy = std::filesystem::is_symlink(path, ec);
    for (int n = 0; n < kMaxDamagedCopies; ++n) {
        KeptFile kept{badName(path, n)};
        Outcome outcome = Outcome::Failed;
        if (!copy) {
            outcome = moveAside(path, kept.path);
            // A folder that takes new files but no renames still gets a copy.
            copy = outcome == Outcome::Failed;
        }
        if (copy)
            outcome = copyStart(path, kept.path, maxCopyBytes, kept.cutAt);
        if (outcome == Outcome::Kept)
            return kept;
        // Only NameTaken tries the next number; once kMaxDamagedCopies names are exhausted the
        // result is empty.
        if (outcome == Outcome::Failed)
            return {};
    }
    return {};
}

std::string describeKeptFile(const KeptFile& kept) {
    if (kept.cutAt == 0)
        return "it was kept as " + kept.path.string();
    return "its first " + std::to_string(kept.cutAt) + " bytes were kept as " + kept.path.string();
}

}  // namespace vantor
