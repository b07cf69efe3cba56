#include "Features/NetworkInspector/TrafficStore.h"

#include <algorithm>

namespace Features::NetworkInspector {

qsizetype TrafficStore::limit() const
{
    return qsizetype(std::max<qint64>(configuration.maximumExchanges, 1));
}

void TrafficStore::add(CapturedExchange exchange)
{
    exchanges.append(std::move(exchange));
    ++totalCaptured;
    if (exchanges.size() > limit())
        exchanges.remove(0, exchanges.size() - limit());
}

void TrafficStore::update(const QUuid& id, const std::function<void(CapturedExchange&)>& change)
{
    const auto found = std::find_if(exchanges.begin(), exchanges.end(),
                                    [&id](const CapturedExchange& exchange) { return exchange.id == id; });
    if (found != exchanges.end())
        change(*found);
}

void TrafficStore::clear()
{
    exchanges.clear();
    totalCaptured = 0;
}

void TrafficStore::load(const QList<CapturedExchange>& loaded)
{
    exchanges = loaded.mid(std::max<qsizetype>(loaded.size() - limit(), 0));
    totalCaptured = 0;
}

CapturedBody TrafficStore::truncated(QByteArrayView bytes, const std::optional<QString>& contentType,
                                     std::optional<qint64> total) const
{
    return CapturedBody::make(bytes, contentType, total, configuration.maximumBodyBytes);
}

} // namespace Features::NetworkInspector
