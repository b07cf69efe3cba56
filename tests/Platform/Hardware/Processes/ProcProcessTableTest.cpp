#include "Platform/Hardware/Processes/ProcProcessTable.h"
#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <csignal>
#include <tuple>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using Platform::ProcessTable;
using Platform::Linux::ProcessRecordFields;
using Platform::Linux::ProcessStatLine;
using Platform::Linux::ProcProcessTable;

namespace {

QByteArray stat(qint32 pid, const char* name, char state, qint32 parent, quint64 user, quint64 start, int threads = 1)
{
    return QByteArray::number(pid) + " (" + name + ") " + state + ' ' + QByteArray::number(parent)
        + " 1 1 0 -1 4194560 100 0 0 0 " + QByteArray::number(user) + " 2 0 0 20 0 " + QByteArray::number(threads)
        + " 0 " + QByteArray::number(start) + " 1000 200\n";
}

QByteArray status(quint32 uid)
{
    return "Name:\tx\nUmask:\t0022\nState:\tS\nUid:\t1000\t" + QByteArray::number(uid) + "\t1000\t1000\nGid:\t1\t1\t1\t1\n";
}

QByteArray io(quint64 read, quint64 written)
{
    return "rchar: 9\nwchar: 9\nsyscr: 1\nsyscw: 1\nread_bytes: " + QByteArray::number(read) + "\nwrite_bytes: "
        + QByteArray::number(written) + "\ncancelled_write_bytes: 77\n";
}

struct FixtureProc {
    FileTree tree;
    ProcProcessTable table{tree.path(), {100, 1'700'000'000, 4096}};

    void add(qint32 pid, const char* name, char state, qint32 parent, quint32 uid, quint64 start, bool withIo = true)
    {
        const QString folder = QString::number(pid) + u'/';
        tree.write(folder + "stat", stat(pid, name, state, parent, 300, start));
        tree.write(folder + "status", status(uid));
        if (withIo)
            tree.write(folder + "io", io(4096, 512));
        tree.link(folder + "exe", QStringLiteral("/usr/bin/") + QString::fromLatin1(name));
    }
};

} // namespace

TEST(ProcessRecords, ParseTheFieldsASampleNeeds)
{
    const auto summary = ProcessStatLine::summary(stat(42, "odd) (name", 'T', 7, 5, 123456));
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary, (ProcessStatLine::Summary{"odd) (name", 'T', 7, 7, 123456, 200, 1}));
    for (const QByteArray& broken : {QByteArray("42 (cut"), QByteArray("42 (x) S 1 1"), QByteArray(""),
                                     stat(1, "x", 'S', -3, 1, 1), QByteArray("1 (x) S 1 1 1 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 5 1000"),
                                     QByteArray("1 (x) SS ") + stat(1, "x", 'S', 1, 1, 1).mid(8)})
        EXPECT_FALSE(ProcessStatLine::summary(broken)) << broken.constData();

