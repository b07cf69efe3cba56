#include "Core/Readings/Sampling/CPUFrequencyReader.h"

#include "Base/Log/Log.h"
#include "Platform/Hardware/CPU/CPUFrequencyTables.h"

#include <algorithm>
#include <limits>

namespace Core {

namespace {

const QString cpuStatsGroup = QStringLiteral("CPU Stats");
const QString clusterStatesSubgroup = QStringLiteral("CPU Complex Performance States");

std::optional<Platform::CoreKind> clusterKindOf(const QString& channelName)
{
    if (channelName.startsWith(QLatin1String("ECP")))
        return Platform::CoreKind::efficiency;
    if (channelName.startsWith(QLatin1String("PCP")))
        return Platform::CoreKind::performance;
    return std::nullopt;
}

} // namespace

CPUFrequencyReader::CPUFrequencyReader(Core::PerformanceChannels::Subscription subscription,
                                       QMap<qsizetype, QList<double>> tablesByLength)
    : m_subscription(std::move(subscription))
    , m_tablesByLength(std::move(tablesByLength))
{
}

std::unique_ptr<CPUFrequencyReader> CPUFrequencyReader::create(const Core::PerformanceChannels* channels,
                                                              Platform::CPUFrequencyTables& tables)
{
    if (!channels)
        return nullptr;
    std::optional<Core::PerformanceChannels::Subscription> subscription = channels->subscribe({{cpuStatsGroup, clusterStatesSubgroup}});
    if (!subscription)
        return nullptr;
    const QList<QList<double>> usable = usableTables(tables.tables());
    if (usable.isEmpty()) {
        Base::Log::system().notice("No CPU performance state tables");
        return nullptr;
    }
    return std::unique_ptr<CPUFrequencyReader>(new CPUFrequencyReader(std::move(*subscription), byUniqueLength(usable)));
}

QList<QList<double>> CPUFrequencyReader::usableTables(const QList<QList<double>>& tables)
{
    QList<QList<double>> usable;
    for (const QList<double>& table : tables) {
        if (table.size() >= 2 && std::is_sorted(table.begin(), table.end())
            && std::all_of(table.begin(), table.end(), [](double megahertz) { return megahertz > 0; }))
            usable.append(table);
    }
    return usable;
}

QMap<qsizetype, QList<double>> CPUFrequencyReader::byUniqueLength(const QList<QList<double>>& tables)
{
    QMap<qsizetype, QList<double>> byLength;
    QMap<qsizetype, int> counts;
    for (const QList<double>& table : tables) {
        ++counts[table.size()];
        byLength.insert(table.size(), table);
    }
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > 1)
            byLength.remove(count.key());
    }
    return byLength;
}

QList<ClusterFrequency> CPUFrequencyReader::read()
{
    const std::optional<QList<Core::PerformanceChannels::Channel>> delta = m_subscription.delta();
    return delta ? frequencies(*delta, m_tablesByLength) : QList<ClusterFrequency>{};
}

QList<ClusterFrequency> CPUFrequencyReader::frequencies(const QList<Core::PerformanceChannels::Channel>& channels,
                                                        const QMap<qsizetype, QList<double>>& tablesByLength)
{
    QMap<Platform::CoreKind, QList<qint64>> residencies;
    for (const Core::PerformanceChannels::Channel& channel : channels) {
        const std::optional<Platform::CoreKind> kind = clusterKindOf(channel.name);
        if (channel.subgroup != clusterStatesSubgroup || !kind || channel.states.size() < 2)
            continue;
        // The first state is idle time, which runs at no frequency. A time
        // that went backwards means the statistics were reset: no figure.
        QList<qint64> times;
        for (qsizetype i = 1; i < channel.states.size(); ++i)
            times.append(channel.states[i].residency);
        if (std::any_of(times.begin(), times.end(), [](qint64 time) { return time < 0; }))
            continue;
        auto existing = residencies.find(*kind);
        if (existing == residencies.end()) {
            residencies.insert(*kind, times);
        } else if (existing->size() == times.size()) {
            for (qsizetype i = 0; i < times.size(); ++i) {
                if (__builtin_add_overflow((*existing)[i], times[i], &(*existing)[i]))
                    (*existing)[i] = std::numeric_limits<qint64>::max();
            }
        }
    }

    QList<ClusterFrequency> result;
    for (Platform::CoreKind kind : {Platform::CoreKind::performance, Platform::CoreKind::efficiency}) {
        const QList<qint64> times = residencies.value(kind);
        const auto table = tablesByLength.constFind(times.size());
        if (times.isEmpty() || table == tablesByLength.cend())
            continue;
        double total = 0;
        double weighted = 0;
        for (qsizetype i = 0; i < times.size(); ++i) {
            total += double(times[i]);
            weighted += double(times[i]) * (*table)[i];
        }
        if (total > 0)
            result.append({kind, weighted / total, table->last()});
    }
    return result;
}

} // namespace Core
