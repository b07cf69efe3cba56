#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"

#include "Features/NetworkInspector/Traffic/TrafficTally.h"

namespace Features::NetworkInspector {

TrafficStatistics TrafficStatistics::compute(const QList<CapturedExchange>& exchanges, const QDateTime& now)
{
    // The same counts the store keeps as exchanges come and go, made here in one pass.
    TrafficTally tally;
    for (const CapturedExchange& exchange : exchanges)
        tally.append(exchange);
    return tally.statistics(exchanges, now);
}

} // namespace Features::NetworkInspector
