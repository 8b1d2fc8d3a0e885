/*
 * Tests the folder lock across processes. A lock held by the parent must refuse a child's
 * zero-wait try. A child that waits 50 ms must fail and find the parent's name and process id in
 * its error. Once the holder leaves scope, a child must succeed. A symlink in place of the lock
 * file must be refused.
 */
#include "app/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// flock locks belong to the open file, so a second holder is tried from a
// child process, as another program would.
int tryInChild(const std::filesystem::path& folder) {
    // The child answers through its exit code: 0 when it held the lock, 1 when refused; -1 means
    // it did not exit normally.
    const pid_t child = ::fork();
    if (child == 0) {
        const FolderLock lock = FolderLock::acquire(folder, "child", 0ms);
        ::_exit(lock.held() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLock, OneHolderAtATimeAndTheOthersAreToldWho) {
    test::TempDir dir;
    {
        const FolderLock first = FolderLock::acquire(dir.path(), "vantorctl", 0ms);
        ASSERT_TRUE(first.held()) << first.error();
        EXPECT_EQ(tryInChild(dir.path()), 1);

        // In this child getppid is the test process, whose id acquire wrote into the lock file.
        const pid_t child = ::fork();
        if (child == 0) {
            const FolderLock second = FolderLock::acquire(dir.path(), "other", 50ms);
            const bool named =
                second.error().find("vantorctl (process " + std::to_string(::getppid()) + ")") !=
                std::string::npos;
            ::_exit(!second.held() && named ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder is named";
    }
    EXPECT_EQ(tryInChild(dir.path()), 0) << "released with its holder";
}

TEST(FolderLock, ALinkInPlaceOfTheLockFileIsRefused) {
    test::TempDir dir;
    // open with O_NOFOLLOW rejects the link, so the error carries the lock file's path.
    std::filesystem::create_symlink("/dev/null", dir.path() / kFolderLockFileName);
    const FolderLock lock = FolderLock::acquire(dir.path(), "vantorctl", 0ms);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error().find(kFolderLockFileName), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace vantor
