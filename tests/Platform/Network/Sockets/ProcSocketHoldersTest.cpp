#include "Platform/Network/Sockets/ProcSocketHolders.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

using Platform::Linux::ProcSocketHolders;

namespace {

// A process folder of a /proc of the test's own: stat, status, comm, cmdline
// and the executable's link.
void addProcess(const FileTree& proc, int pid, quint32 user, const QByteArray& name)
{
    const QString folder = QString::number(pid) + u'/';
    proc.write(folder + "stat", QByteArray::number(pid) + " (" + name
                                    + ") S 0 1 1 0 -1 4194560 100 0 0 0 1 1 0 0 20 0 1 0 500 1000 100\n");
    const QByteArray uid = QByteArray::number(user);
    proc.write(folder + "status", "Name:\t" + name + "\nUid:\t" + uid + '\t' + uid + '\t' + uid + '\t' + uid + '\n');
    proc.write(folder + "comm", name + '\n');
    proc.write(folder + "cmdline", name + '\0');
    proc.link(folder + "exe", QStringLiteral("/usr/bin/") + QString::fromLatin1(name));
}

} // namespace

TEST(ProcSocketHolders, ReadsSocketLinksAndTheEffectiveUser)
{
    const struct {
        const char* link;
        std::optional<quint64> inode;
    } links[] = {
        {"socket:[5]", 5},
        {"socket:[4242]", 4242},
        {"socket:[]", std::nullopt},
        {"socket:[4242", std::nullopt},
        {"pipe:[123456]", std::nullopt},
        {"socket:[42a4]", std::nullopt},
    };
    for (const auto& l : links)
        EXPECT_EQ(ProcSocketHolders::socketInode(l.link), l.inode) << l.link;

    EXPECT_EQ(ProcSocketHolders::effectiveUserFromStatus("Name:\tx\nUid:\t1000\t4294967295\t0\t0\n"), 4294967295u);
    EXPECT_FALSE(ProcSocketHolders::effectiveUserFromStatus("Name:\tx\nUid:\t1000\n")) << "no effective uid";
}

TEST(ProcSocketHolders, FindsInitsSocketAndOnlyTheOnesAskedAbout)
{
    FileTree proc;
    addProcess(proc, 1, 0, "init");
    proc.link("1/fd/3", "socket:[777]");
    proc.link("1/fd/4", "socket:[778]");
    ProcSocketHolders holders(proc.path());
    const QHash<quint64, ProcSocketHolders::Holder> found = holders.holders({777});
    EXPECT_EQ(found.keys(), QList<quint64>{777});
    EXPECT_EQ(found.value(777).program, QStringLiteral("init"));
}

TEST(ProcSocketHolders, ProgramsOfAUserLeaveOutEmptyNamesAndARecordThatCannotBeRead)
{
    FileTree proc;
    addProcess(proc, 20, 1000, "editor");
    addProcess(proc, 21, 1000, "");
    addProcess(proc, 22, 1001, "theirs");
    EXPECT_EQ(ProcSocketHolders(proc.path()).programsOfUser(1000), QStringList{"editor"});
    proc.write("23/status/unreadable", {}); // a folder where the record should be
    EXPECT_FALSE(ProcSocketHolders(proc.path()).effectiveUser(23));
}

TEST(ProcSocketHolders, TheFirstEphemeralPortIsTheRangesStartWhenItIsAPort)
{
    const struct {
        const char* range;
        quint16 first;
    } cases[] = {
        {"32768\t60999\n", 32768}, {"1\t65535\n", 1}, {"65535\t65535\n", 65535},
        {"0\t60999\n", 49152},     {"65536\t65537\n", 49152},
    };
    for (const auto& c : cases) {
        FileTree proc;
        proc.write("sys/net/ipv4/ip_local_port_range", c.range);
        EXPECT_EQ(ProcSocketHolders(proc.path()).firstEphemeralPort(), c.first) << c.range;
    }
}
