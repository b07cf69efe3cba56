#include "Features/Ports/PortCommandSource.h"

#include "Base/Process/ChildProcess.h"
#include "Features/Ports/ListeningPortCache.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsService.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/Eventually.h"

#include <QFileInfo>

#include <csignal>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

using Features::Ports::ListeningPort;
using Features::Ports::ListeningPortCache;
using Features::Ports::PortCommandSource;

namespace {

constexpr qint32 portRowsOwnPid = 4242;

ListeningPort listener(quint16 port, qint32 pid, const char* program, bool own = true,
                       std::optional<QString> service = std::nullopt)
{
    return {.port = port, .pid = pid, .processName = QString::fromLatin1(program), .service = std::move(service),
            .isOwnedByUser = own};
}

} // namespace

TEST(PortCommandSource, EveryListenerOnThePortGetsAStopRowThatOnlyThePersonsOwnCanRun)
{
    QList<ListeningPort> listening{
        listener(3000, 11, "node"),
        listener(3000, 12, "node"),
        listener(5432, 13, "postgres", false, QStringLiteral("PostgreSQL")),
        listener(8080, portRowsOwnPid, "tessary"),
        listener(50000, 14, "vite"),
        listener(6379, 15, "redis-server", true, QStringLiteral("Redis")),
    };
    ListeningPortCache cache([&listening] { return listening; }, [] { return qint64(0); });
    QList<ListeningPort> stopped;
    PortCommandSource source({.ports = cache,
                              .stop = [&stopped](const ListeningPort& port) { stopped.append(port); },
                              .ownPid = portRowsOwnPid});
    const QString theirs = QStringLiteral("Owned by another user, or Tessary itself");
    const struct {
        const char* query;
        QStringList titles;
        std::optional<QString> requirement;
    } cases[] = {
        {"port 3000", {"Stop node on port 3000", "Stop node on port 3000"}, std::nullopt},
        {"port 5432", {"Stop PostgreSQL on port 5432"}, theirs},
        {"port 8080", {"Stop tessary on port 8080"}, theirs},
        // Dynamic ports are offered like any other here.
        {"port 50000", {"Stop vite on port 50000"}, std::nullopt},
        {"port 6379", {"Stop Redis on port 6379"}, std::nullopt},
        {"port 9999", {"Nothing is listening on port 9999"}, QStringLiteral("Nothing to stop")},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = source.answer(QString::fromLatin1(c.query));
        ASSERT_TRUE(rows) << c.query;
        QStringList titles;
        for (const Shell::Action& row : *rows) {
            titles.append(row.title());
            EXPECT_EQ(row.requirement(), c.requirement) << c.query;
            EXPECT_FALSE(row.remembers());
        }
        EXPECT_EQ(titles, c.titles) << c.query;
    }
    const QList<Shell::Action> two = *source.answer(QStringLiteral("port 3000"));
    EXPECT_EQ(two[0].id(), QStringLiteral("command.port.0"));
    EXPECT_EQ(two[1].id(), QStringLiteral("command.port.1"));
    EXPECT_EQ(two[0].scoreOffset(), 100000);
    EXPECT_EQ(two[1].scoreOffset(), 99999);
    EXPECT_EQ(two[1].subtitle(), QStringLiteral("node, pid 12. Sends SIGTERM, as the ports list does"));
    two[1].run()();
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_EQ(stopped.first().pid, 12);
    EXPECT_EQ(source.answer(QStringLiteral("port 9999"))->first().id(), QStringLiteral("command.port"));
    EXPECT_FALSE(source.answer(QStringLiteral("share 3000")));
    EXPECT_FALSE(source.answer(QStringLiteral("ports")));
}

TEST(ListeningPortCache, AReadingIsKeptForTwoSecondsThenReplacedWhole)
{
    qint64 now = 1000;
    int reads = 0;
    QList<ListeningPort> listening{listener(3000, 11, "node")};
    ListeningPortCache cache(
        [&] {
            ++reads;
            return listening;
        },
        [&now] { return now; });
    EXPECT_EQ(cache.ports().size(), 1);
    listening.append(listener(4000, 12, "python3"));
    now += 1000; // a listener that started a second later is not seen yet
    EXPECT_EQ(cache.ports().size(), 1);
    now += 999;
    EXPECT_EQ(cache.ports().size(), 1);
    EXPECT_EQ(reads, 1);
    now += 1;
    EXPECT_EQ(cache.ports().size(), 2);
    EXPECT_EQ(reads, 2);
}

// A real listener of ours, found through the kernel's table by the typed
// row and stopped through it, as the application wires them.
TEST(PortCommandSource, ARealListenerIsFoundAndStopped)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        GTEST_SKIP() << "python3 is not installed";
    Base::ChildProcess::Launch launch;
    launch.executable = QStringLiteral("/usr/bin/python3");
    launch.arguments = {QStringLiteral("-c"),
                        QStringLiteral("import socket,time\ns=socket.socket();s.bind(('127.0.0.1',0));s.listen()\n"
                                       "print(s.getsockname()[1],flush=True)\ntime.sleep(30)\n")};
    launch.output = Base::ChildProcess::Stream::pipe;
    const std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    ASSERT_TRUE(child);
    pollfd ready{child->outputDescriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 10000), 1);
    char buffer[16] = {};
    const ssize_t got = ::read(child->outputDescriptor(), buffer, sizeof buffer - 1);
    ASSERT_GT(got, 0);
    const int port = QByteArray(buffer, int(got)).trimmed().toInt();
    ASSERT_GT(port, 0);

    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    Features::Ports::PortsService service({
        .read = [&reader] { return reader.listening(); },
        .signal = Base::ProcessSignal::sendChecked,
        .program = [&holders](qint32 pid) { return holders.program(pid); },
        .owner = [&holders](qint32 pid) { return holders.effectiveUser(pid); },
        .open = [](const QString&) {},
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    });
    ListeningPortCache cache([&reader] { return reader.listening(); });
    PortCommandSource source({.ports = cache,
                              .stop = [&service](const ListeningPort& listening) { service.kill(listening); },
                              .ownPid = qint32(::getpid())});
    // Another program may listen on the same port over IPv6: the child's row
    // is the one naming its pid.
    const std::optional<QList<Shell::Action>> rows = source.answer(QStringLiteral("port ") + QString::number(port));
    ASSERT_TRUE(rows);
    const QString childPid = QStringLiteral("pid ") + QString::number(child->pid());
    const auto row = std::find_if(rows->begin(), rows->end(),
                                  [&](const Shell::Action& action) { return action.subtitle()->contains(childPid); });
    ASSERT_NE(row, rows->end());
    EXPECT_EQ(row->id(), QStringLiteral("command.port.%1").arg(row - rows->begin()));
    EXPECT_EQ(row->requirement(), std::nullopt);
    row->run()();
    EXPECT_EQ(service.lastError(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return child->hasExited(); }));
    child->reap();
    EXPECT_EQ(child->status(), SIGTERM);
}
