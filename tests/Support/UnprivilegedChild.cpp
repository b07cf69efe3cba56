#include "Support/UnprivilegedChild.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t unprivilegedUser = 65534;
constexpr gid_t unprivilegedGroup = 65534;

int giveToUnprivileged(const char* path, const struct stat*, int, FTW*)
{
    return ::lchown(path, unprivilegedUser, unprivilegedGroup);
}

// Exit codes of the child.
constexpr int childPassed = 0;
constexpr int childFailed = 1;
constexpr int childCouldNotDrop = 3;

bool dropPrivileges(const QStringList& ownedTrees)
{
    for (const QString& tree : ownedTrees) {
        if (::nftw(QFile::encodeName(tree).constData(), giveToUnprivileged, 16, FTW_PHYS) != 0)
            return false;
    }
    return ::setgroups(0, nullptr) == 0
           && ::setresgid(unprivilegedGroup, unprivilegedGroup, unprivilegedGroup) == 0
           && ::setresuid(unprivilegedUser, unprivilegedUser, unprivilegedUser) == 0 && ::geteuid() != 0;
}

} // namespace

void runUnprivileged(const QStringList& ownedTrees, const std::function<void()>& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    // Output buffered before the fork would be written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!dropPrivileges(ownedTrees))
            ::_exit(childCouldNotDrop);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? childFailed : childPassed);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child ended by a signal";
    ASSERT_NE(WEXITSTATUS(status), childCouldNotDrop) << "the child could not become user " << unprivilegedUser;
    EXPECT_EQ(WEXITSTATUS(status), childPassed) << "the unprivileged child's checks failed (above)";
}
