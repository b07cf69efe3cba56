#include "Features/Ports/PortReader.h"

#include "Features/Ports/ProcFixture.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/ListeningChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

using Features::Ports::ListeningPort;
using Features::Ports::PortReader;
using Reach = ListeningPort::Reach;

namespace {

// Table lines: a socket's local end (v4 as the kernel prints it), state and inode.
QByteArray line(const char* local, const char* state, int inode)
{
    return QByteArray("   0: ") + local + " 00000000:0000 " + state
         + " 00000000:00000000 00:00000000 00000000  1000        0 " + QByteArray::number(inode) + " 1 0\n";
}

QByteArray line6(const char* local, const char* state, int inode)
{
    return QByteArray("   0: ") + local + " 00000000000000000000000000000000:0000 " + state
         + " 00000000:00000000 00:00000000 00000000  1000        0 " + QByteArray::number(inode) + " 1 0\n";
}

struct FixtureReader {
    ProcFixture proc;
    Platform::Linux::LinuxSocketTable table{proc.root() + QStringLiteral("/net"), false};
    Platform::Linux::ProcSocketHolders holders{proc.root()};
    PortReader reader{table, holders, 1000};
};

constexpr const char* any6 = "00000000000000000000000000000000";
constexpr const char* loopback6 = "00000000000000000000000001000000";

} // namespace

TEST(PortReader, ListsEachPortAndProgramOnceWithTheirMergedReach)
{
    FixtureReader fixture;
    fixture.proc.tables(line("0100007F:1538", "0A", 11) + line("0100007F:0BB8", "0A", 21)
                            + line("00000000:0016", "0A", 31) + line("00000000:1F90", "0A", 41)
                            + line("0100007F:0401", "0A", 51) + line("00000000:2328", "0A", 61)
                            + line("00000000:2328", "0A", 62) + line("0100007F:1B58", "0A", 71)
                            + line("0100007F:1B58", "0A", 72) + line("0100007F:0BB8", "01", 81)
                            + line("0100007F:4E20", "0A", 99),
                        line6((QByteArray(any6) + ":1538").constData(), "0A", 12)
                            + line6((QByteArray(loopback6) + ":1F91").constData(), "0A", 91));
    ProcFixture& proc = fixture.proc;
    proc.process(100, QStringLiteral("/usr/lib/postgresql/15/bin/postgres"), 1000, {"postgres", "-D", "/data"});
    proc.holds(100, 5, 11);
    proc.holds(100, 6, 12);
    proc.process(200, QStringLiteral("/usr/bin/node (deleted)"), 1000,
                 {"node", "/project/node_modules/.bin/next", "dev"});
    proc.holds(200, 20, 21);
    proc.holds(200, 21, 81); // a connection, never a listener
    proc.process(300, QStringLiteral("/usr/sbin/sshd"), 0, {"sshd", "-D"});
    proc.holds(300, 3, 31);
    proc.process(500, QString(), 1000, {"mailpit"});
    proc.holds(500, 3, 51);
    proc.process(600, QStringLiteral("/opt/worker"), 1000, {"worker"});
    proc.holds(600, 3, 61);
    proc.process(601, QStringLiteral("/opt/worker"), 1000, {"worker"});
    proc.holds(601, 3, 62);
    proc.process(700, QStringLiteral("/opt/alpha"), 1000, {"alpha"});
    proc.holds(700, 3, 71);
    proc.process(701, QStringLiteral("/opt/beta"), 1000, {"beta"});
    proc.holds(701, 3, 72);
    proc.process(900, QStringLiteral("/opt/v6only"), 1000, {"v6only"});
    proc.holds(900, 3, 91);
    // 41 (port 8080) and 99 are held by nobody we can read.

    const QList<ListeningPort> ports = fixture.reader.listening();
    QStringList seen;
    for (const ListeningPort& port : ports)
        seen << QString::number(port.port) + u' ' + port.processName;
    EXPECT_EQ(seen, (QStringList{"22 sshd", "1025 ?", "3000 node", "5432 postgres", "7000 alpha", "7000 beta",
                                 "8081 v6only", "9000 worker"}));
    const auto at = [&ports](quint16 port) {
        return *std::find_if(ports.begin(), ports.end(), [port](const ListeningPort& entry) { return entry.port == port; });
    };
    EXPECT_EQ(at(5432), (ListeningPort{5432, 100, "postgres", QStringLiteral("PostgreSQL"), true, Reach::network}));
    EXPECT_EQ(at(3000), (ListeningPort{3000, 200, "node", QStringLiteral("Next.js"), true, Reach::local}));
    EXPECT_EQ(at(22), (ListeningPort{22, 300, "sshd", QStringLiteral("SSH"), false, Reach::network}));
    EXPECT_EQ(at(1025), (ListeningPort{1025, 500, "?", QStringLiteral("Mailpit"), true, Reach::local}));
    EXPECT_EQ(at(8081).reach, Reach::local);
    EXPECT_EQ(fixture.reader.firstEphemeralPort(), 49152);

    // Other features read the same ports, and stop one as what they read.
    const QList<Shell::ListeningPorts::Port> lent = fixture.reader.read();
    ASSERT_EQ(lent.size(), ports.size());
    EXPECT_EQ(lent.at(3), (Shell::ListeningPorts::Port{5432, QStringLiteral("postgres"), QStringLiteral("PostgreSQL"),
                                                       100, true, Reach::network}));
    EXPECT_EQ(lent.at(1), (Shell::ListeningPorts::Port{1025, QStringLiteral("?"), QStringLiteral("Mailpit"), 500, true,
                                                       Reach::local}));
    for (qsizetype index = 0; index < ports.size(); ++index)
        EXPECT_EQ(ListeningPort::from(lent.at(index)), ports.at(index));
}

