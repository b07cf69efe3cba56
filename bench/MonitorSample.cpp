// One whole monitor sample in process (CPU, per-core, GPU, memory, load,
// uptime, network counters and sensors) next to the monitors people already
// run for the same figures, `top -b -n 1` and `sensors`, as processes.
#include "Base/Process/Subprocess.h"
#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/CPUFrequencyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorEngine.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Platform/Hardware/ProcSystemStatistics.h"
#include "Platform/Network/Interfaces/LinuxNetworkInterfaces.h"

#include <QDir>

#include <benchmark/benchmark.h>

static void MonitorWholeSample(benchmark::State& state)
{
    Platform::Linux::ProcSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor(tick, statistics, {}, {});
    Platform::Linux::LinuxNetworkInterfaces interfaces;
    const QStringList names = QDir(QStringLiteral("/sys/class/net")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    Platform::Linux::HwmonSensorChip controller;
    Core::SensorEngine sensors([&] { return Core::SensorChipConnection::open(controller); }, {});
    sensors.snapshot(); // discovery happens once per run, not per sample
    for (auto _ : state) {
        monitor.sample();
        for (const QString& name : names)
            benchmark::DoNotOptimize(interfaces.counters(name));
        benchmark::DoNotOptimize(sensors.snapshot());
    }
}
BENCHMARK(MonitorWholeSample)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void TopBatchOnce(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Base::Subprocess::run(QStringLiteral("/usr/bin/top"), {"-b", "-n", "1"}, 10));
}
BENCHMARK(TopBatchOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void SensorsCommand(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Base::Subprocess::run(QStringLiteral("/usr/bin/sensors"), {}, 10));
}
BENCHMARK(SensorsCommand)->Unit(benchmark::kMicrosecond)->UseRealTime();