    EXPECT_EQ(ProcessRecordFields::effectiveUser(status(1234)), 1234u);
    EXPECT_FALSE(ProcessRecordFields::effectiveUser("Name:\tx\nUid:\t1000\n"));
    EXPECT_FALSE(ProcessRecordFields::effectiveUser("Uid:\t1\t99999999999\t1\t1\n"));
    EXPECT_EQ(ProcessRecordFields::effectiveUser("Uid:\t1\t4294967295\t1\t1\n"), 4294967295u);
    EXPECT_EQ(ProcessRecordFields::effectiveUser("\nUid:\t1\t2\t1\t1\n"), 2u) << "after an empty line";
    EXPECT_FALSE(ProcessRecordFields::wholeNumber("12a"));
    EXPECT_EQ(ProcessRecordFields::storageBytes(io(10, 20)), (ProcessRecordFields::StorageBytes{10, 20}));
    EXPECT_FALSE(ProcessRecordFields::storageBytes("read_bytes: 1\ncancelled_write_bytes: 2\n"));
    EXPECT_FALSE(ProcessRecordFields::storageBytes("read_bytes: 1\nwrite_bytes: many\n"));
    EXPECT_EQ(ProcessRecordFields::residentPages("5000 321 100 1 0 200 0\n"), 321u);
    EXPECT_EQ(ProcessRecordFields::residentPages("5000 321"), 321u) << "the last figure without its line end";
    EXPECT_FALSE(ProcessRecordFields::residentPages("5000\n"));
}

TEST(ProcProcessTable, ReadsAFixtureTreeOfEveryKindOfProcess)
{
    FixtureProc proc;
    proc.add(1, "init", 'S', 0, 0, 5);
    proc.add(300, "stopped", 'T', 1, 1000, 900);
    proc.add(301, "zombie", 'Z', 300, 1000, 950);
    proc.add(302, "theirs", 'S', 1, 33, 990, false);
    proc.tree.write("self/stat", "not a process");

    const ProcessTable::Snapshot first = proc.table.snapshot();
    ASSERT_EQ(first.processes.size(), 4);
    const ProcessTable::Identity stopped = first.processes[1];
    EXPECT_EQ(stopped, (ProcessTable::Identity{300, "stopped", 1, 1000, 900, 1'700'000'009, true, "/usr/bin/stopped"}));
    EXPECT_FALSE(first.processes[2].isSuspended);
    EXPECT_EQ(first.processes[3].uid, 33u);
    EXPECT_EQ(first.counters.value(300),
              (ProcessTable::Counters{3'020'000'000, 4096, 512, 200 * 4096}));
    EXPECT_FALSE(first.counters.value(302).diskBytesRead) << "no io record for another user's process";
    EXPECT_TRUE(first.counters.contains(302));

    // 301 exits; 300 execs into another program; 302 exits and a new
    // process takes its pid (a kept handle of a real process reads nothing
    // once it exits; a fixture's file reads what is written in it now).
    QDir(proc.tree.filePath("301")).removeRecursively();
    proc.tree.write("300/stat", stat(300, "renamed", 'S', 1, 300, 900));
    proc.tree.link("300/exe.new", "/usr/bin/renamed");
    ::rename(QFile::encodeName(proc.tree.filePath("300/exe.new")).constData(),
             QFile::encodeName(proc.tree.filePath("300/exe")).constData());
    proc.tree.write("302/io", io(4096, 512));
    proc.add(302, "newcomer", 'S', 1, 1000, 5000);

    const ProcessTable::Snapshot second = proc.table.snapshot();
    ASSERT_EQ(second.processes.size(), 3);
    EXPECT_EQ(second.processes[1].shortName, "renamed");
    EXPECT_EQ(second.processes[1].executablePath, "/usr/bin/renamed");
    EXPECT_EQ(second.processes[2].shortName, "newcomer");
    EXPECT_EQ(second.processes[2].uid, 1000u);
    EXPECT_EQ(second.processes[2].startTicks, 5000u);
    EXPECT_EQ(second.counters.value(302).diskBytesRead, 4096u);
    EXPECT_EQ(proc.table.keptCount(), 3u);

    // Storage counts are read again once the process has used processor time.
    proc.tree.write("300/io", io(9999, 512));
    EXPECT_EQ(proc.table.snapshot().counters.value(300).diskBytesRead, 4096u);
    proc.tree.write("300/stat", stat(300, "renamed", 'S', 1, 301, 900));
    EXPECT_EQ(proc.table.snapshot().counters.value(300).diskBytesRead, 9999u);
    proc.table.stop();
    EXPECT_EQ(proc.table.keptCount(), 0u);
}

TEST(ProcProcessTable, KeepsAnIdleSingleThreadsStatUntilItRunsItsParentGoesOrItsTurnComes)
{
    FixtureProc proc;
    proc.add(1, "init", 'S', 0, 0, 5);
    proc.add(50, "parent", 'S', 1, 1000, 10);
    proc.add(60, "idle", 'S', 50, 1000, 900); // its turn to be read again comes in samples 5 and 10
    proc.add(62, "threads", 'S', 1, 1000, 900);
    proc.tree.write("60/schedstat", "1000 5 3\n");
    proc.tree.write("62/schedstat", "1000 5 3\n");
    const auto rewrite = [&](quint64 user, qint32 parent = 50) {
        proc.tree.write("60/stat", stat(60, "idle", 'S', parent, user, 900));
        proc.tree.write("62/stat", stat(62, "threads", 'S', 1, user, 900, 4));
    };
    const auto sample = [&] {
        const ProcessTable::Snapshot taken = proc.table.snapshot();
        const auto parentOf60 = std::find_if(taken.processes.cbegin(), taken.processes.cend(),
                                             [](const ProcessTable::Identity& p) { return p.pid == 60; })->parentPid;
        return std::tuple{taken.counters.value(60).cpuNanoseconds / 10'000'000, parentOf60,
                          taken.counters.value(62).cpuNanoseconds / 10'000'000};
    };
    rewrite(300);
    EXPECT_EQ(sample(), std::tuple(302ull, 50, 302ull));
    rewrite(350);
    EXPECT_EQ(sample(), std::tuple(302ull, 50, 352ull))
        << "its run time was read when first seen: one idle thread, kept; four threads, read";
    rewrite(400);
    EXPECT_EQ(sample(), std::tuple(302ull, 50, 402ull));
    proc.tree.write("60/schedstat", "2000 5 4\n");
    EXPECT_EQ(sample(), std::tuple(402ull, 50, 402ull)) << "it ran";
    rewrite(500);
    EXPECT_EQ(sample(), std::tuple(502ull, 50, 502ull)) << "its turn";
    rewrite(600, 1);
    QDir(proc.tree.filePath("50")).removeRecursively();
    EXPECT_EQ(sample(), std::tuple(602ull, 1, 602ull)) << "its parent exited";
}

// While its one thread stands still, its stat and io are not read at all;
// on its turn only the resident memory is, from statm.
TEST(ProcProcessTable, AnIdleSingleThreadReadsOnlyItsResidentMemoryOnItsTurn)
{
    FixtureProc proc;
    proc.add(1, "init", 'S', 0, 0, 5);
    proc.add(60, "idle", 'S', 1, 1000, 900); // its turn comes in sample 5
    proc.tree.write("60/schedstat", "1000 5 3\n");
    proc.tree.write("60/statm", "5000 321 100 1 0 200 0\n");
    const auto sample = [&] {
        const ProcessTable::Counters counters = proc.table.snapshot().counters.value(60);
        return std::tuple{counters.cpuNanoseconds / 10'000'000, counters.residentBytes / 4096,
                          counters.diskBytesRead.value_or(0)};
    };
    EXPECT_EQ(sample(), std::tuple(302ull, 200ull, 4096ull));
    EXPECT_EQ(sample(), std::tuple(302ull, 200ull, 4096ull)) << "stood still since first seen";
    proc.tree.write("60/stat", stat(60, "idle", 'S', 1, 400, 900));
    proc.tree.write("60/io", io(9999, 512));
    EXPECT_EQ(sample(), std::tuple(302ull, 200ull, 4096ull)) << "stood still: nothing read";
    EXPECT_EQ(sample(), std::tuple(302ull, 200ull, 4096ull));
    EXPECT_EQ(sample(), std::tuple(302ull, 321ull, 4096ull)) << "its turn: statm alone";
    proc.tree.write("60/schedstat", "1001 5 4\n");
    EXPECT_EQ(sample(), std::tuple(402ull, 200ull, 9999ull)) << "it ran, if only a nanosecond";
}

TEST(ProcProcessTable, AStoppedChildReadsSuspendedFromTheRealTable)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ProcProcessTable table;
    const auto find = [&table, child]() -> std::optional<ProcessTable::Identity> {
        for (const auto& identity : table.snapshot().processes)
            if (identity.pid == child)
                return identity;
        return std::nullopt;
    };
    ::kill(child, SIGSTOP);
    std::optional<ProcessTable::Identity> found;
    eventually([&] { return (found = find()).value_or(ProcessTable::Identity{}).isSuspended; });
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isSuspended);
    EXPECT_EQ(found->parentPid, ::getpid());
    EXPECT_EQ(found->uid, ::geteuid());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

namespace {

void doNothing(int) {}

// Spends about `seconds` of processor time.
void spin(double seconds)
{
    timespec start{};
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    do
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    while (double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9 < seconds);
}

std::optional<ProcessTable::Identity> identityOf(const ProcessTable::Snapshot& snapshot, qint32 pid)
{
    for (const ProcessTable::Identity& identity : snapshot.processes)
        if (identity.pid == pid)
            return identity;
    return std::nullopt;
}

} // namespace

// The real table is listed in part and its idle processes are timed by
// their processor clocks: a process that starts, runs, loses its parent or
// ends shows so in the very next sample.
TEST(ProcProcessTable, TheRealTableShowsAStartARunAnOrphanAndAnEndInTheNextSample)
{
    // Orphans come to this process, which ends them all when the test does.
    struct Children {
        std::vector<pid_t> pids;
        Children()
        {
            struct sigaction wake{};
            wake.sa_handler = doNothing;
            ::sigaction(SIGUSR1, &wake, nullptr);
            ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        }
        ~Children()
        {
            for (const pid_t pid : pids)
                if (::kill(pid, SIGKILL) == 0)
                    ::waitpid(pid, nullptr, 0);
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
            ::signal(SIGUSR1, SIG_DFL);
        }
        void end(pid_t pid)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            std::erase(pids, pid);
        }
    } children;
    int fromParent[2];
    int ranFor[2];
    ASSERT_EQ(::pipe(fromParent), 0);
    ASSERT_EQ(::pipe(ranFor), 0);
    const pid_t parent = ::fork();
    if (parent == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;) {
                ::pause();
                spin(0.1);
                if (::write(ranFor[1], "x", 1) != 1)
                    ::_exit(1);
            }
        }
        if (::write(fromParent[1], &child, sizeof child) != ssize_t(sizeof child))
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(parent, 0);
    children.pids.push_back(parent);
    pid_t child = 0;
    const ssize_t got = ::read(fromParent[0], &child, sizeof child);
    ::close(fromParent[0]);
    ::close(fromParent[1]);
    ASSERT_EQ(got, ssize_t(sizeof child));
    children.pids.push_back(child);

    ProcProcessTable table;
    for (int warm = 0; warm < 3; ++warm)
        table.snapshot();
    const ProcessTable::Snapshot idle = table.snapshot();
    ASSERT_TRUE(identityOf(idle, child));
    EXPECT_EQ(identityOf(idle, child)->parentPid, parent);
    const quint64 idleTime = idle.counters.value(child).cpuNanoseconds;

    ::kill(child, SIGUSR1);
    char ran = 0;
    ASSERT_EQ(::read(ranFor[0], &ran, 1), 1);
    ::close(ranFor[0]);
    ::close(ranFor[1]);
    ::usleep(20'000);
    EXPECT_GE(table.snapshot().counters.value(child).cpuNanoseconds, idleTime + 80'000'000) << "it ran";
    // Standing still again, it is not read until its parent goes.
    table.snapshot();

    children.end(parent);
    const ProcessTable::Snapshot orphaned = table.snapshot();
    ASSERT_TRUE(identityOf(orphaned, child));
    EXPECT_EQ(identityOf(orphaned, child)->parentPid, ::getpid()) << "its parent exited";
    EXPECT_FALSE(identityOf(orphaned, parent));

    const pid_t newcomer = ::fork();
    if (newcomer == 0) {
        ::pause();
        ::_exit(0);
    }
    children.pids.push_back(newcomer);
    EXPECT_TRUE(identityOf(table.snapshot(), newcomer)) << "started after the sample before";

    children.end(child);
    children.end(newcomer);
    const ProcessTable::Snapshot ended = table.snapshot();
    EXPECT_FALSE(identityOf(ended, child));
    EXPECT_FALSE(identityOf(ended, newcomer));
}
