#include "FuzzTarget.h"

#include "Features/NetworkInspector/Traffic/TrafficFilter.h"

using Features::NetworkInspector::CapturedExchange;
using Features::NetworkInspector::TrafficFilter;

// The query is whatever the person types or pastes into the filter field.
// Parsing never fails, adding a term twice changes nothing, and a filter
// keeps a subset of the exchanges, in their order.
TESSARY_FUZZ_TARGET(TrafficFilter)
{
    TrafficFilter filter{QString::fromUtf8(fuzzBytes(data, size))};
    const auto terms = filter.terms();
    if (terms.size() != TrafficFilter::tokens(filter.query).size())
        __builtin_trap();

    QList<CapturedExchange> exchanges(3);
    exchanges[0].host = QStringLiteral("api.example.com");
    exchanges[0].path = QStringLiteral("/v1/items?x=1");
    exchanges[0].url = QStringLiteral("http://api.example.com/v1/items?x=1");
    exchanges[0].method = QStringLiteral("GET");
    exchanges[0].scheme = QStringLiteral("http");
    exchanges[0].statusCode = 404;
    exchanges[0].duration = 2.5;
    exchanges[1].host = QStringLiteral("example.org");
    exchanges[1].outcome = CapturedExchange::Outcome::tunnelled();
    exchanges[1].tunnelBytesUp = 1200;
    exchanges[2].outcome = CapturedExchange::Outcome::failed(QStringLiteral("refused"));
    exchanges[2].processName = QStringLiteral("curl");
    const auto kept = filter.matchingPositions(exchanges);
    for (qsizetype i = 1; i < kept.size(); ++i) {
        if (kept[i] <= kept[i - 1])
            __builtin_trap();
    }

    const auto words = TrafficFilter::tokens(filter.query);
    if (!words.isEmpty()) {
        TrafficFilter added{filter.query};
        added.add(words.front().toString());
        if (TrafficFilter::tokens(added.query).size() != words.size())
            __builtin_trap();
    }
    return 0;
}
