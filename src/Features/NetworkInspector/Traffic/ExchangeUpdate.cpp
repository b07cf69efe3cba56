#include "Features/NetworkInspector/Traffic/ExchangeUpdate.h"

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

namespace Features::NetworkInspector {

void ExchangeUpdate::applyTo(CapturedExchange& exchange) const
{
    if (processName)
        exchange.processName = processName;
    if (requestBody)
        exchange.requestBody = *requestBody;
    if (reply) {
        exchange.statusCode = reply->statusCode;
        exchange.responseHeaders = reply->headers;
        exchange.responseBody = reply->body;
    }
    if (duration)
        exchange.duration = duration;
    if (timing)
        exchange.timing = timing;
    // Read before a failure below changes the outcome: a tunnel that broke keeps its counts.
    if (tunnelBytes && exchange.outcome.kind == CapturedExchange::Outcome::Kind::tunnelled) {
        exchange.tunnelBytesUp = tunnelBytes->up;
        exchange.tunnelBytesDown = tunnelBytes->down;
    }
    if (failure)
        exchange.outcome = CapturedExchange::Outcome::failed(*failure);
}

} // namespace Features::NetworkInspector
