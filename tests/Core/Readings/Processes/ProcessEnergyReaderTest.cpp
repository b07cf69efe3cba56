#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"

#include "Platform/Hardware/Fake/FakeApplicationProcesses.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include <gtest/gtest.h>

using Core::EnergyUser;
using Core::ProcessEnergyReader;
using namespace std::chrono_literals;

namespace {

constexpr quint64 second = 1'000'000'000;

struct ProcessEnergyFixture : testing::Test {
    Platform::Fake::FakeApplicationProcesses processes;
    std::chrono::steady_clock::time_point now{};
    ProcessEnergyReader reader{processes, [this] { return now; }};
};

} // namespace

TEST_F(ProcessEnergyFixture, FractionsOfOneCoreSinceThePreviousRead)
{
    processes.applications = {{10, QStringLiteral("Editor")}, {11, std::nullopt}, {12, QStringLiteral("Quiet")},
                              {13, QStringLiteral("Builder")}};
    processes.cpuTimes = {{10, 5 * second}, {11, 0}, {12, 0}, {13, 0}};
    EXPECT_TRUE(reader.read(5).isEmpty());

    now += 4s;
    processes.cpuTimes = {{10, 7 * second}, {11, quint64(0.08 * second)}, {12, quint64(0.076 * second)}, {13, 12 * second}};
    // 1.9 % stays out, 2 % is listed, an app on three cores shows 3, one
    // without a name shows its pid.
    EXPECT_EQ(reader.read(5), (QList<EnergyUser>{{13, QStringLiteral("Builder"), 3.0}, {10, QStringLiteral("Editor"), 0.5},
                                                  {11, QStringLiteral("11"), 0.02}}));
}

TEST_F(ProcessEnergyFixture, LimitQuitAppsAndNewcomers)
{
    for (qint32 pid = 1; pid <= 6; ++pid) {
        processes.applications.append({pid, QStringLiteral("App %1").arg(pid)});
        processes.cpuTimes.insert(pid, 0);
    }
    reader.read(5);
    now += 1s;
    for (qint32 pid = 1; pid <= 6; ++pid)
        processes.cpuTimes[pid] = quint64(pid) * second / 10;
    const QList<EnergyUser> top = reader.read(5);
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top.first().pid, 6);
    EXPECT_EQ(top.last().pid, 2);

    // App 6 quit, app 7 started: it is only measured from the next read on.
    processes.applications.removeLast();
    processes.applications.append({7, QStringLiteral("Newcomer")});
    processes.cpuTimes.insert(7, 50 * second);
    now += 1s;
    for (qint32 pid = 1; pid <= 5; ++pid)
        processes.cpuTimes[pid] += second / 2;
    QList<EnergyUser> next = reader.read(10);
    EXPECT_EQ(next.size(), 5);
    EXPECT_TRUE(std::none_of(next.begin(), next.end(), [](const EnergyUser& user) { return user.pid >= 6; }));
    now += 1s;
    processes.cpuTimes[7] += second;
    next = reader.read(10);
    EXPECT_EQ(next.first().pid, 7);
}

TEST_F(ProcessEnergyFixture, TheMonitorAsksEverySecondSampleAcrossStops)
{
    processes.applications = {{10, QStringLiteral("Editor")}};
    processes.cpuTimes = {{10, 0}};
    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor(tick, statistics, {},
                                                   std::make_unique<ProcessEnergyReader>(processes, [this] { return now; }));
    monitor.start(2); // sample 1: not asked
    now += 2s;
    processes.cpuTimes[10] = second;
    monitor.sample(); // sample 2: primes the reader
    EXPECT_TRUE(monitor.topEnergyUsers().isEmpty());
    monitor.stop();
    now += 2s;
    processes.cpuTimes[10] = 3 * second;
    monitor.start(2); // sample 3: not asked
    EXPECT_TRUE(monitor.topEnergyUsers().isEmpty());
    monitor.sample(); // sample 4: over the whole time since sample 2
    EXPECT_EQ(monitor.topEnergyUsers(), (QList<EnergyUser>{{10, QStringLiteral("Editor"), 1.0}}));
    monitor.stop();
}

TEST(ProcessStatLineTest, TimesAreCountedFromTheLastParenthesis)
{
    using Platform::Linux::ProcessStatLine;
    EXPECT_EQ(ProcessStatLine::cpuTicks("42 (a) b) S 1 42 42 0 -1 4194560 100 0 0 0 250 75 0 0 20 0 1 0\n"), 325u);
    EXPECT_FALSE(ProcessStatLine::cpuTicks("42 (short) S 1 2 3\n"));
    EXPECT_FALSE(ProcessStatLine::cpuTicks("no parenthesis"));
    EXPECT_FALSE(ProcessStatLine::cpuTicks("1 (x) S 1 1 1 0 -1 0 0 0 0 0 -5 1 0\n"));
    EXPECT_EQ(ProcessStatLine::nanoseconds(250, 100), 2'500'000'000u);
    EXPECT_FALSE(ProcessStatLine::nanoseconds(std::numeric_limits<quint64>::max(), 100));
    EXPECT_FALSE(ProcessStatLine::nanoseconds(1, 0));
}
