#include "Features/Alerts/AlertCoordinator.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Alerts/AccessoryAlertFeed.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Disks/Disk.h"
#include "Core/Readings/Sensors/SensorReading.h"


#include <algorithm>
#include <cmath>

namespace Features::Alerts {

namespace {

constexpr double sustainedWindowWithoutDuration = 30; // seconds

bool isProcessorTemperature(const QString& id)
{
    return id.startsWith(QStringLiteral("temperature.cpu")) || id == QStringLiteral("temperature.gpu");
}

} // namespace

AlertCoordinator::AlertCoordinator(Core::SharedTick& tick, AlertService& alerts, AccessoryAlertFeed& accessories,
                                   Sources sources)
    : m_tick(tick)
    , m_alerts(alerts)
    , m_accessories(accessories)
    , m_sources(std::move(sources))
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.alerts")))
{
}

AlertCoordinator::~AlertCoordinator() = default;

void AlertCoordinator::start(double interval)
{
    stop();
    m_interval = interval;
    m_alerts.reloadThresholds();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(interval), [this] { sample(); });
}

void AlertCoordinator::stop()
{
    m_beat.reset();
    m_reads->cancel();
    m_alerts.forgetAllStates();
}

void AlertCoordinator::sample()
{
    m_reads->runLatest(
        [battery = m_sources.battery, volumes = m_sources.volumes] {
            AlertSampleReadings readings;
            if (battery)
                readings.battery = battery();
            if (volumes)
                readings.lowestFreePercent = lowestFreePercent(volumes());
            return readings;
        },
        [this](const AlertSampleReadings& readings) { handOver(readings); });
}

void AlertCoordinator::handOver(const AlertSampleReadings& readings)
{
    if (readings.battery) {
        // No alert on the adapter; the state is cleared so unplugging low alerts afresh.
        if (readings.battery->onAdapter)
            m_alerts.record(QStringLiteral("battery.low"), readings.battery->percent);
        else
            m_alerts.report(QStringLiteral("battery.low"), readings.battery->percent);
    }
    if (readings.lowestFreePercent)
        m_alerts.report(QStringLiteral("disk.free"), *readings.lowestFreePercent);

    const Core::Threshold* cpu = Core::Threshold::find(m_alerts.thresholds(), QStringLiteral("cpu.high"));
    const bool cpuWatched = cpu && cpu->isEnabled;
    const std::optional<double> latestCPU = cpuWatched && m_sources.latestCPU ? m_sources.latestCPU() : std::nullopt;
    if (!latestCPU) {
        m_cpuSamples.clear();
    } else {
        const double now = m_sources.now();
        m_cpuSamples.append({now, *latestCPU});
        const auto average = sustainedAverage(m_cpuSamples, now, cpu->duration.value_or(sustainedWindowWithoutDuration),
                                              m_interval);
        if (average)
            m_alerts.report(QStringLiteral("cpu.high"), *average * 100);
    }

    if (const auto level = m_sources.memoryPressureLevel ? m_sources.memoryPressureLevel() : std::nullopt)
        m_alerts.report(QStringLiteral("memory.pressure"), *level);

    std::optional<double> hottest;
    for (const Core::SensorReading& reading : m_sources.temperatures ? m_sources.temperatures()
                                                                              : QList<Core::SensorReading>()) {
        if (isProcessorTemperature(reading.id) && reading.value)
            hottest = std::max(hottest.value_or(*reading.value), *reading.value);
    }
    if (hottest)
        m_alerts.report(QStringLiteral("temperature.high"), *hottest);

    m_accessories.sample(m_sources.now());
}

std::optional<double> AlertCoordinator::lowestFreePercent(const QList<Disks::Disk>& volumes)
{
    std::optional<double> lowest;
    for (const Disks::Disk& volume : volumes) {
        if (volume.totalBytes <= 0)
            continue;
        const double used = std::max<double>(double(volume.totalBytes) - double(volume.freeBytes), 0);
        const double freeShare = 1 - std::min(used / double(volume.totalBytes), 1.0);
        lowest = std::min(lowest.value_or(freeShare), freeShare);
    }
    if (!lowest)
        return std::nullopt;
    return *lowest * 100;
}

std::optional<double> AlertCoordinator::sustainedAverage(QList<CPUSample>& samples, double now, double duration,
                                                         double interval)
{
    const double cutOff = now - duration;
    samples.removeIf([cutOff](const CPUSample& sample) { return sample.at < cutOff; });
    const double fromInterval = interval > 0 ? std::trunc(duration / interval) - 1 : 0;
    const double needed = std::max(2.0, fromInterval);
    if (samples.isEmpty())
        return std::nullopt;
    const double span = now - samples.first().at;
    if (span < 0.75 * duration || double(samples.size()) < needed)
        return std::nullopt;
    double sum = 0;
    for (const CPUSample& sample : samples)
        sum += sample.value;
    return sum / double(samples.size());
}

} // namespace Features::Alerts
