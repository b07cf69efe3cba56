#include "Features/NetworkInspector/TrafficStatistics.h"

#include "Base/Text/ByteFormatting.h"

#include <QHash>

#include <string>
#include <string_view>
#include <unordered_map>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Features::NetworkInspector {

namespace {

using TrafficStatisticsOutcome = CapturedExchange::Outcome::Kind;
using TrafficStatisticsInsight = TrafficStatistics::Insight;

// Strings counted as views into the exchanges, which outlive the counting,
// and hashed with the standard library's hash: Qt's string hash here is
// SipHash, which costs more than everything else done per exchange.
std::u16string_view trafficStatisticsView(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

struct TrafficStatisticsTally {
    const QString* name = nullptr;
    qint64 count = 0;
};

using TrafficStatisticsTallies = std::unordered_map<std::u16string_view, TrafficStatisticsTally>;

void trafficStatisticsTally(TrafficStatisticsTallies& tallies, const QString& name)
{
    TrafficStatisticsTally& tally = tallies[trafficStatisticsView(name)];
    if (!tally.name)
        tally.name = &name;
    ++tally.count;
}

QList<TrafficStatistics::Count> trafficStatisticsRanked(const TrafficStatisticsTallies& table)
{
    QList<TrafficStatistics::Count> rows;
    rows.reserve(qsizetype(table.size()));
    for (const auto& [view, tally] : table)
        rows.append({*tally.name, tally.count});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.count != b.count ? a.count > b.count : a.name < b.name;
    });
    if (rows.size() > TrafficStatistics::rankedRows)
        rows.resize(TrafficStatistics::rankedRows);
    return rows;
}

// The status table's rows: code buckets 0xx to 9xx by index, then the outcomes.
enum TrafficStatisticsBucket { trafficStatisticsBlocked = 10, trafficStatisticsFailed, trafficStatisticsPending,
                               trafficStatisticsTunnel, trafficStatisticsBuckets };

int trafficStatisticsBucket(const CapturedExchange& exchange)
{
    switch (exchange.outcome.kind) {
    case TrafficStatisticsOutcome::failed:
        return trafficStatisticsFailed;
    case TrafficStatisticsOutcome::blocked:
        return trafficStatisticsBlocked;
    case TrafficStatisticsOutcome::tunnelled:
        return trafficStatisticsTunnel;
    case TrafficStatisticsOutcome::completed:
        break;
    }
    if (!exchange.statusCode)
        return trafficStatisticsPending;
    const qint64 hundreds = *exchange.statusCode / 100;
    // Codes are 100 to 599 as the proxy reads them; a file may say otherwise.
    return hundreds >= 0 && hundreds <= 9 ? int(hundreds) : -1;
}

QString trafficStatisticsBucketName(int bucket)
{
    switch (bucket) {
    case trafficStatisticsBlocked:
        return QStringLiteral("Blocked");
    case trafficStatisticsFailed:
        return QStringLiteral("Failed");
    case trafficStatisticsPending:
        return QStringLiteral("Pending");
    case trafficStatisticsTunnel:
        return QStringLiteral("Tunnel");
    default:
        break;
    }
    return QString::number(bucket) + QStringLiteral("xx");
}

// What CapturedExchange::endpoint gives, written over `into`.
void trafficStatisticsEndpoint(const CapturedExchange& exchange, std::u16string& into)
{
    into.resize(0);
    if (exchange.outcome.kind == TrafficStatisticsOutcome::tunnelled) {
        into += trafficStatisticsView(exchange.host);
        return;
    }
    const QStringView path = exchange.path;
    const qsizetype query = path.indexOf(u'?');
    into += trafficStatisticsView(exchange.method);
    into += u' ';
    into += trafficStatisticsView(exchange.host);
    if (path.isEmpty())
        into += u'/';
    else
        into += trafficStatisticsView(query >= 0 ? path.first(query) : path);
}

