#include "Features/Processes/SystemStrain.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Processes::RunningProcess;
using Features::Processes::SystemStrain;

namespace {

RunningProcess busy(qint32 id, double cpu, quint64 memory = 0, double disk = 0)
{
    RunningProcess p;
    p.id = id;
    p.name = QStringLiteral("p%1").arg(id);
    p.cpuPercent = cpu;
    p.memoryBytes = memory;
    p.diskReadBytesPerSecond = disk;
    return p;
}

QList<qint32> pids(const QList<SystemStrain::Culprit>& culprits)
{
    QList<qint32> result;
    for (const auto& c : culprits)
        result << c.pid;
    return result;
}

} // namespace

TEST(SystemStrain, ThresholdsAreInclusiveAndTheTopThreeKeepListOrder)
{
    EXPECT_EQ(SystemStrain::from({busy(1, 14.99, 999'999'999, 4'999'999)}), SystemStrain{});
    const SystemStrain edge = SystemStrain::from({busy(1, 15.0), busy(2, 0, 1'000'000'000)});
    EXPECT_EQ(pids(edge.cpu), QList<qint32>{1});
    EXPECT_EQ(edge.cpu.first().detail, "15% CPU");
    EXPECT_EQ(pids(edge.memory), QList<qint32>{2});

    const SystemStrain five = SystemStrain::from({busy(1, 50), busy(2, 50), busy(3, 87.4), busy(4, 50), busy(5, 50)});
    EXPECT_EQ(pids(five.cpu), (QList<qint32>{3, 1, 2}));
    EXPECT_EQ(five.verdict, "p3 is using 87% CPU");
}

TEST(SystemStrain, VerdictPrefersCPUThenDiskThenMemory)
{
    const SystemStrain both = SystemStrain::from({busy(1, 40, 0, 6'000'000), busy(2, 0, 2'000'000'000)});
    EXPECT_EQ(pids(both.disk), QList<qint32>{1});
    EXPECT_EQ(both.verdict, "p1 is using 40% CPU");
    EXPECT_EQ(SystemStrain::from({busy(1, 0, 0, 6'000'000), busy(2, 0, 2'000'000'000)}).verdict,
              "p1 is reading and writing 6.0 MB/s");
    const SystemStrain memory = SystemStrain::from({busy(2, 0, 2'000'000'000)});
    EXPECT_EQ(memory.verdict, "p2 is holding " + memory.memory.first().detail);

    for (const auto& [rate, text] : std::initializer_list<std::pair<double, const char*>>{
             {5'000'000, "5.0 MB/s"}, {9'940'000, "9.9 MB/s"}, {10'000'000, "10 MB/s"},
             {2'500'000'000'000'000, "2500 TB/s"}})
        EXPECT_EQ(SystemStrain::from({busy(1, 0, 0, rate)}).disk.first().detail, text) << rate;
}
