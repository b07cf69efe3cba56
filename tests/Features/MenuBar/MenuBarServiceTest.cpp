#include "Features/MenuBar/MenuBarService.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/MenuBarTitle.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarService;
using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::MenuBarTitle;
using Features::MenuBar::TemperatureUnit;

class MenuBarServiceTest : public testing::Test {
protected:
    std::unique_ptr<MenuBarService> makeService(const QList<MenuBarModule>& modules)
    {
        auto service = std::make_unique<MenuBarService>(tick, modules, Core::MenuBarOptions{}, [this] { return unit; });
        service->addSnapshotSource([this](MenuBarSnapshot& snapshot) {
            snapshot.cpu = cpu;
            snapshot.cpuHistory = {0.1, cpu};
            snapshot.cpuTemperature = MenuBarSnapshot::Sensor::value(61.4);
        });
        return service;
    }

    Core::SharedTick tick;
    double cpu = 0.25;
    TemperatureUnit unit = TemperatureUnit::celsius;
};

TEST_F(MenuBarServiceTest, WithoutModulesNoTimerRunsButTheLinesAreBuilt)
{
    auto service = makeService({});
    service->start(1);
    EXPECT_FALSE(service->isRunning());
    EXPECT_EQ(service->readout().lines.value(0).value, QStringLiteral("25%"));
    EXPECT_TRUE(MenuBarTitle::text(MenuBarTitle::pieces(service->modules(), service->readout(), true)).isEmpty());

    service->setModules({MenuBarModule::cpu});
    service->start(1);
    EXPECT_TRUE(service->isRunning());
    service->setModules({});
    service->start(1);
    EXPECT_FALSE(service->isRunning());
}

TEST_F(MenuBarServiceTest, PublishesOnlyChangesAndFollowsTheLocaleUnit)
{
    auto service = makeService({MenuBarModule::cpu, MenuBarModule::cpuTemperature, MenuBarModule::cpu});
    EXPECT_EQ(service->modules(), (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::cpuTemperature}));
    QSignalSpy published(service.get(), &MenuBarService::readoutChanged);
    service->refresh();
    service->refresh();
    EXPECT_EQ(published.size(), 1);
    unit = TemperatureUnit::fahrenheit;
    service->refresh();
    EXPECT_EQ(published.size(), 2);
    EXPECT_EQ(service->readout().compact.value(MenuBarModule::cpuTemperature), QStringLiteral("CPU 143°"));
}

// An unchanged snapshot is not built again, but new choices are: the same
// readings read otherwise once the person picks another module or style.
TEST_F(MenuBarServiceTest, ANewChoiceRebuildsTheSameReadings)
{
    auto service = makeService({MenuBarModule::cpu});
    service->refresh();
    EXPECT_FALSE(service->readout().compact.contains(MenuBarModule::cpuTemperature));
    service->setModules({MenuBarModule::cpu, MenuBarModule::cpuTemperature});
    service->refresh();
    EXPECT_EQ(service->readout().compact.value(MenuBarModule::cpuTemperature), QStringLiteral("CPU 61°"));

    service->addSnapshotSource([](MenuBarSnapshot& snapshot) {
        snapshot.memory = MenuBarSnapshot::Memory{quint64(6) << 30, quint64(16) << 30, QStringLiteral("Caution")};
    });
    service->refresh();
    EXPECT_EQ(service->readout().compact.value(MenuBarModule::memory), QStringLiteral("38%"));
    Core::MenuBarOptions options;
    options.memory = Core::MenuBarMemoryStyle::pressure;
    service->setOptions(options);
    service->refresh();
    EXPECT_EQ(service->readout().compact.value(MenuBarModule::memory), QStringLiteral("Caution"));
}

TEST(MenuBarTitle, PiecesSeparateOnlyModulesWithTextAndGraphOnlyThoseWithHistory)
{
    Features::MenuBar::MenuBarReadout readout;
    readout.compact = {{MenuBarModule::cpu, "43%"}, {MenuBarModule::battery, "80%"}};
    readout.histories = {{MenuBarModule::cpu, {0.2, 0.4}}};
    const QList<MenuBarModule> modules{MenuBarModule::gpu, MenuBarModule::cpu, MenuBarModule::battery};

    const auto withGraphs = MenuBarTitle::pieces(modules, readout, true);
    EXPECT_EQ(withGraphs, (QList<MenuBarTitle::Piece>{{QList<double>{0.2, 0.4}, "43%"}, {std::nullopt, "80%"}}));
    EXPECT_EQ(MenuBarTitle::text(withGraphs), QStringLiteral(" 43%  80%"));
    EXPECT_FALSE(MenuBarTitle::pieces(modules, readout, false).first().graph);
}

TEST(MenuBarTitle, GraphPointsSpanTheWidthAndStopOneBelowTheTop)
{
    EXPECT_TRUE(MenuBarTitle::graphPoints({0.5}, 26, 12).isEmpty());
    EXPECT_EQ(MenuBarTitle::graphPoints({0, 1.4, -0.3}, 26, 12), (QList<QPointF>{{0, 0}, {13, 11}, {26, 0}}));
}

} // namespace
