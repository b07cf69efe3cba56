#pragma once

#include "Core/Readings/Processes/EnergyUser.h"
#include "Core/Readings/Sampling/ClusterFrequency.h"
#include "Core/Readings/Sampling/CoreUsage.h"
#include "Platform/Hardware/CPU/CPUBreakdown.h"
#include "Platform/Hardware/CPU/CPUTicks.h"
#include "Platform/Hardware/CPU/CPUTopology.h"
#include "Platform/Hardware/GPU/GPUDetails.h"
#include "Platform/Hardware/LoadAverage.h"
#include "Platform/Hardware/MemoryUsage.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Platform {
class SystemStatistics;
}

namespace Core {

class CPUFrequencyReader;
class ProcessEnergyReader;

// The one source of the machine's load readings. While it runs it samples
// every interval on the GUI thread (the kernel's figures are a few small
// file reads) and publishes what the readers gave; views and readouts
// observe it, nothing else writes it.
class SystemMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int historyLength = 60;

    using FrequencyReaderMaker = std::function<std::unique_ptr<CPUFrequencyReader>()>;

    // The frequency reader is made at the first sample; when it cannot be
    // made, no later sample tries again. The top-apps reader is asked every
    // second sample; without one the list stays empty.
    SystemMonitor(Core::SharedTick& tick, Platform::SystemStatistics& statistics,
                  FrequencyReaderMaker makeFrequencyReader, std::unique_ptr<ProcessEnergyReader> energyReader,
                  QObject* parent = nullptr);
    ~SystemMonitor() override;

    // Stops, samples at once, then every `seconds`.
    void start(double seconds);
    void stop();
    bool isRunning() const { return m_running; }

    // One sample, as the timer takes it.
    void sample();

    std::optional<double> cpuUsage() const { return m_cpuUsage; }
    std::optional<double> gpuUsage() const { return m_gpuUsage; }
    const std::optional<Platform::GPUDetails>& gpu() const { return m_gpu; }
    const std::optional<Platform::CPUBreakdown>& cpuBreakdown() const { return m_cpuBreakdown; }
    const std::optional<Platform::LoadAverage>& loadAverage() const { return m_loadAverage; }
    const std::optional<Platform::MemoryUsage>& memory() const { return m_memory; }
    const QList<CoreUsage>& cores() const { return m_cores; }
    const QList<ClusterFrequency>& clusterFrequencies() const { return m_clusterFrequencies; }
    const QList<EnergyUser>& topEnergyUsers() const { return m_topEnergyUsers; }
    std::optional<double> uptime() const { return m_uptime; }
    const QList<double>& cpuHistory() const { return m_cpuHistory; }
    const QList<double>& gpuHistory() const { return m_gpuHistory; }
    const QList<double>& memoryHistory() const { return m_memoryHistory; }

    // Appends, keeping the newest `historyLength` values.
    static void append(double value, QList<double>& history);
    // The used share of memory for the history: 0 without a total, at most 1.
    static double usedFraction(const Platform::MemoryUsage& memory);

signals:
    // Published values changed (emitted once per sample that changed any).
    void changed();
    void runningChanged(bool running);

private:
    void sampleProcessors();
    void sampleCores();
    void sampleFrequencies();
    template <typename T> void publish(T& field, const T& value);

    Core::SharedTick& m_tick;
    Platform::SystemStatistics& m_statistics;
    const Platform::CPUTopology m_topology;
    FrequencyReaderMaker m_makeFrequencyReader;
    std::unique_ptr<CPUFrequencyReader> m_frequencyReader;
    std::unique_ptr<ProcessEnergyReader> m_energyReader;
    std::unique_ptr<Core::TickSubscription> m_beat;
    std::optional<Platform::CPUTicks> m_previousTicks;
    std::optional<QList<Platform::CPUTicks>> m_previousCoreTicks;
    qint64 m_tickCount = 0;
    bool m_running = false;
    bool m_changed = false;

    std::optional<double> m_cpuUsage;
    std::optional<double> m_gpuUsage;
    std::optional<Platform::GPUDetails> m_gpu;
    std::optional<Platform::CPUBreakdown> m_cpuBreakdown;
    std::optional<Platform::LoadAverage> m_loadAverage;
    std::optional<Platform::MemoryUsage> m_memory;
    QList<CoreUsage> m_cores;
    QList<ClusterFrequency> m_clusterFrequencies;
    QList<EnergyUser> m_topEnergyUsers;
    std::optional<double> m_uptime;
    QList<double> m_cpuHistory;
    QList<double> m_gpuHistory;
    QList<double> m_memoryHistory;
};

} // namespace Core
