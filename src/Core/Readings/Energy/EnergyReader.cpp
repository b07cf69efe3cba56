#include "Core/Readings/Energy/EnergyReader.h"

namespace Core {

namespace {

const QString energyGroup = QStringLiteral("Energy Model");
const QString cpuEnergy = QStringLiteral("CPU Energy");
const QString gpuEnergy = QStringLiteral("GPU Energy");

// Reads closer together than this say nothing reliable about power.
constexpr double shortestInterval = 0.05;

} // namespace

EnergyReader::EnergyReader(Core::PerformanceChannels::Subscription subscription, Clock clock)
    : m_subscription(std::move(subscription))
    , m_clock(std::move(clock))
{
}

std::unique_ptr<EnergyReader> EnergyReader::create(const Core::PerformanceChannels* channels, Clock clock)
{
    if (!channels)
        return nullptr;
    std::optional<Core::PerformanceChannels::Subscription> subscription = channels->subscribe({{energyGroup, std::nullopt}});
    if (!subscription)
        return nullptr;
    return std::unique_ptr<EnergyReader>(new EnergyReader(std::move(*subscription), std::move(clock)));
}

std::optional<double> EnergyReader::joulesPerCount(const QString& unit)
{
    const QString label = unit.trimmed().toLower();
    if (label == QLatin1String("nj"))
        return 1e-9;
    if (label == QLatin1String("uj") || label == QStringLiteral("\u00B5j"))
        return 1e-6;
    if (label == QLatin1String("mj"))
        return 1e-3;
    if (label == QLatin1String("j"))
        return 1.0;
    return std::nullopt;
}

PowerReadings EnergyReader::read()
{
    const std::chrono::steady_clock::time_point now = m_clock();
    const std::optional<std::chrono::steady_clock::time_point> previous = m_lastReadAt;
    m_lastReadAt = now;
    const std::optional<QList<Core::PerformanceChannels::Channel>> delta = m_subscription.delta();
    if (!delta || !previous)
        return {};
    const double interval = std::chrono::duration<double>(now - *previous).count();
    if (interval <= shortestInterval)
        return {};

    PowerReadings readings;
    for (const Core::PerformanceChannels::Channel& channel : *delta) {
        if ((channel.name != cpuEnergy && channel.name != gpuEnergy) || channel.integerValue < 0)
            continue;
        const std::optional<double> scale = joulesPerCount(channel.unit);
        if (!scale)
            continue;
        const double joules = double(channel.integerValue) * *scale;
        if (joules > 0)
            m_everReported.insert(channel.name);
        if (m_everReported.contains(channel.name))
            (channel.name == cpuEnergy ? readings.cpu : readings.gpu) = joules / interval;
    }
    return readings;
}

} // namespace Core
