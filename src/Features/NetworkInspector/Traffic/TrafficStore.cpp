#include "Features/NetworkInspector/Traffic/TrafficStore.h"

#include <algorithm>
#include <utility>

namespace Features::NetworkInspector {

qsizetype TrafficStore::limit() const
{
    return qsizetype(std::max<qint64>(configuration.maximumExchanges, 1));
}

qsizetype TrafficStore::add(CapturedExchange exchange)
{
    exchanges.append(std::move(exchange));
    tally.append(exchanges.last());
    ++totalCaptured;
    if (exchanges.size() <= limit())
        return 0;
    const qsizetype dropped = exchanges.size() - limit();
    for (qsizetype i = 0; i < dropped; ++i)
        tally.dropFront(exchanges[i]);
    exchanges.remove(0, dropped);
    return dropped;
}

bool TrafficStore::update(const QUuid& id, const ExchangeUpdate& update)
{
    const auto found = std::find_if(exchanges.begin(), exchanges.end(),
                                    [&id](const CapturedExchange& exchange) { return exchange.id == id; });
    if (found == exchanges.end())
        return false;
    const qsizetype position = found - exchanges.begin();
    tally.retract(position, *found);
    update.applyTo(*found);
    tally.restore(position, *found);
    return true;
}

void TrafficStore::clear()
{
    exchanges.clear();
    tally.clear();
    totalCaptured = 0;
}

void TrafficStore::load(const QList<CapturedExchange>& loaded, std::optional<TrafficTally> counted)
{
    exchanges = loaded.mid(std::max<qsizetype>(loaded.size() - limit(), 0));
    if (counted && counted->size() == loaded.size() && exchanges.size() == loaded.size()) {
        tally = std::move(*counted);
    } else {
        tally.clear();
        for (const CapturedExchange& exchange : std::as_const(exchanges))
            tally.append(exchange);
    }
    totalCaptured = 0;
}

TrafficStatistics TrafficStore::statistics(const QDateTime& now) const
{
    if (tally.size() != exchanges.size())
        return TrafficStatistics::compute(exchanges, now);
    return tally.statistics(exchanges, now);
}

CapturedBody TrafficStore::truncated(QByteArrayView bytes, const std::optional<QString>& contentType,
                                     std::optional<qint64> total) const
{
    return CapturedBody::make(bytes, contentType, total, configuration.maximumBodyBytes);
}

} // namespace Features::NetworkInspector
