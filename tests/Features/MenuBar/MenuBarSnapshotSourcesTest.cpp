#include "Core/Beat/SharedTick.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/MenuBarSnapshotSources.h"
#include "Features/Network/NetworkMonitor.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"

#include <gtest/gtest.h>

using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::MenuBarSnapshotSources;
using Core::SensorCategory;
using Core::SensorReading;
using Core::SensorUnit;
using Sensor = MenuBarSnapshot::Sensor;

namespace {

SensorReading temperature(const char* id, std::optional<double> value)
{
    return {QString::fromLatin1(id), QString::fromLatin1(id), value, SensorUnit::celsius, SensorCategory::temperature, 1};
}

SensorReading power(const char* id, std::optional<double> value)
{
    return {QString::fromLatin1(id), QString::fromLatin1(id), value, SensorUnit::watts, SensorCategory::power, 1};
}

} // namespace

TEST(MenuBarSnapshotSources, TheNetworkReadingIsThePrimaryInterfacesRatesWhileTheMonitorRuns)
{
    Platform::Fake::FakeNetworkBackends backends;
    backends.routes().route = Platform::DefaultRoute{"eth0", QString("10.0.0.1")};
    backends.interfaces().byName["eth0"].counters = Platform::InterfaceCounters{0, 0};
    double seconds = 100;
    Core::SharedTick tick;
    Features::Network::NetworkMonitor monitor{
        tick, backends,
        {[&seconds] { return seconds; }, [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000); }},
        [] { return false; },
        [] { return Features::Network::NetworkProbe::Endpoints{}; }};
    const auto source = MenuBarSnapshotSources::network(monitor);

    MenuBarSnapshot stopped;
    source(stopped);
    EXPECT_EQ(stopped.network, std::nullopt);

    monitor.start(1);
    backends.interfaces().byName["eth0"].counters = Platform::InterfaceCounters{4000, 1500};
    seconds = 102;
    monitor.sample();
    MenuBarSnapshot running;
    source(running);
    EXPECT_EQ(running.network, (MenuBarSnapshot::Network{2000, 750}));

    monitor.stop();
    MenuBarSnapshot afterStop;
    source(afterStop);
    EXPECT_EQ(afterStop.network, std::nullopt);
}

TEST(MenuBarSnapshotSources, SensorsComeFromTheirIdsAndAStoppedServiceLeavesThemAbsent)
{
    struct Case {
        const char* name;
        QList<SensorReading> temperatures;
        QList<SensorReading> power;
        Sensor cpu;
        Sensor gpu;
        Sensor system;
    };
    const QList<Case> cases{
        {"nothing listed", {}, {}, Sensor::absent(), Sensor::absent(), Sensor::absent()},
        {"the hottest of every CPU cluster",
         {temperature("temperature.cpu.performance", 61.5), temperature("temperature.cpu.efficiency", 70),
          temperature("temperature.gpu", 48)},
         {power("power.system", 12.5), power("power.cpu", 30)},
         Sensor::value(70), Sensor::value(48), Sensor::value(12.5)},
        {"listed without values is quiet",
         {temperature("temperature.cpu.performance", std::nullopt), temperature("temperature.gpu", std::nullopt)},
         {power("power.system", std::nullopt)},
         Sensor::quiet(), Sensor::quiet(), Sensor::quiet()},
        {"only exact GPU and system ids count",
         {temperature("temperature.gpu.memory", 90), temperature("temperature.battery", 35)},
         {power("power.system.peak", 40)},
         Sensor::absent(), Sensor::absent(), Sensor::absent()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBarSnapshot snapshot;
        MenuBarSnapshotSources::takeSensors(snapshot, c.temperatures, c.power);
        EXPECT_EQ(snapshot.cpuTemperature, c.cpu);
        EXPECT_EQ(snapshot.gpuTemperature, c.gpu);
        EXPECT_EQ(snapshot.systemPower, c.system);
    }

    Core::SharedTick tick;
    Core::SensorService stopped(tick, nullptr); // never started, so never polls
    MenuBarSnapshot snapshot;
    MenuBarSnapshotSources::sensors(stopped)(snapshot);
    EXPECT_EQ(snapshot, MenuBarSnapshot{});
}
