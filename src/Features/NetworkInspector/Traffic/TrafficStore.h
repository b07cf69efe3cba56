#pragma once

#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Traffic/ExchangeUpdate.h"
#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"
#include "Features/NetworkInspector/Traffic/TrafficTally.h"

#include <QList>

#include <optional>

namespace Features::NetworkInspector {

// The captured exchanges, oldest first, within the configured count, and how
// many were added since the store was last emptied.
struct TrafficStore {
    QList<CapturedExchange> exchanges;
    Core::ProxyConfiguration configuration;
    qint64 totalCaptured = 0;
    // The statistics' counts, kept by the changes below.
    TrafficTally tally;

    bool operator==(const TrafficStore&) const = default;

    // Appends and drops the oldest beyond the limit, saying how many went. A
    // lowered limit takes effect here, not when the configuration is replaced.
    qsizetype add(CapturedExchange exchange);
    // Changes the first exchange with this id where it stands; false when none has it.
    bool update(const QUuid& id, const ExchangeUpdate& update);
    void clear();
    // The last `limit` of the given exchanges, in their order; the count
    // starts again. `counted`, when given, is the tally of exactly `loaded`,
    // made beforehand off the GUI thread.
    void load(const QList<CapturedExchange>& loaded, std::optional<TrafficTally> counted = std::nullopt);

    // A body of these bytes as the configured maximum keeps it.
    CapturedBody truncated(QByteArrayView bytes, const std::optional<QString>& contentType,
                           std::optional<qint64> total) const;
    // The statistics of every kept exchange, read from the tally.
    TrafficStatistics statistics(const QDateTime& now) const;
    // How many exchanges are kept: the configured count, at least 1.
    qsizetype limit() const;
};

} // namespace Features::NetworkInspector
