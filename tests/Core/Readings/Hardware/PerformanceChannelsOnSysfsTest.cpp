#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Platform/Hardware/PowercapZone.h"
#include "Platform/Hardware/CPU/SysfsPerformanceReports.h"

#include <gtest/gtest.h>

using Platform::Linux::SysfsPerformanceReports;
using Reports = Platform::PerformanceReports;

namespace {

const QString sysfsCpuStats = QStringLiteral("CPU Stats");
const QString sysfsEnergyModel = QStringLiteral("Energy Model");

Reports::Channel energyChannel(const char* name)
{
    return {sysfsEnergyModel, std::nullopt, QString::fromLatin1(name), QStringLiteral("uJ")};
}

} // namespace

TEST(PerformanceChannelsOnSysfs, RaplCoreAndUncoreZonesBecomeCpuAndGpuEnergy)
{
    FileTree sysfs;
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "900000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0:0"), "core", "500000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0:1"), "uncore", "100000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0:2"), "dram", "70000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:1"), "psys", "2000000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl-mmio:0"), "package-0", "900000");
    SysfsPerformanceReports reports(sysfs.path());

    EXPECT_EQ(reports.channels(sysfsEnergyModel, std::nullopt), (QList<Reports::Channel>{energyChannel("CPU Energy"), energyChannel("GPU Energy")}));
    EXPECT_TRUE(reports.channels(sysfsCpuStats, std::nullopt).isEmpty());

    auto subscription = Core::PerformanceChannels::create(reports)->subscribe({{sysfsEnergyModel, std::nullopt}});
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

TEST(PerformanceChannelsOnSysfs, PackagesWithoutACoreZoneCountWholeAndEveryPackageAddsUp)
{
    FileTree sysfs;
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:0"), "package-0", "999000", "1000000");
    writePowercapZone(sysfs, QStringLiteral("intel-rapl:1"), "package-1", "5000");
    SysfsPerformanceReports reports(sysfs.path());
    auto subscription = Core::PerformanceChannels::create(reports)->subscribe({{sysfsEnergyModel, std::nullopt}});
    subscription->delta();

    sysfs.write(QStringLiteral("class/powercap/intel-rapl:0/energy_uj"), "1000\n"); // went round its range
    sysfs.write(QStringLiteral("class/powercap/intel-rapl:1/energy_uj"), "8000\n");
    const auto channels = subscription->delta();
    ASSERT_EQ(channels->size(), 1);
    EXPECT_EQ(channels->first().name, QStringLiteral("CPU Energy"));
    EXPECT_EQ(channels->first().integerValue, 2000 + 3000);
}

TEST(PerformanceChannelsOnSysfs, AMachineWithNeitherSourceHasNoChannels)
{
    FileTree sysfs;
    sysfs.write(QStringLiteral("devices/system/cpu/cpu0/online"), "1\n");
    SysfsPerformanceReports reports(sysfs.path());
    EXPECT_FALSE(reports.isAvailable());
    EXPECT_EQ(Core::PerformanceChannels::create(reports), nullptr);
}
