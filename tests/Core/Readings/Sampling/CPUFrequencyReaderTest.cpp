#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/CPUFrequencyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"

#include "Platform/Hardware/Fake/FakeCPUFrequencyTables.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Platform/Hardware/CPU/SysfsCPUFrequencyTables.h"
#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

using Core::ClusterFrequency;
using Core::CPUFrequencyReader;
using Platform::CoreKind;
using Reports = Platform::PerformanceReports;
using Channel = Core::PerformanceChannels::Channel;

namespace {

const QString frequencyStatsGroup = QStringLiteral("CPU Stats");
const QString clusterStates = QStringLiteral("CPU Complex Performance States");

Channel clusterDelta(const QString& name, const QList<qint64>& residencies)
{
    Channel channel{frequencyStatsGroup, clusterStates, name, QStringLiteral("ms"), 0, {}};
    for (qint64 residency : residencies)
        channel.states.append({QString(), residency});
    return channel;
}

Reports::Reading clusterReading(const QString& name, const QList<qint64>& residencies)
{
    Reports::Reading reading{{frequencyStatsGroup, clusterStates, name, QStringLiteral("ms")}, {}, {}};
    for (qint64 residency : residencies)
        reading.states.append({QString(), residency});
    return reading;
}

} // namespace

TEST(CPUFrequencyReaderTest, AverageWeightsEachStateAfterTheFirstByItsTime)
{
    const auto tables = CPUFrequencyReader::byUniqueLength({{1000, 2000, 3000}});
    const QList<ClusterFrequency> result =
        CPUFrequencyReader::frequencies({clusterDelta(QStringLiteral("PCPU0"), {50, 10, 0, 30})}, tables);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result.first(), (ClusterFrequency{CoreKind::performance, 2500, 3000}));
    EXPECT_EQ(result.first().label(), QStringLiteral("2.50 GHz"));

    // Nothing but idle time: no figure for the kind.
    EXPECT_TRUE(CPUFrequencyReader::frequencies({clusterDelta(QStringLiteral("PCPU0"), {50, 0, 0, 0})}, tables).isEmpty());
}

TEST(CPUFrequencyReaderTest, ChannelsOfOneKindAreSummedAndPerformanceComesFirst)
{
    const auto tables = CPUFrequencyReader::byUniqueLength({{1000, 2000}, {500, 1000, 1500}});
    const QList<ClusterFrequency> result = CPUFrequencyReader::frequencies(
        {clusterDelta(QStringLiteral("ECPU0"), {0, 10, 0}), clusterDelta(QStringLiteral("ECPU4"), {0, 0, 10}),
         // another state count than the first efficiency channel: ignored
         clusterDelta(QStringLiteral("ECPU8"), {0, 0, 0, 100}),
         clusterDelta(QStringLiteral("PCPU2"), {0, 10, 10, 0}), clusterDelta(QStringLiteral("GPU0"), {0, 1, 1}),
         clusterDelta(QStringLiteral("ECPU9"), {5, -3, 1})},
        tables);
    EXPECT_EQ(result, (QList<ClusterFrequency>{{CoreKind::performance, 750, 1500}, {CoreKind::efficiency, 1500, 2000}}));
}

TEST(CPUFrequencyReaderTest, OnlyWellFormedTablesOfAUniqueLengthAreKept)
{
    const QList<QList<double>> usable = CPUFrequencyReader::usableTables(
        {{600, 3228}, {2000, 1000}, {0, 1000}, {1000}, {400, 400, 800}, {100, 200, 300, 400}, {100, 200, 300, 500}});
    EXPECT_EQ(usable, (QList<QList<double>>{{600, 3228}, {400, 400, 800}, {100, 200, 300, 400}, {100, 200, 300, 500}}));
    const auto byLength = CPUFrequencyReader::byUniqueLength(usable);
    EXPECT_EQ(byLength.keys(), (QList<qsizetype>{2, 3}));
}

TEST(CPUFrequencyReaderTest, LabelsRoundToWholeMegahertzBelowOneGigahertz)
{
    EXPECT_EQ((ClusterFrequency{CoreKind::efficiency, 999.6, 0}).label(), QStringLiteral("1000 MHz"));
    EXPECT_EQ((ClusterFrequency{CoreKind::efficiency, 1000, 0}).label(), QStringLiteral("1.00 GHz"));
    EXPECT_EQ((ClusterFrequency{CoreKind::efficiency, 600, 0}).label(), QStringLiteral("600 MHz"));
}

TEST(CPUFrequencyReaderTest, ReadsPrimeFirstAndTheMonitorKeepsTheLastFigures)
{
    Platform::Fake::FakePerformanceReports reports;
    reports.setReading(clusterReading(QStringLiteral("PCPU0"), {0, 0, 0}));
    const auto channels = Core::PerformanceChannels::create(reports);
    Platform::Fake::FakeCPUFrequencyTables tables;
    EXPECT_FALSE(CPUFrequencyReader::create(channels.get(), tables)); // no table
    EXPECT_FALSE(CPUFrequencyReader::create(nullptr, tables));
    tables.list = {{1000, 2000}};

    int made = 0;
    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor(tick, statistics, [&] {
        ++made;
        return CPUFrequencyReader::create(channels.get(), tables);
    }, {});
    monitor.sample();
    EXPECT_TRUE(monitor.clusterFrequencies().isEmpty());
    reports.setReading(clusterReading(QStringLiteral("PCPU0"), {0, 10, 30}));
    monitor.sample();
    EXPECT_EQ(monitor.clusterFrequencies(), (QList<ClusterFrequency>{{CoreKind::performance, 1750, 2000}}));
    // Nothing moved since: an empty read leaves the figures in place.
    monitor.sample();
    EXPECT_EQ(monitor.clusterFrequencies().size(), 1);
    EXPECT_EQ(made, 1);
}

TEST(CPUFrequencyReaderTest, SysfsTablesComeOncePerDistinctPolicyTable)
{
    const QString root = fixturePath(QStringLiteral("machines/laptop/sys"));
    Platform::Linux::SysfsCPUFrequencyTables tables(root);
    EXPECT_EQ(tables.tables(), (QList<QList<double>>{{400, 2000, 4700}, {400, 1800, 2600, 3400}}));
    EXPECT_TRUE(Platform::Linux::SysfsCPUFrequencyTables(fixturePath(QStringLiteral("machines/bare/sys"))).tables().isEmpty());
}
