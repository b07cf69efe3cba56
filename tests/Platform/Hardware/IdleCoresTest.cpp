#include "Platform/Hardware/Fake/FakeIdleCores.h"
#include "Platform/Hardware/ProcIdleCores.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::CPUTicks;
using Platform::IdleCores;

TEST(IdleCores, CountsTheIdleShareOfTheTimeBetweenTwoMarks)
{
    const IdleCores::Mark from{CPUTicks{1000, 500, 8000, 0}, 8};
    // 800 ticks on 8 cores: 300 idle, the rest busy.
    EXPECT_DOUBLE_EQ(*IdleCores::idleBetween(from, {CPUTicks{1400, 600, 8300, 0}, 8}), 3.0);
    EXPECT_DOUBLE_EQ(*IdleCores::idleBetween(from, {CPUTicks{1000, 500, 8800, 0}, 8}), 8.0);
    EXPECT_FALSE(IdleCores::idleBetween(from, from));
    EXPECT_FALSE(IdleCores::idleBetween(from, {CPUTicks{1400, 600, 8300, 0}, 0}));
    // A core gone offline between the marks counts with the fewer.
    EXPECT_DOUBLE_EQ(*IdleCores::idleBetween(from, {CPUTicks{1000, 500, 8800, 0}, 4}), 4.0);
}

TEST(IdleCores, ReadsTheMachinesLineAndCountsItsCores)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stat"));
    QFile stat(path);
    ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
    stat.write("cpu  4705 356 584 3699176 23 23 0 0 0 0\n"
               "cpu0 1393 280 290 924573 5 17 0 0 0 0\n"
               "cpu1 3312 76 294 2774603 18 6 0 0 0 0\n"
               "intr 114930548 113199788 3 0 5 263 0 4 [... 242 more]\n");
    stat.close();
    Platform::Linux::ProcIdleCores idle(path);
    const std::optional<IdleCores::Mark> mark = idle.mark();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->cores, 2);
    EXPECT_EQ(mark->ticks.idle, 3699176u + 23u);
    EXPECT_FALSE(Platform::Linux::ProcIdleCores(folder.filePath(QStringLiteral("missing"))).mark());
    // The machine's own, read twice, some time apart.
    Platform::Linux::ProcIdleCores machine;
    ASSERT_TRUE(machine.mark());
}
