#include "Features/NetworkInspector/Traffic/TrafficStore.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <random>

using namespace Features::NetworkInspector;

namespace {

const QDateTime tallyNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());

// Few distinct values, so hosts, endpoints, durations and dates repeat and
// ties between them are common.
CapturedExchange tallyExchange(std::mt19937& random)
{
    const auto pick = [&random](const auto& values) { return values[random() % std::size(values)]; };
    const char* const hosts[] = {"a.test", "A.test", "b.test", "c.test"};
    const char* const paths[] = {"", "/", "/x", "/x?q=1", "/y?"};
    const std::optional<qint64> codes[] = {std::nullopt, 200, 204, 302, 404, 500, 1503, -20};
    // Not a number too: the slowest order must never hold it.
    const std::optional<double> durations[] = {std::nullopt, 0.1, 2.0, 2.5, 2.5, 7.0, std::nan("")};
    const std::optional<QString> apps[] = {std::nullopt, QStringLiteral("curl"), QStringLiteral("firefox-esr")};
    CapturedExchange e;
    e.id = QUuid::createUuid();
    e.method = random() % 4 == 0 ? QStringLiteral("POST") : QStringLiteral("GET");
    e.host = QString::fromLatin1(pick(hosts));
    e.path = QString::fromLatin1(pick(paths));
    e.scheme = QStringLiteral("http");
    e.startedAt = tallyNow.addSecs(-qint64(random() % 5) * 150);
    e.statusCode = pick(codes);
    e.duration = pick(durations);
    e.processName = pick(apps);
    e.requestBody.totalBytes = qint64(random() % 3) * 400'000;
    e.responseBody.totalBytes = qint64(random() % 3) * 500;
    switch (random() % 8) {
    case 0:
        e.outcome = CapturedExchange::Outcome::failed(random() % 2 ? QStringLiteral("Refused.") : QStringLiteral("Reset."));
        break;
    case 1:
        e.outcome = CapturedExchange::Outcome::blocked(QStringLiteral("rule"));
        break;
    case 2:
        e.outcome = CapturedExchange::Outcome::tunnelled();
        e.tunnelBytesUp = qint64(random() % 1000);
        e.tunnelBytesDown = qint64(random() % 1000);
        break;
    default:
        break;
    }
    return e;
}

} // namespace

// The counts the store keeps as exchanges are added, changed, dropped past
// the limit, cleared and loaded give what a count from scratch gives.
TEST(TrafficTally, KeptCountsMatchCountingFromScratch)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        TrafficStore store;
        store.configuration.maximumExchanges = 1 + qint64(random() % 25);
        for (int step = 0; step < 300; ++step) {
            const unsigned what = random() % 100;
            if (what < 55) {
                store.add(tallyExchange(random));
            } else if (what < 90 && !store.exchanges.isEmpty()) {
                const CapturedExchange other = tallyExchange(random);
                const qsizetype at = qsizetype(random() % store.exchanges.size());
                if (random() % 3 != 0) {
                    // A report arriving where the exchange stands: its program, reply, time or failure.
                    const bool failed = other.outcome.kind == CapturedExchange::Outcome::Kind::failed;
                    store.update(store.exchanges[at].id,
                                 ExchangeUpdate{.processName = other.processName,
                                                .reply = ExchangeUpdate::Reply{other.statusCode, {}, other.responseBody},
                                                .duration = other.duration,
                                                .tunnelBytes = ExchangeUpdate::TunnelBytes{qint64(random() % 1000), 0},
                                                .failure = failed ? std::optional(other.outcome.payload) : std::nullopt});
                } else {
                    // Any other change, made where the exchange stands as the store makes its own.
                    CapturedExchange& e = store.exchanges[at];
                    store.tally.retract(at, e);
                    e.statusCode = other.statusCode;
                    e.duration = other.duration;
                    e.outcome = other.outcome;
                    e.host = other.host;
                    e.path = other.path;
                    e.startedAt = other.startedAt;
                    e.responseBody = other.responseBody;
                    store.tally.restore(at, e);
                }
            } else if (what < 93) {
                // A lowered limit drops the oldest at the next addition.
                store.configuration.maximumExchanges = 1 + qint64(random() % 25);
            } else if (what < 96) {
                store.clear();
            } else {
                QList<CapturedExchange> loaded;
                for (unsigned i = random() % 40; i > 0; --i)
                    loaded.append(tallyExchange(random));
                // Counted beforehand, as a capture opened on the file worker is.
                TrafficTally counted;
                for (const CapturedExchange& exchange : loaded)
                    counted.append(exchange);
                if (random() % 2)
                    store.load(loaded, counted);
                else
                    store.load(loaded);
            }
            ASSERT_EQ(store.tally.size(), store.exchanges.size());
            const QDateTime now = tallyNow.addSecs(qint64(random() % 3) * 100);
            ASSERT_EQ(store.tally.statistics(store.exchanges, now), TrafficStatistics::compute(store.exchanges, now))
                << "seed " << seed << ", step " << step;
        }
    }
}