TEST(PortReader, KeepsWhatItKnowsOfAProcessWhileItsStartTimeStays)
{
    FixtureReader fixture;
    ProcFixture& proc = fixture.proc;
    proc.tables(line("0100007F:0BB8", "0A", 21), {});
    proc.process(200, QStringLiteral("/usr/bin/node"), 1000, {"node"});
    proc.holds(200, 7, 21);
    QDir(proc.root()).mkpath(QStringLiteral("sys/net/ipv4"));
    proc.write(QStringLiteral("sys/net/ipv4/ip_local_port_range"), "32768\t60999\n");
    ASSERT_EQ(fixture.reader.listening().value(0).processName, QStringLiteral("node"));

    proc.relink(QStringLiteral("200/exe"), QStringLiteral("/usr/bin/deno"));
    EXPECT_EQ(fixture.reader.listening().value(0).processName, QStringLiteral("node"));
    proc.restart(200, 2000); // another process under the same pid
    EXPECT_EQ(fixture.reader.listening().value(0).processName, QStringLiteral("deno"));

    // The socket moves to another process: found by the walk again.
    proc.process(300, QStringLiteral("/usr/bin/bun"), 1000, {"bun"});
    ::unlink(QFile::encodeName(proc.root() + QStringLiteral("/200/fd/7")).constData());
    proc.holds(300, 4, 21);
    EXPECT_EQ(fixture.reader.listening().value(0).pid, 300);
    EXPECT_EQ(fixture.reader.firstEphemeralPort(), 32768);
}

TEST(PortReader, AnUnreadableTableGivesNoPorts)
{
    FixtureReader fixture;
    EXPECT_TRUE(fixture.reader.listening().isEmpty());
}

