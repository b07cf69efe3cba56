#include "Features/SystemMonitor/Section/MemoryCardModel.h"

#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::MemoryCardModel;
using Features::SystemMonitor::MonitorSnapshot;
using Features::SystemMonitor::MonitorTint;
using Pressure = Platform::MemoryUsage::Pressure;

namespace {

constexpr quint64 gigabyte = 1024ull * 1024 * 1024;

MonitorSnapshot withMemory(Platform::MemoryUsage memory)
{
    MonitorSnapshot readings;
    readings.memory = memory;
    return readings;
}

} // namespace

TEST(MemoryCardModel, EachPressureLevelHasItsLabelAndColour)
{
    const struct {
        Pressure pressure;
        const char* label;
        MonitorTint tint;
    } cases[] = {{Pressure::normal, "Normal", MonitorTint::green},
                 {Pressure::caution, "Caution", MonitorTint::yellow},
                 {Pressure::critical, "Critical", MonitorTint::red}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryCardModel::badge(c.pressure), (MemoryCardModel::Badge{c.label, c.tint}));
}

TEST(MemoryCardModel, ShowsTheSplitSwapGraphAndUptimeOnlyWhenTheyHaveSomethingToSay)
{
    EXPECT_FALSE(MemoryCardModel::of(MonitorSnapshot{}));

    MonitorSnapshot readings = withMemory({10 * gigabyte, 6 * gigabyte, 3 * gigabyte, gigabyte, 16 * gigabyte,
                                           Pressure::caution, Platform::SwapUsage{gigabyte, 2 * gigabyte, 0, 0}});
    readings.memoryHistory = QList<double>(9, 0.6);
    readings.uptime = 90 * 60;
    auto model = MemoryCardModel::of(readings);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->usedOfTotal, QStringLiteral("10 GiB / 16 GiB"));
    EXPECT_EQ(model->pressure.label, QStringLiteral("Caution"));
    EXPECT_FALSE(model->graph);
    EXPECT_EQ(model->split, (QList<MemoryCardModel::Segment>{{"App", double(6 * gigabyte), MonitorTint::teal, "6.0 GiB"},
                                                              {"Wired", double(3 * gigabyte), MonitorTint::orange, "3.0 GiB"},
                                                              {"Compressed", double(gigabyte), MonitorTint::purple, "1.0 GiB"}}));
    EXPECT_EQ(model->splitTotal, double(16 * gigabyte));
    ASSERT_TRUE(model->swap);
    EXPECT_EQ(model->swap->usedOfTotal, QStringLiteral("1.0 GiB / 2.0 GiB"));
    EXPECT_EQ(model->swap->pagedInOut, QStringLiteral("0 B / 0 B"));
    EXPECT_EQ(model->uptime, QStringLiteral("Up for 1h 30m"));

    readings.memoryHistory.append(0.6);
    EXPECT_EQ(MemoryCardModel::of(readings)->graph, QList<double>(10, 0.6));

    // No swap in use hides the rows, whatever the paging says.
    readings.memory->swap = Platform::SwapUsage{0, 2 * gigabyte, gigabyte, gigabyte};
    EXPECT_FALSE(MemoryCardModel::of(readings)->swap);
    readings.memory->swap = Platform::SwapUsage{gigabyte, 0, 0, 0};
    EXPECT_FALSE(MemoryCardModel::of(readings)->swap);

    // Without a total, or with nothing in use, the split goes but pressure stays.
    for (const auto& [used, total] : {std::pair{10 * gigabyte, quint64(0)}, std::pair{quint64(0), 16 * gigabyte}}) {
        readings.memory->used = used;
        readings.memory->total = total;
        model = MemoryCardModel::of(readings);
        EXPECT_TRUE(model->split.isEmpty());
        EXPECT_EQ(model->pressure.label, QStringLiteral("Caution"));
    }

    readings.uptime.reset();
    EXPECT_FALSE(MemoryCardModel::of(readings)->uptime);
}
