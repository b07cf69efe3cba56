#include "Core/Hardware/IOReportBridge.h"
#include "Platform/Hardware/SysfsPerformanceReports.h"
#include "Support/FileTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using Platform::Linux::SysfsPerformanceReports;
using Reports = Platform::PerformanceReports;

namespace {

const QString cpuStats = QStringLiteral("CPU Stats");
const QString performanceStates = QStringLiteral("CPU Complex Performance States");
const QString energyModel = QStringLiteral("Energy Model");

// Two clusters as a hybrid machine shows them: CPUs 0-1 share policy0, which
// tops out lower than policy4 of CPUs 4-5.
void writeClusters(const FileTree& sysfs)
{
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy0/cpuinfo_max_freq"), "2400000\n");
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy0/stats/time_in_state"), "2400000 500\n1800000 300\n1200000 1000\n");
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy4/cpuinfo_max_freq"), "3600000\n");
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy4/stats/time_in_state"), "1200000 10\n3600000 20\n");
    for (const auto& [cpu, policy] : {std::pair(0, 0), std::pair(1, 0), std::pair(4, 4), std::pair(5, 4)})
        sysfs.link(QStringLiteral("devices/system/cpu/cpu%1/cpufreq").arg(cpu), QStringLiteral("../cpufreq/policy%1").arg(policy));
    sysfs.write(QStringLiteral("devices/system/cpu/cpu2/online"), "0\n"); // a CPU without cpufreq
}

void writeZone(const FileTree& sysfs, const QString& zone, const QByteArray& name, const QByteArray& energy,
               const QByteArray& range = "262143328850")
{
    sysfs.write(QStringLiteral("class/powercap/%1/name").arg(zone), name + '\n');
    sysfs.write(QStringLiteral("class/powercap/%1/energy_uj").arg(zone), energy + '\n');
    sysfs.write(QStringLiteral("class/powercap/%1/max_energy_range_uj").arg(zone), range + '\n');
}

Reports::Channel energyChannel(const char* name)
{
    return {energyModel, std::nullopt, QString::fromLatin1(name), QStringLiteral("uJ")};
}

} // namespace

TEST(SysfsPerformanceReportsTest, PolicyStatisticsBecomeClusterStateChannels)
{
    FileTree sysfs;
    writeClusters(sysfs);
    SysfsPerformanceReports reports(sysfs.path());

    const QList<Reports::Channel> channels = reports.channels(cpuStats, performanceStates);
    EXPECT_EQ(channels, (QList<Reports::Channel>{{cpuStats, performanceStates, QStringLiteral("ECPU0"), QStringLiteral("ms")},
                                                 {cpuStats, performanceStates, QStringLiteral("PCPU4"), QStringLiteral("ms")}}));
    EXPECT_EQ(reports.channels(cpuStats, std::nullopt), channels);

    const auto readings = reports.sample(channels);
    ASSERT_TRUE(readings);
    ASSERT_EQ(readings->size(), 2);
    const QList<std::pair<QString, qint64>> expected{
        {QStringLiteral("IDLE"), 0}, {QStringLiteral("1200000"), 10000}, {QStringLiteral("1800000"), 3000}, {QStringLiteral("2400000"), 5000}};
    QList<std::pair<QString, qint64>> states;
    for (const Reports::State& state : readings->first().states)
        states.append({state.name, state.residency});
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(readings->first().counters.isEmpty());
}

TEST(SysfsPerformanceReportsTest, PoliciesWithOneTopFrequencyAreAllPerformanceClusters)
{
    FileTree sysfs;
    writeClusters(sysfs);
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy0/cpuinfo_max_freq"), "3600000\n");
    sysfs.write(QStringLiteral("devices/system/cpu/cpufreq/policy4/stats/time_in_state"), "1200000 10\nbroken\n");
    SysfsPerformanceReports reports(sysfs.path());

    const QList<Reports::Channel> channels = reports.channels(cpuStats, performanceStates);
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(channels.first().name, QStringLiteral("PCPU0"));
}

