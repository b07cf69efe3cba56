#include "Platform/Hardware/ProcSystemStatistics.h"

#include "Support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::CoreKind;
using Platform::Linux::ProcSystemStatistics;

namespace {

ProcSystemStatistics machine(const QString& name)
{
    const QString root = fixturePath(QStringLiteral("machines/") + name);
    // No NVIDIA library, whatever this machine has.
    return ProcSystemStatistics(root + QStringLiteral("/proc"), root + QStringLiteral("/sys"), std::chrono::steady_clock::now,
                                QStringLiteral("/nonexistent/libnvidia-ml.so.1"));
}

} // namespace

TEST(ProcSystemStatisticsTest, ADesktopWithAnAmdGpu)
{
    ProcSystemStatistics statistics = machine(QStringLiteral("desktop"));
    EXPECT_EQ(statistics.cpuTicks(), (Platform::CPUTicks{1000, 335, 8100, 50}));
    ASSERT_TRUE(statistics.coreTicks());
    EXPECT_EQ(statistics.coreTicks()->size(), 4);
    EXPECT_EQ(statistics.topology().kinds, QList<CoreKind>(4, CoreKind::unspecified));
    EXPECT_EQ(statistics.loadAverage(), (Platform::LoadAverage{0.52, 0.61, 0.70, 4}));
    EXPECT_EQ(statistics.uptime(), 93784.27);

    const auto gpu = statistics.gpuDetails();
    ASSERT_TRUE(gpu);
    EXPECT_EQ(gpu->model, QStringLiteral("Radeon RX Desktop"));
    EXPECT_DOUBLE_EQ(*gpu->utilisation, 0.37);
    EXPECT_EQ(gpu->memoryInUse, 1073741824);
    EXPECT_EQ(gpu->memoryAllocated, 8589934592);
    EXPECT_FALSE(gpu->coreCount);

    const auto memory = statistics.memory();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->total, 32768000ull * 1024);
    EXPECT_EQ(memory->used, (32768000ull - 20000000) * 1024) << "the total less what is available, as free counts";
    ASSERT_TRUE(memory->swap);
    EXPECT_EQ(memory->swap->used, 1048574ull * 1024);
}

TEST(ProcSystemStatisticsTest, ALaptopWithHybridCoresUnderPressure)
{
    ProcSystemStatistics statistics = machine(QStringLiteral("laptop"));
    EXPECT_EQ(statistics.topology().kinds, (QList<CoreKind>{CoreKind::performance, CoreKind::performance, CoreKind::performance,
                                                             CoreKind::performance, CoreKind::efficiency, CoreKind::efficiency,
                                                             CoreKind::efficiency, CoreKind::efficiency}));
    ASSERT_TRUE(statistics.memory());
    EXPECT_EQ(statistics.memory()->pressure, Platform::MemoryUsage::Pressure::caution);
    EXPECT_EQ(statistics.memory()->compressed, 51200ull * 1024);
    EXPECT_FALSE(statistics.gpuDetails());
}

TEST(ProcSystemStatisticsTest, ABareMachineAndAMissingTree)
{
    ProcSystemStatistics bare = machine(QStringLiteral("bare"));
    ASSERT_TRUE(bare.memory());
    EXPECT_FALSE(bare.memory()->swap);
    EXPECT_EQ(bare.topology().kinds, QList<CoreKind>{CoreKind::unspecified});
    EXPECT_FALSE(bare.gpuDetails());

    ProcSystemStatistics nothing(QStringLiteral("/nonexistent/proc"), QStringLiteral("/nonexistent/sys"));
    EXPECT_FALSE(nothing.cpuTicks());
    EXPECT_FALSE(nothing.coreTicks());
    EXPECT_FALSE(nothing.memory());
    EXPECT_FALSE(nothing.loadAverage());
    EXPECT_FALSE(nothing.uptime());
    EXPECT_TRUE(nothing.topology().kinds.isEmpty());
}

TEST(ProcSystemStatisticsTest, ThisMachinesFiguresArePlausible)
{
    if (!QFile::exists(QStringLiteral("/proc/stat")))
        GTEST_SKIP() << "no /proc here";
    ProcSystemStatistics statistics;
    const auto ticks = statistics.cpuTicks();
    ASSERT_TRUE(ticks);
    EXPECT_GT(ticks->user + ticks->system + ticks->idle + ticks->nice, 0u);
    ASSERT_TRUE(statistics.coreTicks());
    EXPECT_GE(statistics.coreTicks()->size(), 1);
    const auto memory = statistics.memory();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->total, 64ull << 20);
    EXPECT_LE(memory->used, memory->total);
    const auto load = statistics.loadAverage();
    ASSERT_TRUE(load);
    EXPECT_GE(load->coreCount, 1);
    EXPECT_GT(statistics.uptime().value_or(0), 0);
}

// The machine and its cores come from one read of /proc/stat: the cores read
// right after the machine are those of that read; a later core reading reads
// the file again.
TEST(ProcSystemStatisticsTest, CoresReadRightAfterTheMachineDescribeTheSameMoment)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("proc"));
    const auto writeStat = [&](int userTicks) {
        QFile stat(root.filePath(QStringLiteral("proc/stat")));
        ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
        stat.write(QStringLiteral("cpu  %1 0 0 100 0 0 0 0 0 0\ncpu0 %1 0 0 100 0 0 0 0 0 0\n")
                       .arg(userTicks)
                       .toLatin1());
    };
    ProcSystemStatistics statistics(root.filePath(QStringLiteral("proc")), root.filePath(QStringLiteral("sys")));
    writeStat(10);
    ASSERT_TRUE(statistics.cpuTicks());
    writeStat(20);
    const auto withTheMachine = statistics.coreTicks();
    const auto later = statistics.coreTicks();
    ASSERT_TRUE(withTheMachine && later);
    EXPECT_EQ(withTheMachine->first().user, 10u);
    EXPECT_EQ(later->first().user, 20u);
}


TEST(ProcSystemStatisticsTest, AnNvidiaGpuIsReadThroughTheDriversLibraryFirst)
{
    const QString root = fixturePath(QStringLiteral("machines/desktop"));
    ProcSystemStatistics statistics(root + QStringLiteral("/proc"), root + QStringLiteral("/sys"), std::chrono::steady_clock::now,
                                    fakeNvmlLibrary());
    const std::optional<Platform::GPUDetails> gpu = statistics.gpuDetails();
    ASSERT_TRUE(gpu);
    EXPECT_EQ(gpu->model, QStringLiteral("Test GPU 4090"));
    EXPECT_EQ(gpu->utilisation, 0.37);
    EXPECT_EQ(gpu->memoryInUse, qint64(3) << 29);
    EXPECT_EQ(gpu->memoryAllocated, qint64(8) << 30);
    EXPECT_EQ(statistics.gpuDetails(), gpu);
}
