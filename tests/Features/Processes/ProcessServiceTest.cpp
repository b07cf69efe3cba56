#include "Features/Processes/ProcessService.h"
#include "Features/Processes/ProcessRig.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMutex>

#include <atomic>
#include <csignal>

using Features::Processes::ProcessService;
using Features::Processes::RunningProcess;
using Sending = Base::ProcessSignal::Sending;
using Counters = Platform::ProcessTable::Counters;
using Identity = Platform::ProcessTable::Identity;
using ProcessRigs::identity;
using ProcessRigs::ProcessRig;
using ProcessRigs::person;


TEST(ProcessService, RatesComeFromTheSecondSampleAndAGoneBackCounterGivesNone)
{
    ProcessRig rig;
    rig.set({identity(7), identity(8), identity(9)},
            {{7, {1'000'000'000, 0, 0, 4096}}, {8, {5'000'000'000, 100, 100, 0}}}, 1000);
    rig.service.start(2);
    ASSERT_TRUE(eventually([&] { return !rig.service.isSampling(); }));
    EXPECT_EQ(rig.service.processes().size(), 3);
    EXPECT_EQ(rig.shown(7).cpuPercent, 0);
    EXPECT_FALSE(rig.service.strain());

    // Two cores for two seconds; 8's pid is reused by a process with less CPU; 9 has no counters.
    rig.set({identity(7), identity(8, person, 1, 300), identity(9)},
            {{7, {5'000'000'000, 2'000'000, 4'000'000, 4096}}, {8, {1'000, 0, 0, 0}}}, 1002);
    rig.sample();
    EXPECT_NEAR(rig.shown(7).cpuPercent, 200, 1e-9);
    EXPECT_NEAR(rig.shown(7).diskReadBytesPerSecond, 1'000'000, 1e-6);
    EXPECT_EQ(rig.shown(7).memoryBytes, 4096u);
    EXPECT_EQ(rig.shown(8).cpuPercent, 0);
    EXPECT_FALSE(rig.shown(9).hasCounters);
    ASSERT_TRUE(rig.service.strain());
    EXPECT_EQ(rig.service.strain()->verdict, "proc7 is using 200% CPU");
    EXPECT_FALSE(rig.shown(7).watts);

    // Stopped, the service keeps no list for a page that is gone.
    rig.service.stop();
    EXPECT_FALSE(rig.service.strain());
    EXPECT_TRUE(rig.service.processes().isEmpty());
    ASSERT_TRUE(eventually([&] { return rig.tableStops.load() == 1; }));
}

TEST(ProcessService, NetworkRatesDivideByTheTimeSinceTheLastReadingThatCame)
{
    ProcessRig rig;
    rig.set({identity(7)}, {{7, {}}}, 1000);
    rig.network = Platform::ProcessNetworkReader::Reading{{7, {1000, 0}}};
    rig.service.start(2);
    ASSERT_TRUE(eventually([&] { return !rig.service.isSampling(); }));
    EXPECT_TRUE(rig.service.showsNetwork());
    EXPECT_FALSE(rig.shown(7).downloadBytesPerSecond);

    rig.network.reset();
    rig.set({identity(7)}, {{7, {}}}, 1002);
    rig.sample();
    EXPECT_FALSE(rig.shown(7).downloadBytesPerSecond);
    EXPECT_TRUE(rig.service.showsNetwork());

    rig.network = Platform::ProcessNetworkReader::Reading{{7, {9000, 400}}};
    rig.set({identity(7)}, {{7, {}}}, 1004);
    rig.sample();
    EXPECT_EQ(rig.shown(7).downloadBytesPerSecond, 2000.0) << "8000 bytes over 4 s, not 2";
    EXPECT_EQ(rig.shown(7).uploadBytesPerSecond, 100.0);
    EXPECT_EQ(rig.shown(7).downloadSortKey(), 2000.0);
}