TEST(SysfsPerformanceReportsTest, RaplCoreAndUncoreZonesBecomeCpuAndGpuEnergy)
{
    FileTree sysfs;
    writeZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
    writeZone(sysfs, QStringLiteral("intel-rapl:0:0"), "core", "500000");
    writeZone(sysfs, QStringLiteral("intel-rapl:0:1"), "uncore", "100000");
    writeZone(sysfs, QStringLiteral("intel-rapl:0:2"), "dram", "70000");
    writeZone(sysfs, QStringLiteral("intel-rapl:1"), "psys", "2000000");
    writeZone(sysfs, QStringLiteral("intel-rapl-mmio:0"), "package-0", "900000");
    SysfsPerformanceReports reports(sysfs.path());

    EXPECT_EQ(reports.channels(energyModel, std::nullopt), (QList<Reports::Channel>{energyChannel("CPU Energy"), energyChannel("GPU Energy")}));
    EXPECT_TRUE(reports.channels(cpuStats, std::nullopt).isEmpty());

    auto subscription = Core::IOReportBridge::create(reports)->subscribe({{energyModel, std::nullopt}});
    ASSERT_TRUE(subscription);
    EXPECT_FALSE(subscription->delta());
    sysfs.write(QStringLiteral("class/powercap/intel-rapl:0:0/energy_uj"), "2500000\n");
    sysfs.write(QStringLiteral("class/powercap/intel-rapl:0:1/energy_uj"), "100500\n");
    const auto channels = subscription->delta();
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->size(), 2);
    EXPECT_EQ(channels->at(0).name, QStringLiteral("CPU Energy"));
    EXPECT_EQ(channels->at(0).unit, QStringLiteral("uJ"));
    EXPECT_EQ(channels->at(0).integerValue, 2000000);
    EXPECT_EQ(channels->at(1).integerValue, 500);
}

TEST(SysfsPerformanceReportsTest, PackagesWithoutACoreZoneCountWholeAndEveryPackageAddsUp)
{
    FileTree sysfs;
    writeZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "999000", "1000000");
    writeZone(sysfs, QStringLiteral("intel-rapl:1"), "package-1", "5000");
    SysfsPerformanceReports reports(sysfs.path());
    auto subscription = Core::IOReportBridge::create(reports)->subscribe({{energyModel, std::nullopt}});
    subscription->delta();

    sysfs.write(QStringLiteral("class/powercap/intel-rapl:0/energy_uj"), "1000\n"); // went round its range
    sysfs.write(QStringLiteral("class/powercap/intel-rapl:1/energy_uj"), "8000\n");
    const auto channels = subscription->delta();
    ASSERT_EQ(channels->size(), 1);
    EXPECT_EQ(channels->first().name, QStringLiteral("CPU Energy"));
    EXPECT_EQ(channels->first().integerValue, 2000 + 3000);
}

TEST(SysfsPerformanceReportsTest, CountersWeMayNotReadAreLeftOut)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    FileTree sysfs;
    writeZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
    QFile::setPermissions(sysfs.filePath(QStringLiteral("class/powercap/intel-rapl:0/energy_uj")), QFileDevice::Permissions());
    EXPECT_FALSE(SysfsPerformanceReports(sysfs.path()).isAvailable());
}

TEST(SysfsPerformanceReportsTest, AMachineWithNeitherSourceHasNoBridge)
{
    FileTree sysfs;
    sysfs.write(QStringLiteral("devices/system/cpu/cpu0/online"), "1\n");
    SysfsPerformanceReports reports(sysfs.path());
    EXPECT_FALSE(reports.isAvailable());
    EXPECT_EQ(Core::IOReportBridge::create(reports), nullptr);
}

TEST(SysfsPerformanceReportsTest, ChannelsThatVanishAreLeftOutOfTheSample)
{
    FileTree sysfs;
    writeClusters(sysfs);
    writeZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
    SysfsPerformanceReports reports(sysfs.path());
    const QList<Reports::Channel> channels = reports.channels(cpuStats, std::nullopt) + reports.channels(energyModel, std::nullopt);
    ASSERT_EQ(channels.size(), 3);

    QFile::remove(sysfs.filePath(QStringLiteral("devices/system/cpu/cpufreq/policy4/stats/time_in_state")));
    QFile::remove(sysfs.filePath(QStringLiteral("devices/system/cpu/cpufreq/policy0/stats/time_in_state")));
    const auto readings = reports.sample(channels);
    ASSERT_EQ(readings->size(), 1);
    EXPECT_EQ(readings->first().channel.name, QStringLiteral("CPU Energy"));

    QFile::remove(sysfs.filePath(QStringLiteral("class/powercap/intel-rapl:0/energy_uj")));
    EXPECT_FALSE(reports.sample(channels));
}
