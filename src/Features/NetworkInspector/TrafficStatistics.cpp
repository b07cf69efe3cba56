#include "Features/NetworkInspector/TrafficStatistics.h"

#include "Base/Text/ByteFormatting.h"

#include <QHash>

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

using TrafficStatisticsOutcome = CapturedExchange::Outcome::Kind;
using TrafficStatisticsInsight = TrafficStatistics::Insight;

QList<TrafficStatistics::Count> trafficStatisticsRanked(const QHash<QString, qint64>& table)
{
    QList<TrafficStatistics::Count> rows;
    rows.reserve(table.size());
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        rows.append({it.key(), it.value()});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.count != b.count ? a.count > b.count : a.name < b.name;
    });
    if (rows.size() > TrafficStatistics::rankedRows)
        rows.resize(TrafficStatistics::rankedRows);
    return rows;
}

QString trafficStatisticsBucket(const CapturedExchange& exchange)
{
    switch (exchange.outcome.kind) {
    case TrafficStatisticsOutcome::failed:
        return QStringLiteral("Failed");
    case TrafficStatisticsOutcome::blocked:
        return QStringLiteral("Blocked");
    case TrafficStatisticsOutcome::tunnelled:
        return QStringLiteral("Tunnel");
    case TrafficStatisticsOutcome::completed:
        break;
    }
    if (!exchange.statusCode)
        return QStringLiteral("Pending");
    return QString::number(*exchange.statusCode / 100) + QStringLiteral("xx");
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
    const QDateTime windowStart = now.addSecs(-window);
    QHash<QString, qint64> hosts;
    QHash<QString, qint64> apps;
    QHash<QString, qint64> buckets;
    QHash<QString, qsizetype> failureAt; // endpoint -> position in s.failures
    QHash<QString, qsizetype> slowAt; // endpoint -> position in s.slowest
    qint64 recent = 0;
    QDateTime oldest;
    const QString unknownProcess = QStringLiteral("Unknown process");

    for (const CapturedExchange& exchange : exchanges) {
        ++hosts[exchange.host];
        ++apps[exchange.processName.value_or(unknownProcess)];
        ++buckets[trafficStatisticsBucket(exchange)];
        const qint64 sent = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
        const qint64 received = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
        s.uploaded += sent;
        s.downloaded += received;
        if (exchange.startedAt >= windowStart) {
            ++recent;
            s.recentBytes += sent + received;
        }
        if (!oldest.isValid() || exchange.startedAt < oldest)
            oldest = exchange.startedAt;
        if (exchange.outcome.kind == TrafficStatisticsOutcome::blocked)
            ++s.blocked;

        std::optional<QString> reason;
        if (exchange.outcome.kind == TrafficStatisticsOutcome::failed) {
            reason = exchange.outcome.payload;
            ++s.failed;
        } else if (exchange.statusCode && *exchange.statusCode >= 400) {
            reason = QStringLiteral("HTTP ") + QString::number(*exchange.statusCode);
        }
        const bool tunnel = exchange.outcome.kind == TrafficStatisticsOutcome::tunnelled;
        if (reason || (exchange.duration && !tunnel)) {
            const QString endpoint = exchange.endpoint();
            if (reason) {
                auto at = failureAt.constFind(endpoint);
                if (at == failureAt.cend()) {
                    at = failureAt.insert(endpoint, s.failures.size());
                    s.failures.append({endpoint, 0, *reason, exchange.startedAt,
                                       QStringLiteral("host:") + exchange.host + QStringLiteral(" is:error")});
                }
                FailureGroup& group = s.failures[*at];
                ++group.count;
                if (exchange.startedAt >= group.latest) {
                    group.latest = exchange.startedAt;
                    group.lastReason = *reason;
                }
            }
            if (exchange.duration && !tunnel) {
                const double duration = *exchange.duration;
                if (duration > 2.0)
                    ++s.slow;
                const auto at = slowAt.constFind(endpoint);
                if (at == slowAt.cend()) {
                    slowAt.insert(endpoint, s.slowest.size());
                    s.slowest.append({endpoint, duration, QStringLiteral("host:") + exchange.host + QStringLiteral(" is:slow")});
                } else if (duration > s.slowest[*at].duration) {
                    s.slowest[*at] = {endpoint, duration, QStringLiteral("host:") + exchange.host + QStringLiteral(" is:slow")};
                }
            }
        }
    }

    const QDateTime start = std::max(oldest, windowStart);
    const double span = double(start.msecsTo(now)) / 1000.0;
    const double minutes = span >= 60 ? std::min(span / 60.0, 5.0) : 1.0;
    s.requestsPerMinute = double(recent) / minutes;

    s.topDomains = trafficStatisticsRanked(hosts);
    s.topApps = trafficStatisticsRanked(apps);
    for (auto it = buckets.cbegin(); it != buckets.cend(); ++it)
        s.statuses.append({it.key(), it.value()});
    std::sort(s.statuses.begin(), s.statuses.end(), [](const Count& a, const Count& b) { return a.name < b.name; });
    std::sort(s.slowest.begin(), s.slowest.end(), [](const Timed& a, const Timed& b) {
        return a.duration != b.duration ? a.duration > b.duration : a.endpoint < b.endpoint;
    });
    if (s.slowest.size() > slowestRows)
        s.slowest.resize(slowestRows);
    std::stable_sort(s.failures.begin(), s.failures.end(), [](const FailureGroup& a, const FailureGroup& b) {
        return a.count != b.count ? a.count > b.count : a.endpoint < b.endpoint;
    });
    s.insights = trafficStatisticsInsights(s);
    return s;
}

} // namespace Features::NetworkInspector
