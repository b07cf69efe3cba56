#include "Features/SystemMonitor/Section/SystemHomeTile.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::SystemHomeTile;
using Pressure = Platform::MemoryUsage::Pressure;

namespace {

std::optional<Platform::MemoryUsage> memoryUnder(Pressure pressure)
{
    Platform::MemoryUsage memory;
    memory.pressure = pressure;
    return memory;
}

} // namespace

TEST(SystemHomeTile, MemoryPressureOutranksTheCPUAndEitherLightsTheTile)
{
    struct Case {
        std::optional<Platform::MemoryUsage> memory;
        std::optional<double> cpu;
        QString line;
        bool lit;
    };
    const Case cases[] = {
        {memoryUnder(Pressure::caution), 0.95, "Memory caution", true},
        {memoryUnder(Pressure::critical), std::nullopt, "Memory critical", true},
        {memoryUnder(Pressure::normal), std::nullopt, "Reading…", false},
        {std::nullopt, std::nullopt, "Reading…", false},
        {std::nullopt, 0.125, "CPU 13%", false},
        {memoryUnder(Pressure::normal), 0.8, "CPU 80%", false},
        {memoryUnder(Pressure::normal), 0.801, "CPU 80%", true},
    };
    for (const Case& row : cases) {
        const Shell::PanelTileState state = SystemHomeTile::state(row.memory, row.cpu);
        EXPECT_EQ(state.status, row.line);
        EXPECT_EQ(state.isActive, row.lit) << row.line.toStdString();
        EXPECT_FALSE(state.tint);
    }
}