TEST(ProcessService, ActionsSendNothingToOthersToItselfOrToAProcessThatIsGone)
{
    ProcessRig rig;
    rig.set({identity(7), identity(42), identity(50, 0)}, {}, 1000);
    rig.sample();
    const RunningProcess mine = rig.shown(7);
    rig.service.perform(ProcessService::Action::quit, rig.shown(42));
    rig.service.perform(ProcessService::Action::forceQuit, rig.shown(50));
    rig.service.perform(ProcessService::Action::resume, mine);
    EXPECT_TRUE(rig.signalled.isEmpty());
    EXPECT_FALSE(rig.service.isSampling()) << "a no-op does not even refresh";

    rig.service.perform(ProcessService::Action::suspend, mine);
    rig.service.perform(ProcessService::Action::forceQuit, mine);
    EXPECT_EQ(rig.signalled, (QList<std::pair<qint32, int>>{{7, SIGSTOP}, {7, SIGKILL}}));
    EXPECT_FALSE(rig.service.lastError());

    // The pid now names a process started later.
    rig.live[7].first = 999;
    rig.service.perform(ProcessService::Action::quit, mine);
    EXPECT_EQ(rig.signalled.size(), 2);
    EXPECT_EQ(rig.service.lastError(), "proc7 is no longer running, so nothing was sent.");
}

TEST(ProcessService, QuitOfAnApplicationAsksItAndATreeQuitCountsTheGone)
{
    ProcessRig rig;
    rig.applications = {{QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), 7, std::nullopt, {5}, true},
                        {std::nullopt, QStringLiteral("Mute"), 9, std::nullopt, {}, true}};
    rig.set({identity(7), identity(8, person, 7), identity(10, person, 7), identity(9)}, {}, 1000);
    rig.sample();
    EXPECT_EQ(rig.shown(7).name, "Editor");
    EXPECT_TRUE(rig.shown(7).isApplication);
    rig.service.perform(ProcessService::Action::quit, rig.shown(7));
    EXPECT_EQ(rig.askedToQuit, QList<qint32>{7});
    EXPECT_TRUE(rig.signalled.isEmpty());
    rig.service.perform(ProcessService::Action::quit, rig.shown(9));
    EXPECT_EQ(rig.service.lastError(), "Mute did not respond to Quit. Force Quit stops it.");
    ASSERT_TRUE(eventually([&] { return !rig.service.isSampling(); }));

    rig.live.remove(10);
    rig.service.quitTree(rig.shown(7));
    EXPECT_EQ(rig.signalled, (QList<std::pair<qint32, int>>{{8, SIGTERM}}));
    EXPECT_EQ(rig.askedToQuit, (QList<qint32>{7, 7}));
    EXPECT_EQ(rig.service.lastError(), "1 of them had already gone, so nothing was sent to those.");
}

TEST(ProcessService, RelaunchWaitsForTheEndThenStartsTheEntry)
{
    ProcessRig rig;
    const QString entry = QStringLiteral("/usr/share/applications/editor.desktop");
    rig.applications = {{QStringLiteral("editor"), QStringLiteral("Editor"), 7, entry, {5}, true},
                        {QStringLiteral("mute"), QStringLiteral("Mute"), 9, std::nullopt, {6}, true}};
    rig.set({identity(7), identity(9)}, {}, 1000);
    rig.sample();
    rig.service.relaunch(rig.shown(7));
    EXPECT_EQ(rig.askedToQuit, QList<qint32>{7});
    ASSERT_TRUE(rig.exitWatch);
    EXPECT_TRUE(rig.launched.isEmpty());
    rig.exitWatch(true);
    EXPECT_EQ(rig.launched, QStringList{entry});

    rig.launchFailure = QStringLiteral("Its entry names no program");
    rig.service.relaunch(rig.shown(7));
    rig.exitWatch(true);
    EXPECT_EQ(rig.service.lastError(), "Editor quit but did not open again: Its entry names no program");
    rig.launchFailure.reset();

    rig.service.relaunch(rig.shown(7));
    rig.exitWatch(false);
    EXPECT_EQ(rig.service.lastError(), "Editor did not quit within 20 seconds, so it was not opened again.");
    rig.service.relaunch(rig.shown(9));
    EXPECT_EQ(rig.service.lastError(), "Mute has no desktop entry to start it from, so it was not relaunched.");
    RunningProcess replaced = rig.shown(7);
    replaced.executablePath = QStringLiteral("/usr/bin/proc7 (deleted)");
    rig.live[7].second = replaced.executablePath;
    rig.service.relaunch(replaced);
    EXPECT_EQ(rig.service.lastError(), "Editor was replaced on disk while running, so it was not relaunched.");
    rig.live.remove(7);
    rig.service.relaunch(rig.shown(7));
    EXPECT_EQ(rig.service.lastError(), "Editor is no longer running, so it was not relaunched.");
    EXPECT_EQ(rig.launched.size(), 1);
}