TEST(PortReader, FindsChildrenListeningOnLoopbackOverBothFamilies)
{
    if (!ListeningChild::canListen())
        GTEST_SKIP() << "no python3 to listen with";
    ListeningChild four("AF_INET", "127.0.0.1");
    ListeningChild six("AF_INET6", "::1");
    ListeningChild wide("AF_INET", "0.0.0.0");
    ASSERT_NE(four.port, 0);
    ASSERT_NE(wide.port, 0);
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    PortReader reader(table, holders, quint32(::getuid()));
    // Other programs on the machine open and close listeners between two
    // readings: only the children's entries are judged.
    const auto children = [&](const QList<ListeningPort>& reading) {
        QList<ListeningPort> ours;
        for (const ListeningPort& port : reading) {
            for (const ListeningChild* listener : {&four, &six, &wide}) {
                if (listener->port != 0 && port.port == listener->port && port.pid == listener->child->pid())
                    ours.append(port);
            }
        }
        return ours;
    };
    const QList<ListeningPort> ports = children(reader.listening());
    const auto find = [&ports](const ListeningChild& listener) -> std::optional<ListeningPort> {
        for (const ListeningPort& port : ports) {
            if (port.port == listener.port && port.pid == listener.child->pid())
                return port;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(find(four));
    EXPECT_EQ(find(four)->reach, Reach::local);
    EXPECT_TRUE(find(four)->isOwnedByUser);
    EXPECT_TRUE(find(four)->processName.startsWith(QStringLiteral("python")));
    ASSERT_TRUE(find(wide));
    EXPECT_EQ(find(wide)->reach, Reach::network);
    if (six.port != 0) {
        ASSERT_TRUE(find(six));
        EXPECT_EQ(find(six)->reach, Reach::local);
    }
    // Warm: the same answer from what was kept.
    EXPECT_EQ(children(reader.listening()), ports);
}

TEST(PortReader, NamesAnotherUsersListenersByTheirOwnersPrograms)
{
    FixtureReader fixture;
    ProcFixture& proc = fixture.proc;
    auto ownedBy = [](const char* local, int inode, int user) {
        return QByteArray("   0: ") + local + " 00000000:0000 0A 00000000:00000000 00:00000000 00000000  "
             + QByteArray::number(user) + "        0 " + QByteArray::number(inode) + " 1 0\n";
    };
    proc.tables(ownedBy("00000000:0050", 11, 33) + ownedBy("0100007F:1538", 12, 105) + ownedBy("00000000:1538", 13, 105)
                    + ownedBy("0100007F:0BB8", 14, 1000),
                {});
    proc.process(100, QStringLiteral("/usr/bin/node"), 1000, {"node"});
    proc.holds(100, 3, 14);
    proc.process(200, QStringLiteral("/usr/sbin/nginx"), 33, {"nginx"});
    proc.write(QStringLiteral("200/comm"), "nginx\n");
    proc.process(201, QString(), 33, {});
    proc.write(QStringLiteral("201/comm"), "nginx\n");
    proc.process(300, QString(), 105, {});
    proc.write(QStringLiteral("300/comm"), "postgres\n");
    proc.process(301, QString(), 105, {});
    proc.write(QStringLiteral("301/comm"), "postgres: walwr\n");

    using Unheld = PortReader::UnheldPort;
    EXPECT_EQ(fixture.reader.unheldListening(),
              (QList<Unheld>{{80, {"nginx"}}, {5432, {"postgres", "postgres: walwr"}}}));
    ASSERT_EQ(fixture.reader.listening().size(), 1);
    EXPECT_EQ(fixture.reader.listening()[0].port, 3000);
}

// A socket no walk of the process folders placed (another user's, say) is
// looked for again only every few answers; those it was placed in find it
// with one link read.
TEST(PortReader, ASocketNoWalkPlacedIsLookedForAgainOnlyEveryFewAnswers)
{
    FixtureReader fixture;
    ProcFixture& proc = fixture.proc;
    Platform::Linux::ProcSocketHolders& holders = fixture.holders;
    proc.process(100, QStringLiteral("/usr/bin/server"), 1000, {"server"});
    proc.holds(100, 5, 11);
    const QSet<quint64> wanted{11, 99};
    QHash<quint64, Platform::SocketHolders::Holder> found = holders.holders(wanted);
    EXPECT_EQ(found.keys(), QList<quint64>{11});
    proc.process(200, QStringLiteral("/usr/bin/late"), 1000, {"late"});
    proc.holds(200, 3, 99);
    for (int answer = 1; answer < Platform::Linux::ProcSocketHolders::unplacedLookEvery; ++answer) {
        found = holders.holders(wanted);
        ASSERT_EQ(found.size(), 1) << "answer " << answer;
        EXPECT_EQ(found.value(11).pid, 100);
    }
    found = holders.holders(wanted);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.value(99).pid, 200);
    EXPECT_EQ(found.value(99).program, "late");
}
