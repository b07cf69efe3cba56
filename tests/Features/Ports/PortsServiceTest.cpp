#include "Features/Ports/PortsService.h"

#include "Base/Process/ChildProcess.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <semaphore>
#include <unistd.h>

using Features::Ports::ListeningPort;
using Features::Ports::PortsService;
using Sending = Base::ProcessSignal::Sending;

namespace {

// A service whose readings the test releases one by one, and whose process
// checks and signal it answers.
struct PortsRig {
    std::counting_semaphore<16> release{0};
    std::atomic<int> readings = 0;
    QList<ListeningPort> next;
    QHash<qint32, QString> programs;
    QHash<qint32, quint32> owners;
    std::optional<int> signalError;
    QList<qint32> signalled;
    QStringList opened;
    PortsService service{PortsService::Environment{
        .read = [this] {
            ++readings;
            release.acquire();
            return next;
        },
        .signal = [this](qint32 pid, int, const std::function<bool()>& check) -> Sending {
            if (!check())
                return {};
            if (signalError)
                return {Sending::Outcome::failed, *signalError};
            signalled << pid;
            return {Sending::Outcome::sent, 0};
        },
        .program = [this](qint32 pid) { return programs.contains(pid) ? std::optional(programs.value(pid)) : std::nullopt; },
        .owner = [this](qint32 pid) { return owners.contains(pid) ? std::optional(owners.value(pid)) : std::nullopt; },
        .open = [this](const QString& address) { opened << address; },
        .ownPid = 10,
        .ownUser = 1000,
    }};

    ~PortsRig()
    {
        service.stop();
        release.release(8);
    }

    void finishReading()
    {
        release.release();
        eventually([this] { return !service.isReading(); });
    }
};

ListeningPort vite(qint32 pid = 4312)
{
    return {5173, pid, QStringLiteral("node"), QStringLiteral("Vite"), true, ListeningPort::Reach::local};
}

} // namespace

TEST(PortsService, OneReadingAtATimeAndOnlyAChangedListIsPublished)
{
    PortsRig rig;
    QSignalSpy changed(&rig.service, &PortsService::portsChanged);
    rig.next = {vite()};
    rig.service.refresh();
    rig.service.refresh();
    rig.finishReading();
    EXPECT_EQ(rig.readings.load(), 1);
    EXPECT_EQ(rig.service.ports(), QList<ListeningPort>{vite()});
    EXPECT_EQ(changed.count(), 1);
    rig.service.refresh();
    rig.finishReading();
    EXPECT_EQ(rig.readings.load(), 2);
    EXPECT_EQ(changed.count(), 1);
}

TEST(PortsService, AReadingUnderWayWhenStoppedIsDropped)
{
    PortsRig rig;
    QSignalSpy changed(&rig.service, &PortsService::portsChanged);
    rig.next = {vite(1)};
    rig.service.start(3);
    EXPECT_TRUE(rig.service.isRunning());
    rig.service.stop();
    EXPECT_FALSE(rig.service.isRunning());
    rig.service.start(3);
    rig.release.release(); // the dropped reading ends
    rig.next = {vite(2)};
    rig.finishReading();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.service.ports(), QList<ListeningPort>{vite(2)});
}

TEST(PortsService, StopsOnlyThePersonsProgramStillOnThePort)
{
    PortsRig rig;
    rig.programs = {{4312, QStringLiteral("node")}, {50, QStringLiteral("nginx")}};
    rig.owners = {{4312, 1000}, {50, 1000}};
    rig.service.kill(vite());
    EXPECT_EQ(rig.signalled, QList<qint32>{4312});
    EXPECT_EQ(rig.service.lastError(), std::nullopt);

    ListeningPort theirs = vite(4312);
    theirs.isOwnedByUser = false;
    ListeningPort ours = vite(10);
    rig.signalled.clear();
    for (const ListeningPort& ignored : {theirs, ours})
        rig.service.kill(ignored);
    EXPECT_TRUE(rig.signalled.isEmpty());
    EXPECT_EQ(rig.service.lastError(), std::nullopt);

    // The pid now runs another program, another user's node, or nothing.
    rig.owners.insert(60, 0);
    rig.programs.insert(60, QStringLiteral("node"));
    for (const qint32 pid : {50, 60, 70}) {
        rig.service.kill(vite(pid));
        EXPECT_EQ(rig.service.lastError(), QStringLiteral("node is no longer on port 5173, so nothing was stopped."));
        EXPECT_TRUE(rig.service.isReading()) << pid;
        rig.finishReading();
    }
    EXPECT_TRUE(rig.signalled.isEmpty());

    rig.signalError = ESRCH;
    rig.service.kill(vite());
    EXPECT_EQ(rig.service.lastError(), QStringLiteral("Could not stop node: No such process"));
    rig.signalError.reset();
    rig.service.kill(vite());
    EXPECT_EQ(rig.service.lastError(), std::nullopt);

    rig.service.open(vite());
    Features::Ports::ListeningPort tls = vite();
    tls.port = 443; // no TLS listener answers plain http
    rig.service.open(tls);
    EXPECT_EQ(rig.opened, (QStringList{"http://localhost:5173", "https://localhost:443"}));
}

TEST(PortsService, StopsARealChildThroughItsPidfdOnlyUnderItsOwnName)
{
    Base::ChildProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/sleep");
    launch.arguments = {QStringLiteral("30")};
    const std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    ASSERT_TRUE(child);
    Platform::Linux::ProcSocketHolders holders;
    PortsService service(PortsService::Environment{
        .read = [] { return QList<ListeningPort>(); },
        .signal = Base::ProcessSignal::sendChecked,
        .program = [&holders](qint32 pid) { return holders.program(pid); },
        .owner = [&holders](qint32 pid) { return holders.effectiveUser(pid); },
        .open = [](const QString&) {},
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    });
    ListeningPort port{8000, child->pid(), QStringLiteral("python3"), std::nullopt, true, ListeningPort::Reach::local};
    service.kill(port);
    EXPECT_EQ(service.lastError(), QStringLiteral("python3 is no longer on port 8000, so nothing was stopped."));
    EXPECT_FALSE(child->hasExited());

    port.processName = QStringLiteral("sleep");
    service.kill(port);
    EXPECT_EQ(service.lastError(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return child->hasExited(); }));
    child->reap();
    EXPECT_EQ(child->status(), SIGTERM);
}