// "1 request", "3 requests".
QString trafficStatisticsCounted(qint64 n, const QString& noun)
{
    return QString::number(n) + u' ' + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

QList<TrafficStatisticsInsight> trafficStatisticsInsights(const TrafficStatistics& s)
{
    QList<TrafficStatisticsInsight> found;
    if (s.failed >= 1)
        found.append({TrafficStatisticsInsight::Tone::failure, trafficStatisticsCounted(s.failed, QStringLiteral("failed request")),
                       QStringLiteral("is:failed")});
    if (!s.failures.isEmpty() && s.failures.first().count >= 3) {
        const auto& worst = s.failures.first();
        found.append({TrafficStatisticsInsight::Tone::failure,
                      worst.endpoint + QStringLiteral(" went wrong ") + QString::number(worst.count)
                          + QStringLiteral(" times"),
                      worst.filter});
    }
    if (s.slow >= 1)
        found.append({TrafficStatisticsInsight::Tone::warning,
                      trafficStatisticsCounted(s.slow, QStringLiteral("request"))
                          + QStringLiteral(" slower than 2 seconds"),
                      QStringLiteral("is:slow")});
    if (!s.topDomains.isEmpty() && s.topDomains.first().count >= 50) {
        const auto& busiest = s.topDomains.first();
        found.append({TrafficStatisticsInsight::Tone::info,
                      busiest.name + QStringLiteral(" made ") + QString::number(busiest.count)
                          + QStringLiteral(" requests"),
                      QStringLiteral("host:") + busiest.name});
    }
    if (s.recentBytes >= 1'000'000)
        found.append({TrafficStatisticsInsight::Tone::volume,
                      Base::ByteFormatting::size(quint64(s.recentBytes)) + QStringLiteral(" in the last 5 minutes"),
                      std::nullopt});
    if (s.blocked >= 1)
        found.append({TrafficStatisticsInsight::Tone::info,
                      trafficStatisticsCounted(s.blocked, QStringLiteral("request")) + QStringLiteral(" blocked"),
                      QStringLiteral("is:blocked")});
    return found;
}

} // namespace

