/*
 * Makes one file unreadable for a callback. As non-root it sets the file's mode to 0 around the
 * call. As root it hands the folder to uid 65534 and runs the callback in a forked child that
 * becomes that user. The file stays root's with mode 0600, so only the child is locked out.
 */
#include "tests/support/unreadable_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace vantor::test {

namespace {

constexpr uid_t kNobody = 65534;

bool handOver(const std::filesystem::path& folder, const std::filesystem::path& keep) {
    if (::lchown(folder.c_str(), kNobody, kNobody) != 0)
        return false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        // The file is skipped so it stays root's; everything else changes owner so the child can
        // still write the folder.
        if (entry.path() != keep && ::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
            return false;
    }
    return !ec;
}

}  // namespace

int runWithUnreadableFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::function<int()>& body) {
    if (::chmod(file.c_str(), 0600) != 0)
        return -1;
    // Without root, mode 0 is enough, and 0600 is restored after body returns.
    if (::geteuid() != 0) {
        ::chmod(file.c_str(), 0);
        const int result = body();
        ::chmod(file.c_str(), 0600);
        return result;
    }
    if (!handOver(folder, file))
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // setgid has to come first, since after setuid the process may no longer change its group;
        // exit code 125 marks a failed switch.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    // waitpid is retried on every failure until it reports the child.
    while (::waitpid(child, &status, 0) < 0) {
    }
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vantor::test
