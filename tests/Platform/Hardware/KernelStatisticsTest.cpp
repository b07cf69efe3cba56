#include "Platform/Hardware/KernelStatistics.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Platform::CoreKind;
using Platform::MemoryUsage;
using Platform::Linux::KernelStatistics;

TEST(KernelStatisticsTest, StatLinesFoldIntoTheFourCounters)
{
    const auto ticks = KernelStatistics::processorTicks("cpu  10 2 30 400 5 6 7 8 0 0\n"
                                                        "cpu0 1 0 3 40 0 0 0 0\n"
                                                        "cpu1 2 1 4 50\n"
                                                        "intr 1 2 3\n");
    ASSERT_TRUE(ticks);
    // user, system + irq + softirq + steal, idle + iowait, nice.
    EXPECT_EQ(ticks->machine, (Platform::CPUTicks{10, 51, 405, 2}));
    EXPECT_EQ(ticks->cores, (QList<Platform::CPUTicks>{{1, 3, 40, 0}, {2, 4, 50, 1}}));
}

TEST(KernelStatisticsTest, MalformedStatTextsGiveNothing)
{
    // A bad core line would shift every later core, so it spoils the reading.
    for (const char* text : {"", "intr 1\n", "cpu  1 2 3\n", "cpu  1 2 3 4\ncpu0 1 -2 3 4\n", "cpu  1 2 3 4\ncpu0 1 x 3 4\n",
                             "cpu  1 2 3 4\ncpu0 99999999999999999999999 1 1 1\n"})
        EXPECT_FALSE(KernelStatistics::processorTicks(text)) << text;
}

TEST(KernelStatisticsTest, MemoryFiguresFromMeminfo)
{
    const QByteArray meminfo = "MemTotal: 1000 kB\nAnonPages: 300 kB\nUnevictable: 1 kB\nSUnreclaim: 2 kB\n"
                               "KernelStack: 3 kB\nPageTables: 4 kB\nZswap: 50 kB\nSwapTotal: 200 kB\nSwapFree: 150 kB\n";
    const QByteArray vmstat("xpswpin 7\npswpin_all 9\npswpin 3\npswpout 5");
    int vmstatReads = 0;
    const auto readVmstat = [&] {
        ++vmstatReads;
        return std::optional<QByteArrayView>(vmstat);
    };
    const auto memory = KernelStatistics::memory(meminfo, readVmstat, std::nullopt, 4096);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->app, 300u * 1024);
    EXPECT_EQ(memory->wired, 10u * 1024);
    EXPECT_EQ(memory->compressed, 50u * 1024);
    EXPECT_EQ(memory->used, 360u * 1024);
    EXPECT_EQ(memory->total, 1000u * 1024);
    EXPECT_EQ(memory->pressure, MemoryUsage::Pressure::normal);
    EXPECT_EQ(memory->swap, (Platform::SwapUsage{50u * 1024, 200u * 1024, 3u * 4096, 5u * 4096}));

    // Swap that holds nothing shows no traffic, so the counters are not asked for.
    const auto emptySwap = KernelStatistics::memory(QByteArray(meminfo).replace("SwapFree: 150", "SwapFree: 200"),
                                                    readVmstat, std::nullopt, 4096);
    ASSERT_TRUE(emptySwap);
    EXPECT_EQ(emptySwap->swap, (Platform::SwapUsage{0, 200u * 1024, 0, 0}));
    EXPECT_EQ(vmstatReads, 1);

    // Without swap lines there is no swap reading; without a total it is 0.
    const auto bare = KernelStatistics::memory("AnonPages: 1 kB\n", readVmstat, std::nullopt, 4096);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->total, 0u);
    EXPECT_FALSE(bare->swap);
    EXPECT_FALSE(KernelStatistics::memory("MemTotal: 5 kB\n", readVmstat, std::nullopt, 4096));
}

// Used memory is what `free` calls used: the total less what is available.
TEST(KernelStatisticsTest, UsedMemoryIsCountedAsFreeCountsIt)
{
    const QByteArray meminfo = "MemTotal: 1000 kB\nMemAvailable: 600 kB\nAnonPages: 300 kB\nUnevictable: 1 kB\n";
    const auto memory = KernelStatistics::memory(meminfo, {}, std::nullopt, 4096);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->used, 400u * 1024);
    EXPECT_EQ(memory->app, 300u * 1024);
    const auto overAvailable = KernelStatistics::memory(QByteArray(meminfo).replace("600", "1200"), {}, std::nullopt, 4096);
    ASSERT_TRUE(overAvailable);
    EXPECT_EQ(overAvailable->used, 0u);

    // And the real `free`, read between two readings of this machine's own.
    const QString free = QStandardPaths::findExecutable(QStringLiteral("free"));
    if (free.isEmpty())
        GTEST_SKIP() << "no free to compare with";
    const auto usedNow = [] {
        QFile file(QStringLiteral("/proc/meminfo"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return KernelStatistics::memory(file.readAll(), {}, std::nullopt, 4096).value_or(MemoryUsage{}).used;
    };
    const quint64 before = usedNow();
    QProcess process;
    process.start(free, {QStringLiteral("-b")});
    ASSERT_TRUE(process.waitForFinished());
    const quint64 after = usedNow();
    quint64 counted = 0;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("Mem:"))
            counted = line.simplified().split(' ').value(2).toULongLong();
    ASSERT_NE(counted, 0u);
    // free reads a moment after the first reading and before the second;
    // a few megabytes either side are what its own start allocates.
    constexpr quint64 slack = 32ull << 20;
    EXPECT_GE(counted + slack, std::min(before, after));
    EXPECT_LE(counted, std::max(before, after) + slack);
}