#include "Platform/Hardware/Processes/ProcProcessIdentities.h"
#include "Platform/Hardware/Processes/ProcProcessTable.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The service over the real process table, acting on real children.
struct RealProcesses {
    Platform::Linux::ProcProcessTable table;
    Platform::Linux::ProcProcessIdentities identities;
    ProcessService service{ProcessService::Environment{
        .sample = [this] { return table.snapshot(); },
        .network = [] { return std::optional<Platform::ProcessNetworkReader::Reading>(); },
        .stopSampling = [this] { table.stop(); },
        .applications = [] { return QList<Platform::RunningApplication>{}; },
        .now = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; },
        .identity = [this](qint32 pid) -> std::optional<std::pair<quint64, std::optional<QString>>> {
            const auto process = identities.process(pid);
            return process ? std::optional(std::pair{process->startTime, process->executablePath}) : std::nullopt;
        },
        .signal = Base::ProcessSignal::sendChecked,
        .askToQuit = [](const Platform::RunningApplication&) {},
        .waitForExit = [](qint32, double, std::function<void(bool)>) {},
        .launch = [](const QString&) -> Base::Result<void> { return {}; },
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::geteuid()),
    }};

    std::optional<RunningProcess> find(pid_t pid)
    {
        service.refresh();
        if (!eventually([this] { return !service.isSampling(); }))
            return std::nullopt;
        for (const RunningProcess& p : service.processes())
            if (p.id == pid)
                return p;
        return std::nullopt;
    }
};

pid_t sleeper()
{
    const pid_t child = ::fork();
    if (child == 0) {
        // As a program the person starts: quit by SIGTERM, whatever an
        // earlier test of this process left its own SIGTERM as.
        ::signal(SIGTERM, SIG_DFL);
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

} // namespace

TEST(ProcessService, SuspendsResumesAndQuitsRealChildrenButNeverAnExitedRecord)
{
    RealProcesses real;
    const pid_t child = sleeper();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(eventually([&] { auto p = real.find(child); return p && p->executablePath == "/usr/bin/sleep"; }));
    real.service.perform(ProcessService::Action::suspend, *real.find(child));
    ASSERT_TRUE(eventually([&] { auto p = real.find(child); return p && p->isSuspended; }));
    real.service.perform(ProcessService::Action::resume, *real.find(child));
    ASSERT_TRUE(eventually([&] { auto p = real.find(child); return p && !p->isSuspended; }));
    const RunningProcess record = *real.find(child);
    real.service.perform(ProcessService::Action::quit, record);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);

    // The record of the process that exited sends nothing, even to a pid taken again.
    real.service.perform(ProcessService::Action::forceQuit, record);
    EXPECT_EQ(real.service.lastError(), "sleep is no longer running, so nothing was sent.");

    const pid_t other = sleeper();
    // Its record from before the exec names the test program, which it no longer is.
    ASSERT_TRUE(eventually([&] { auto p = real.find(other); return p && p->executablePath == "/usr/bin/sleep"; }));
    real.service.perform(ProcessService::Action::forceQuit, *real.find(other));
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