TrafficStatistics TrafficStatistics::compute(const QList<CapturedExchange>& exchanges, const QDateTime& now)
{
    TrafficStatistics s;
    if (exchanges.isEmpty())
        return s;
    s.total = exchanges.size();
    const qint64 windowStart = now.toMSecsSinceEpoch() - window * 1000;
    TrafficStatisticsTallies hosts;
    TrafficStatisticsTallies apps;
    qint64 buckets[trafficStatisticsBuckets] = {};
    QHash<QString, qint64> otherBuckets; // codes outside 0 to 999
    // Per endpoint, its text, its failure group and its longest duration, -1
    // for none: one look-up serves both. The key is a view of the text,
    // whose characters stay where they are however the map grows.
    struct EndpointSlots {
        QString endpoint;
        qsizetype failure = -1;
        qsizetype longest = -1;
    };
    std::unordered_map<std::u16string_view, EndpointSlots> endpoints;
    endpoints.reserve(size_t(exchanges.size()));
    // The longest per endpoint; rows with their filter text are made for the first few only.
    struct Longest {
        QString endpoint;
        double duration;
        const QString* host;
    };
    std::vector<Longest> slowest;
    qint64 recent = 0;
    std::optional<qint64> oldest;
    // Failure groups as they are counted; the rows with their texts are made once, at the end.
    struct Failing {
        QString endpoint;
        qint64 count = 0;
        qint64 latestMs = 0;
        const CapturedExchange* first = nullptr;
        const CapturedExchange* latest = nullptr;
    };
    std::vector<Failing> failing;
    const QString unknownProcess = QStringLiteral("Unknown process");
    std::u16string buffer;

    for (const CapturedExchange& exchange : exchanges) {
        trafficStatisticsTally(hosts, exchange.host);
        trafficStatisticsTally(apps, exchange.processName ? *exchange.processName : unknownProcess);
        if (const int bucket = trafficStatisticsBucket(exchange); bucket >= 0)
            ++buckets[bucket];
        else
            ++otherBuckets[QString::number(*exchange.statusCode / 100) + QStringLiteral("xx")];
        const qint64 sent = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
        const qint64 received = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
        s.uploaded += sent;
        s.downloaded += received;
        // Dates compared as numbers: a date in a named zone converts at each comparison.
        const qint64 started = exchange.startedAt.toMSecsSinceEpoch();
        if (started >= windowStart) {
            ++recent;
            s.recentBytes += sent + received;
        }
        if (!oldest || started < *oldest)
            oldest = started;
        if (exchange.outcome.kind == TrafficStatisticsOutcome::blocked)
            ++s.blocked;

        const bool failedOutcome = exchange.outcome.kind == TrafficStatisticsOutcome::failed;
        const bool reason = failedOutcome || (exchange.statusCode && *exchange.statusCode >= 400);
        if (failedOutcome)
            ++s.failed;
        const bool tunnel = exchange.outcome.kind == TrafficStatisticsOutcome::tunnelled;
        if (reason || (exchange.duration && !tunnel)) {
            // The endpoint is put together in one reused buffer: only a new one is kept as a string of its own.
            trafficStatisticsEndpoint(exchange, buffer);
            auto found = endpoints.find(buffer);
            if (found == endpoints.end()) {
                QString text(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(buffer.size()));
                const std::u16string_view key = trafficStatisticsView(text);
                found = endpoints.emplace(key, EndpointSlots{std::move(text)}).first;
            }
            EndpointSlots& at = found->second;
            const QString& endpoint = at.endpoint;
            if (reason) {
                if (at.failure < 0) {
                    at.failure = qsizetype(failing.size());
                    failing.push_back({endpoint, 0, started, &exchange, &exchange});
                }
                Failing& group = failing[size_t(at.failure)];
                ++group.count;
                if (started >= group.latestMs) {
                    group.latestMs = started;
                    group.latest = &exchange;
                }
            }
            if (exchange.duration && !tunnel) {
                const double duration = *exchange.duration;
                if (duration > 2.0)
                    ++s.slow;
                if (at.longest < 0) {
                    at.longest = qsizetype(slowest.size());
                    slowest.push_back({endpoint, duration, &exchange.host});
                } else if (duration > slowest[size_t(at.longest)].duration) {
                    slowest[size_t(at.longest)].duration = duration;
                    slowest[size_t(at.longest)].host = &exchange.host;
                }
            }
        }
    }

    const qint64 start = std::max(oldest.value_or(windowStart), windowStart);
    const double span = double(now.toMSecsSinceEpoch() - start) / 1000.0;
    const double minutes = span >= 60 ? std::min(span / 60.0, 5.0) : 1.0;
    s.requestsPerMinute = double(recent) / minutes;

    s.topDomains = trafficStatisticsRanked(hosts);
    s.topApps = trafficStatisticsRanked(apps);
    for (int bucket = 0; bucket < trafficStatisticsBuckets; ++bucket) {
        if (buckets[bucket] > 0)
            s.statuses.append({trafficStatisticsBucketName(bucket), buckets[bucket]});
    }
    for (auto it = otherBuckets.cbegin(); it != otherBuckets.cend(); ++it)
        s.statuses.append({it.key(), it.value()});
    std::sort(s.statuses.begin(), s.statuses.end(), [](const Count& a, const Count& b) { return a.name < b.name; });
    const auto slowerFirst = [](const Longest& a, const Longest& b) {
        return a.duration != b.duration ? a.duration > b.duration : a.endpoint < b.endpoint;
    };
    const auto shown = slowest.begin() + qsizetype(std::min<size_t>(slowest.size(), slowestRows));
    std::partial_sort(slowest.begin(), shown, slowest.end(), slowerFirst);
    for (auto it = slowest.begin(); it != shown; ++it)
        s.slowest.append({it->endpoint, it->duration, QStringLiteral("host:") + *it->host + QStringLiteral(" is:slow")});
    // Sorted as positions, so the groups themselves are not moved about.
    std::vector<qsizetype> order(failing.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const Failing& x = failing[size_t(a)];
        const Failing& y = failing[size_t(b)];
        return x.count != y.count ? x.count > y.count : x.endpoint < y.endpoint;
    });
    s.failures.reserve(qsizetype(failing.size()));
    // Groups share a few hosts and codes: each text is made once and shared.
    std::unordered_map<std::u16string_view, QString> errorFilters;
    std::unordered_map<qint64, QString> httpReasons;
    for (const qsizetype at : order) {
        const Failing& group = failing[size_t(at)];
        const CapturedExchange& latest = *group.latest;
        QString reason;
        if (latest.outcome.kind == TrafficStatisticsOutcome::failed) {
            reason = latest.outcome.payload;
        } else {
            QString& made = httpReasons[*latest.statusCode];
            if (made.isNull())
                made = QStringLiteral("HTTP ") + QString::number(*latest.statusCode);
            reason = made;
        }
        QString& filter = errorFilters[trafficStatisticsView(group.first->host)];
        if (filter.isNull())
            filter = QStringLiteral("host:") + group.first->host + QStringLiteral(" is:error");
        s.failures.append({group.endpoint, group.count, reason, latest.startedAt, filter});
    }
    s.insights = trafficStatisticsInsights(s);
    return s;
}

} // namespace Features::NetworkInspector