TEST(KernelStatisticsTest, PressureFromTheTenSecondStallFigures)
{
    const struct {
        const char* psi;
        MemoryUsage::Pressure pressure;
    } cases[] = {
        {"some avg10=0.00 avg60=0 avg300=0 total=0\nfull avg10=0.00 avg60=0 avg300=0 total=0\n", MemoryUsage::Pressure::normal},
        {"some avg10=9.99 avg60=0 avg300=0 total=0\nfull avg10=0.00 avg60=0 avg300=0 total=0\n", MemoryUsage::Pressure::normal},
        {"some avg10=10.00 avg60=0 avg300=0 total=0\nfull avg10=2.00 avg60=0 avg300=0 total=0\n", MemoryUsage::Pressure::caution},
        {"some avg10=40.00 avg60=0 avg300=0 total=0\nfull avg10=12.50 avg60=0 avg300=0 total=0\n", MemoryUsage::Pressure::critical},
        {"some avg10=nan avg60=0\nfull avg10=inf\n", MemoryUsage::Pressure::normal},
        {"garbage", MemoryUsage::Pressure::normal},
    };
    for (const auto& row : cases)
        EXPECT_EQ(KernelStatistics::pressure(row.psi), row.pressure) << row.psi;
}

TEST(KernelStatisticsTest, TheLastProcessIdIsLoadavgsFifthField)
{
    const struct {
        const char* text;
        std::optional<qint32> pid;
    } cases[] = {
        {"0.64 5.94 7.50 3/250 25649\n", 25649},
        {"0.64 5.94 7.50 3/250 2147483647", 2147483647},
        {"0.64 5.94 7.50 3/250 2147483648\n", std::nullopt},
        {"0.64 5.94 7.50 3/250\n", std::nullopt},
        {"0.64 5.94 7.50 3/250 25649 7\n", std::nullopt},
        {"0.64 5.94 7.50 3/250 -1\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(KernelStatistics::lastProcessId(row.text), row.pid) << row.text;
}

TEST(KernelStatisticsTest, LoadAndUptimeAreRangeChecked)
{
    EXPECT_EQ(KernelStatistics::loadAverage("0.52 0.61 0.70 2/812 43210\n", 8), (Platform::LoadAverage{0.52, 0.61, 0.70, 8}));
    EXPECT_FALSE(KernelStatistics::loadAverage("0.52 0.61\n", 8));
    EXPECT_FALSE(KernelStatistics::loadAverage("0.5 nan 0.7 1/1 1\n", 8));
    EXPECT_FALSE(KernelStatistics::loadAverage("-1 0 0 1/1 1\n", 8));
    EXPECT_EQ(KernelStatistics::uptime("93784.27 350000.10\n"), 93784.27);
    EXPECT_FALSE(KernelStatistics::uptime("inf 1\n"));
    EXPECT_FALSE(KernelStatistics::uptime(""));
}

TEST(KernelStatisticsTest, CPUListsAndTopology)
{
    EXPECT_EQ(KernelStatistics::cpuList("0-3,8,10-11\n"), (QList<int>{0, 1, 2, 3, 8, 10, 11}));
    EXPECT_EQ(KernelStatistics::cpuList("\n"), QList<int>{});
    for (const char* bad : {"3-1", "0-", "a", "0-99999999", "1-2-3", "-1"})
        EXPECT_FALSE(KernelStatistics::cpuList(bad)) << bad;

    using K = CoreKind;
    KernelStatistics::TopologySources hybrid{"0-5\n", QByteArray("0-1\n"), QByteArray("2-5\n"), {}};
    EXPECT_EQ(KernelStatistics::topology(hybrid).kinds, (QList<K>{K::performance, K::performance, K::efficiency, K::efficiency,
                                                                   K::efficiency, K::efficiency}));
    // The named CPUs do not cover every online one: nothing is classified.
    KernelStatistics::TopologySources partial{"0-5\n", QByteArray("0-1\n"), QByteArray("2-3\n"), {}};
    EXPECT_EQ(KernelStatistics::topology(partial).kinds, QList<K>(6, K::unspecified));
    KernelStatistics::TopologySources capacities{"0-3\n", std::nullopt, std::nullopt, {{0, 512}, {1, 512}, {2, 1024}, {3, 1024}}};
    EXPECT_EQ(KernelStatistics::topology(capacities).kinds, (QList<K>{K::efficiency, K::efficiency, K::performance, K::performance}));
    KernelStatistics::TopologySources uniform{"0-2\n", std::nullopt, std::nullopt, {{0, 1024}, {1, 1024}, {2, 1024}}};
    EXPECT_EQ(KernelStatistics::topology(uniform).kinds, QList<K>(3, K::unspecified));
    EXPECT_EQ(KernelStatistics::topology({"", std::nullopt, std::nullopt, {}}).kinds, QList<K>{});
}
