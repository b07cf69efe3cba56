#include "Platform/Hardware/Processes/ProcPidListing.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using Platform::Linux::ProcPidListing;

namespace {

bool lists(const std::vector<qint32>& pids, qint32 pid)
{
    return std::binary_search(pids.cbegin(), pids.cend(), pid);
}

pid_t pausedChild()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    return child;
}

} // namespace

TEST(ProcPidListing, ReadsTheMachinesOwnProcInPartAndStillFindsWhatStartsAndEnds)
{
    ProcPidListing listing("/proc");
    const std::vector<qint32> first = listing.list();
    EXPECT_TRUE(listing.isWhole());
    EXPECT_TRUE(lists(first, ::getpid()));
    EXPECT_FALSE(listing.isSettled(1)) << "nothing is settled by a whole listing";

    const pid_t child = pausedChild();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(lists(listing.list(), child)) << "started since the listing before";
    EXPECT_FALSE(listing.isWhole());
    EXPECT_FALSE(listing.isSettled(child)) << "its pid was handed out since";
    EXPECT_TRUE(listing.isSettled(1));
    listing.list();
    const std::vector<qint32>& third = listing.list();
    EXPECT_TRUE(lists(third, child));
    EXPECT_TRUE(listing.isSettled(child));
    EXPECT_TRUE(std::is_sorted(third.cbegin(), third.cend()));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Nobody says it has gone: within five listings a turn of the sweep finds so.
    for (int turn = 0; turn < 5; ++turn)
        listing.list();
    EXPECT_FALSE(lists(listing.list(), child));
}

TEST(ProcPidListing, ReadsAnyOtherFolderWholeEachTime)
{
    FileTree tree;
    for (const char* name : {"12/stat", "3/stat", "self/stat", "notapid/stat", "0/stat"})
        tree.write(QString::fromLatin1(name), "x");
    ProcPidListing listing(QFile::encodeName(tree.path()));
    EXPECT_EQ(listing.list(), (std::vector<qint32>{3, 12}));
    tree.write("7/stat", "x");
    EXPECT_EQ(listing.list(), (std::vector<qint32>{3, 7, 12}));
    EXPECT_TRUE(listing.isWhole());
    EXPECT_FALSE(listing.isSettled(3));
    listing.clear();
    EXPECT_EQ(listing.list(), (std::vector<qint32>{3, 7, 12}));
}
