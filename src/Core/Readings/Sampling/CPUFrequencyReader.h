#pragma once

#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Core/Readings/Sampling/ClusterFrequency.h"

#include <QList>
#include <QMap>

#include <memory>

namespace Platform {
class CPUFrequencyTables;
}

namespace Core {

// Joins the clusters' performance-state residencies with their frequency
// tables: each read gives every cluster kind's average frequency since the
// previous read. The tables are read once; only a table whose length no
// other table has can be matched to a channel.
class CPUFrequencyReader {
public:
    // Nothing without the channels, a subscription to the clusters' channels, or
    // a usable frequency table.
    static std::unique_ptr<CPUFrequencyReader> create(const Core::PerformanceChannels* channels,
                                                      Platform::CPUFrequencyTables& tables);

    // Performance first, then efficiency; empty on the first call and when
    // nothing can be computed.
    QList<ClusterFrequency> read();

    // The tables worth keeping: at least two entries, ascending, above 0.
    static QList<QList<double>> usableTables(const QList<QList<double>>& tables);
    // Those whose length no other table shares, by length.
    static QMap<qsizetype, QList<double>> byUniqueLength(const QList<QList<double>>& tables);
    static QList<ClusterFrequency> frequencies(const QList<Core::PerformanceChannels::Channel>& channels,
                                               const QMap<qsizetype, QList<double>>& tablesByLength);

private:
    CPUFrequencyReader(Core::PerformanceChannels::Subscription subscription, QMap<qsizetype, QList<double>> tablesByLength);

    Core::PerformanceChannels::Subscription m_subscription;
    QMap<qsizetype, QList<double>> m_tablesByLength;
};

} // namespace Core
