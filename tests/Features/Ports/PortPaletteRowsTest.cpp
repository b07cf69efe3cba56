#include "Features/Ports/PortPaletteRows.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsService.h"

#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/Eventually.h"
#include "Support/ListeningChild.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include <csignal>
#include <unistd.h>

using Features::Ports::ListeningPort;
using Features::Ports::PortPaletteRows;

namespace {

ListeningPort paletteListener(quint16 port, qint32 pid, const char* name, std::optional<QString> service = std::nullopt,
                              bool ours = true)
{
    return {port, pid, QString::fromLatin1(name), service, ours, ListeningPort::Reach::local};
}

} // namespace

TEST(PortPaletteRows, OnlyThePersonsServersBelowTheEphemeralRangeAndNeverOurOwn)
{
    const PortPaletteRows::Reading reading{
        {
            paletteListener(3000, 100, "node"),
            paletteListener(5173, 101, "node", QStringLiteral("Vite")),
            paletteListener(5432, 300, "postgres", QStringLiteral("PostgreSQL")),
            paletteListener(5432, 301, "pgbouncer", QStringLiteral("PostgreSQL")),
            paletteListener(8080, 200, "node"),
            paletteListener(8080, 201, "node"),
            paletteListener(8081, 10, "tessary"),                  // our own
            paletteListener(8082, 400, "nginx", std::nullopt, false), // another user's
            paletteListener(32767, 102, "node"),
            paletteListener(32768, 103, "node"), // the kernel's range starts here
            paletteListener(49152, 104, "node"),
        },
        32768,
        10,
    };
    QList<qint32> stopped;
    const QList<Shell::Action> rows =
        PortPaletteRows::rows(reading, [&stopped](const ListeningPort& port) { stopped << port.pid; });

    const struct {
        const char* id;
        const char* title;
        const char* lastKeyword;
        qint32 pid;
    } expected[] = {
        {"ports.stop.3000.node", "Stop node on port 3000", "node", 100},
        {"ports.stop.5173.node", "Stop Vite on port 5173", "vite", 101},
        // One label on one port: the program names tell them apart.
        {"ports.stop.5432.postgres", "Stop postgres on port 5432", "postgresql", 300},
        {"ports.stop.5432.pgbouncer", "Stop pgbouncer on port 5432", "postgresql", 301},
        // One name on one port: the pid keeps the ids apart.
        {"ports.stop.8080.node.200", "Stop node on port 8080", "node", 200},
        {"ports.stop.8080.node.201", "Stop node on port 8080", "node", 201},
        {"ports.stop.32767.node", "Stop node on port 32767", "node", 102},
    };
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Shell::Action& row = rows[i];
        EXPECT_EQ(row.id(), QString::fromLatin1(expected[i].id));
        EXPECT_EQ(row.title(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(row.keywords().mid(0, 3), (QStringList{"kill", "port", "server"}));
        EXPECT_EQ(row.keywords().value(3), row.title().section(u' ', -1));
        EXPECT_EQ(row.keywords().value(4), QString::fromLatin1(expected[i].lastKeyword));
        EXPECT_EQ(row.subtitle(), QStringLiteral("Sends it SIGTERM, as the ports list does"));
        EXPECT_EQ(row.group(), QStringLiteral("Developer"));
        EXPECT_TRUE(row.isSearchOnly());
        EXPECT_EQ(row.scoreOffset(), -10);
        row.run()();
        EXPECT_EQ(stopped.last(), expected[i].pid) << "each row stops its own process";
    }
}

TEST(PortPaletteRows, ARealListenerIsFoundAndStoppedFromThePalette)
{
    if (!ListeningChild::canListen())
        GTEST_SKIP() << "no python3 to listen with";
    ListeningChild listener("AF_INET", "127.0.0.1");
    ASSERT_NE(listener.port, 0);
    QTcpServer own;
    ASSERT_TRUE(own.listen(QHostAddress::LocalHost));

    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    Features::Ports::PortsService service({
        .read = [&reader] { return reader.listening(); },
        .firstEphemeralPort = [] { return quint16(65535); }, // the kernel picked both ports from its range
        .signal = Base::ProcessSignal::sendChecked,
        .program = [&holders](qint32 pid) { return holders.program(pid); },
        .owner = [&holders](qint32 pid) { return holders.effectiveUser(pid); },
        .open = [](const QString&) {},
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    });
    const auto source = PortPaletteRows::source(service, qint32(::getpid()));
    const auto rowFor = [](const QList<Shell::Action>& rows, quint16 port) -> std::optional<Shell::Action> {
        for (const Shell::Action& row : rows) {
            if (row.keywords().value(3) == QString::number(port))
                return row;
        }
        return std::nullopt;
    };

    // Nothing read yet: the opening waits for nothing, the reading brings the row.
    EXPECT_TRUE(source->rows({}).isEmpty());
    std::optional<QList<Shell::Action>> late;
    source->lateRows({}, [&late](const QList<Shell::Action>& rows) { late = rows; });
    ASSERT_TRUE(eventually([&] { return late.has_value(); }, 5000));
    const std::optional<Shell::Action> row = rowFor(*late, listener.port);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->title().startsWith(QStringLiteral("Stop python"))) << row->title().toStdString();
    EXPECT_FALSE(rowFor(*late, own.serverPort())) << "our own listener";
    // The next opening lists it at once.
    EXPECT_TRUE(rowFor(source->rows({}), listener.port));

    row->run()();
    EXPECT_EQ(service.lastError(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return listener.child->hasExited(); }, 5000));
    listener.child->reap();
    EXPECT_EQ(listener.child->status(), SIGTERM);
    ASSERT_TRUE(eventually([&] { return !rowFor(source->rows({}), listener.port); }, 5000)) << "the list is read again";
}
