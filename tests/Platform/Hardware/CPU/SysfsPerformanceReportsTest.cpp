#include "Platform/Hardware/PowercapZone.h"
#include "Platform/Hardware/CPU/SysfsPerformanceReports.h"
#include "Support/UnprivilegedChild.h"

#include <QFile>

#include <gtest/gtest.h>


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

TEST(SysfsPerformanceReportsTest, CountersWeMayNotReadAreLeftOut)
{
    FileTree sysfs;
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
    EXPECT_TRUE(SysfsPerformanceReports(sysfs.path()).isAvailable());
    QFile::setPermissions(sysfs.filePath(QStringLiteral("class/powercap/intel-rapl:0/energy_uj")), QFileDevice::Permissions());
    runUnprivileged({sysfs.path()}, [&] { EXPECT_FALSE(SysfsPerformanceReports(sysfs.path()).isAvailable()); });
}

TEST(SysfsPerformanceReportsTest, ChannelsThatVanishAreLeftOutOfTheSample)
{
    FileTree sysfs;
    writeClusters(sysfs);
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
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
