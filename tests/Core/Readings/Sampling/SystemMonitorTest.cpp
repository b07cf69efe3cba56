#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"

#include "Platform/Hardware/Fake/FakeSystemStatistics.h"

#include <gtest/gtest.h>

using Core::SystemMonitor;
using Platform::CPUTicks;

namespace {

struct SystemMonitorFixture : testing::Test {
    SystemMonitorFixture()
    {
        statistics.machineTicks = CPUTicks{100, 100, 800, 0};
        statistics.perCoreTicks = QList<CPUTicks>{{50, 50, 400, 0}, {50, 50, 400, 0}};
        statistics.load = Platform::LoadAverage{1, 2, 3, 2};
        statistics.memoryUsage = Platform::MemoryUsage{500, 400, 100, 0, 1000, {}, {}};
        statistics.uptimeSeconds = 42;
        statistics.gpu = Platform::GPUDetails{QStringLiteral("GPU"), {}, 0.25, {}, {}, {}, {}, {}};
    }

    // The counters move by a quarter busy per core before the next sample.
    void advance()
    {
        statistics.machineTicks->user += 50;
        statistics.machineTicks->idle += 150;
        for (CPUTicks& core : *statistics.perCoreTicks) {
            core.user += 25;
            core.idle += 75;
        }
    }

    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
};

} // namespace

TEST_F(SystemMonitorFixture, TheFirstSampleAfterAStartOnlyPrimesTheCounters)
{
    SystemMonitor monitor(tick, statistics, {}, {});
    monitor.start(2);
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_FALSE(monitor.cpuUsage());
    EXPECT_FALSE(monitor.cpuBreakdown());
    EXPECT_TRUE(monitor.cores().isEmpty());
    EXPECT_TRUE(monitor.gpu());
    EXPECT_EQ(monitor.gpuUsage(), 0.25);
    EXPECT_TRUE(monitor.loadAverage());
    EXPECT_TRUE(monitor.memory());
    EXPECT_EQ(monitor.uptime(), 42);

    advance();
    monitor.sample();
    EXPECT_EQ(monitor.cpuUsage(), 0.25);
    EXPECT_EQ(monitor.cpuHistory(), QList<double>{0.25});
    ASSERT_EQ(monitor.cores().size(), 2);
    EXPECT_EQ(monitor.cores()[1].usage, 0.25);

    // Stopping keeps what was published; a new start forgets the counters, so
    // its first sample appends nothing.
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(monitor.cpuUsage(), 0.25);
    advance();
    statistics.machineTicks->user += 200; // would read as busier
    monitor.start(2);
    EXPECT_EQ(monitor.cpuUsage(), 0.25);
    EXPECT_EQ(monitor.cpuHistory().size(), 1);
    monitor.stop();
}

TEST_F(SystemMonitorFixture, FailingAndStalledReadingsFollowTheirOwnRules)
{
    SystemMonitor monitor(tick, statistics, {}, {});
    monitor.sample();
    advance();
    monitor.sample();
    ASSERT_EQ(monitor.cpuUsage(), 0.25);

    // Counters that did not move: usage stays, the split becomes none.
    monitor.sample();
    EXPECT_EQ(monitor.cpuUsage(), 0.25);
    EXPECT_FALSE(monitor.cpuBreakdown());

    // A core more than before: one empty list, then usages again.
    statistics.perCoreTicks->append({10, 10, 80, 0});
    advance();
    monitor.sample();
    EXPECT_TRUE(monitor.cores().isEmpty());
    advance();
    monitor.sample();
    EXPECT_EQ(monitor.cores().size(), 3);

    // Unreadable counters keep usage and cores; other readings become none.
    statistics.machineTicks.reset();
    statistics.perCoreTicks.reset();
    statistics.gpu.reset();
    statistics.load.reset();
    statistics.memoryUsage.reset();
    statistics.uptimeSeconds.reset();
    const qsizetype gpuHistory = monitor.gpuHistory().size();
    monitor.sample();
    EXPECT_EQ(monitor.cpuUsage(), 0.25);
    EXPECT_EQ(monitor.cores().size(), 3);
    EXPECT_FALSE(monitor.gpu());
    EXPECT_FALSE(monitor.gpuUsage());
    EXPECT_EQ(monitor.gpuHistory().size(), gpuHistory);
    EXPECT_FALSE(monitor.loadAverage());
    EXPECT_FALSE(monitor.memory());
    EXPECT_FALSE(monitor.uptime());
}

TEST(SystemMonitorTest, HistoriesKeepTheNewestSixty)
{
    QList<double> history;
    for (int i = 0; i < 61; ++i)
        SystemMonitor::append(i, history);
    EXPECT_EQ(history.size(), 60);
    EXPECT_EQ(history.first(), 1);
    EXPECT_EQ(history.last(), 60);
}

TEST(SystemMonitorTest, MemoryHistoryTakesTheUsedFraction)
{
    EXPECT_EQ(SystemMonitor::usedFraction({500, 0, 0, 0, 0, {}, {}}), 0);
    EXPECT_EQ(SystemMonitor::usedFraction({1500, 0, 0, 0, 1000, {}, {}}), 1);
    EXPECT_EQ(SystemMonitor::usedFraction({250, 0, 0, 0, 1000, {}, {}}), 0.25);
}
