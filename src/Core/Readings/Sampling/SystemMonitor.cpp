#include "Core/Readings/Sampling/SystemMonitor.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/CPUFrequencyReader.h"
#include "Platform/Hardware/SystemStatistics.h"


#include <algorithm>

namespace Core {

namespace {

constexpr int topAppsLimit = 5;

} // namespace

SystemMonitor::SystemMonitor(Core::SharedTick& tick, Platform::SystemStatistics& statistics,
                             FrequencyReaderMaker makeFrequencyReader,
                             std::unique_ptr<ProcessEnergyReader> energyReader, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_statistics(statistics)
    , m_topology(statistics.topology())
    , m_makeFrequencyReader(std::move(makeFrequencyReader))
    , m_energyReader(std::move(energyReader))
{
}

SystemMonitor::~SystemMonitor() = default;

void SystemMonitor::start(double seconds)
{
    stop();
    sample();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(seconds), [this] { sample(); });
    m_running = true;
    emit runningChanged(true);
    Base::Log::system().notice("System monitoring started");
}

void SystemMonitor::stop()
{
    m_beat.reset();
    m_previousTicks.reset();
    m_previousCoreTicks.reset();
    if (m_running) {
        m_running = false;
        emit runningChanged(false);
    }
}

template <typename T> void SystemMonitor::publish(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    m_changed = true;
}

void SystemMonitor::append(double value, QList<double>& history)
{
    history.append(value);
    if (history.size() > historyLength)
        history.remove(0, history.size() - historyLength);
}

double SystemMonitor::usedFraction(const Platform::MemoryUsage& memory)
{
    if (memory.total == 0)
        return 0;
    return std::min(double(memory.used) / double(memory.total), 1.0);
}

void SystemMonitor::sample()
{
    ++m_tickCount;
    m_changed = false;
    sampleProcessors();
    sampleCores();
    sampleFrequencies();

    const std::optional<Platform::GPUDetails> gpu = m_statistics.gpuDetails();
    publish(m_gpu, gpu);
    publish(m_gpuUsage, gpu ? gpu->utilisation : std::nullopt);
    if (m_gpuUsage) {
        append(*m_gpuUsage, m_gpuHistory);
        m_changed = true;
    }

    publish(m_loadAverage, m_statistics.loadAverage());
    publish(m_memory, m_statistics.memory());
    if (m_memory) {
        append(usedFraction(*m_memory), m_memoryHistory);
        m_changed = true;
    }
    publish(m_uptime, m_statistics.uptime());

    // Every second sample since the monitor was made, across stops and starts.
    if (m_energyReader && m_tickCount % 2 == 0)
        publish(m_topEnergyUsers, m_energyReader->read(topAppsLimit));

    if (m_changed)
        emit changed();
}

void SystemMonitor::sampleProcessors()
{
    const std::optional<Platform::CPUTicks> ticks = m_statistics.cpuTicks();
    if (!ticks)
        return;
    if (m_previousTicks) {
        publish(m_cpuBreakdown, Platform::CPUBreakdown::between(*m_previousTicks, *ticks));
        if (const std::optional<double> usage = Platform::CPUTicks::usage(*m_previousTicks, *ticks)) {
            publish(m_cpuUsage, usage);
            append(*usage, m_cpuHistory);
            m_changed = true;
        }
    }
    m_previousTicks = ticks;
}

void SystemMonitor::sampleCores()
{
    std::optional<QList<Platform::CPUTicks>> ticks = m_statistics.coreTicks();
    if (!ticks)
        return;
    if (m_previousCoreTicks)
        publish(m_cores, CoreUsage::between(*m_previousCoreTicks, *ticks, m_topology));
    m_previousCoreTicks = std::move(ticks);
}

void SystemMonitor::sampleFrequencies()
{
    if (m_makeFrequencyReader) {
        m_frequencyReader = m_makeFrequencyReader();
        m_makeFrequencyReader = nullptr;
    }
    if (!m_frequencyReader)
        return;
    // An empty read (the first, or a failed one) keeps the last figures.
    if (QList<ClusterFrequency> frequencies = m_frequencyReader->read(); !frequencies.isEmpty())
        publish(m_clusterFrequencies, frequencies);
}

} // namespace Core
