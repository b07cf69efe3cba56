#include "Features/NetworkInspector/Traffic/TrafficTally.h"

#include "Base/Text/ByteFormatting.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Features::NetworkInspector {

namespace {

using TrafficTallyOutcome = CapturedExchange::Outcome::Kind;
using TrafficTallyInsight = TrafficStatistics::Insight;

std::u16string_view trafficTallyView(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

// The status table's rows: code buckets 0xx to 9xx by index, then the outcomes.
enum TrafficTallyBucket { trafficTallyBlocked = 10, trafficTallyFailed, trafficTallyPending, trafficTallyTunnel,
                          trafficTallyBuckets };

int trafficTallyBucket(const CapturedExchange& exchange)
{
    switch (exchange.outcome.kind) {
    case TrafficTallyOutcome::failed:
        return trafficTallyFailed;
    case TrafficTallyOutcome::blocked:
        return trafficTallyBlocked;
    case TrafficTallyOutcome::tunnelled:
        return trafficTallyTunnel;
    case TrafficTallyOutcome::completed:
        break;
    }
    if (!exchange.statusCode)
        return trafficTallyPending;
    const qint64 hundreds = *exchange.statusCode / 100;
    // Codes are 100 to 599 as the proxy reads them; a file may say otherwise.
    return hundreds >= 0 && hundreds <= 9 ? int(hundreds) : -1;
}

QString trafficTallyBucketName(int bucket)
{
    switch (bucket) {
    case trafficTallyBlocked:
        return QStringLiteral("Blocked");
    case trafficTallyFailed:
        return QStringLiteral("Failed");
    case trafficTallyPending:
        return QStringLiteral("Pending");
    case trafficTallyTunnel:
        return QStringLiteral("Tunnel");
    default:
        break;
    }
    return QString::number(bucket) + QStringLiteral("xx");
}

// What CapturedExchange::endpoint gives, written over `into`.
void trafficTallyEndpoint(const CapturedExchange& exchange, std::u16string& into)
{
    into.resize(0);
    if (exchange.outcome.kind == TrafficTallyOutcome::tunnelled) {
        into += trafficTallyView(exchange.host);
        return;
    }
    const QStringView path = exchange.path;
    const qsizetype query = path.indexOf(u'?');
    into += trafficTallyView(exchange.method);
    into += u' ';
    into += trafficTallyView(exchange.host);
    if (path.isEmpty())
        into += u'/';
    else
        into += trafficTallyView(query >= 0 ? path.first(query) : path);
}

// "1 request", "3 requests".
QString trafficTallyCounted(qint64 n, const QString& noun)
{
    return QString::number(n) + u' ' + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

QList<TrafficTallyInsight> trafficTallyInsights(const TrafficStatistics& s)
{
    QList<TrafficTallyInsight> found;
    if (s.failed >= 1)
        found.append({TrafficTallyInsight::Tone::failure, trafficTallyCounted(s.failed, QStringLiteral("failed request")),
                      QStringLiteral("is:failed")});
    if (!s.failures.isEmpty() && s.failures.first().count >= 3) {
        const auto& worst = s.failures.first();
        found.append({TrafficTallyInsight::Tone::failure,
                      worst.endpoint + QStringLiteral(" went wrong ") + QString::number(worst.count)
                          + QStringLiteral(" times"),
                      worst.filter});
    }
    if (s.slow >= 1)
        found.append({TrafficTallyInsight::Tone::warning,
                      trafficTallyCounted(s.slow, QStringLiteral("request")) + QStringLiteral(" slower than 2 seconds"),
                      QStringLiteral("is:slow")});
    if (!s.topDomains.isEmpty() && s.topDomains.first().count >= 50) {
        const auto& busiest = s.topDomains.first();
        found.append({TrafficTallyInsight::Tone::info,
                      busiest.name + QStringLiteral(" made ") + QString::number(busiest.count)
                          + QStringLiteral(" requests"),
                      QStringLiteral("host:") + busiest.name});
    }
    if (s.recentBytes >= 1'000'000)
        found.append({TrafficTallyInsight::Tone::volume,
                      Base::ByteFormatting::size(quint64(s.recentBytes)) + QStringLiteral(" in the last 5 minutes"),
                      std::nullopt});
    if (s.blocked >= 1)
        found.append({TrafficTallyInsight::Tone::info,
                      trafficTallyCounted(s.blocked, QStringLiteral("request")) + QStringLiteral(" blocked"),
                      QStringLiteral("is:blocked")});
    return found;
}

// The busiest first, then by name; only the rows shown are put in order.
template<typename Map> QList<TrafficStatistics::Count> trafficTallyRanked(const Map& counts)
{
    std::vector<std::pair<const QString*, qint64>> rows;
    rows.reserve(counts.size());
    for (const auto& [name, count] : counts)
        rows.emplace_back(&name, count);
    const auto busier = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : *a.first < *b.first;
    };
    const auto shown = rows.begin() + qsizetype(std::min<size_t>(rows.size(), TrafficStatistics::rankedRows));
    std::partial_sort(rows.begin(), shown, rows.end(), busier);
    QList<TrafficStatistics::Count> ranked;
    ranked.reserve(shown - rows.begin());
    for (auto it = rows.begin(); it != shown; ++it)
        ranked.append({*it->first, it->second});
    return ranked;
}

} // namespace

quint64 TrafficTally::nextGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

void TrafficTally::bump(TextMap<qint64>& counts, QStringView name, int sign)
{
    auto found = counts.find(name);
    if (found == counts.end())
        found = counts.emplace(name.toString(), 0).first;
    found->second += sign;
    if (found->second == 0)
        counts.erase(found);
}

void TrafficTally::count(const CapturedExchange& exchange, qint64 sequence, int sign)
{
    static const QString unknownProcess = QStringLiteral("Unknown process");
    bump(m_hosts, exchange.host, sign);
    bump(m_apps, exchange.processName ? QStringView(*exchange.processName) : QStringView(unknownProcess), sign);
    if (const int bucket = trafficTallyBucket(exchange); bucket >= 0)
        m_buckets[size_t(bucket)] += sign;
    else
        bump(m_otherBuckets, QString(QString::number(*exchange.statusCode / 100) + QStringLiteral("xx")), sign);
    const qint64 sent = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
    const qint64 received = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
    m_uploaded += sign * sent;
    m_downloaded += sign * received;
    // Dates kept as numbers: a date in a named zone converts at each comparison.
    const qint64 started = exchange.startedAt.toMSecsSinceEpoch();
    m_moments[sequence - m_front] = {started, sign > 0 ? sent + received : 0, sign > 0 ? ++m_stamp : m_stamp};
    const bool failedOutcome = exchange.outcome.kind == TrafficTallyOutcome::failed;
    const bool tunnel = exchange.outcome.kind == TrafficTallyOutcome::tunnelled;
    const bool reason = failedOutcome || (exchange.statusCode && *exchange.statusCode >= 400);
    // A duration that is not a number has no place in the slowest order.
    const bool timed = exchange.duration && !std::isnan(*exchange.duration) && !tunnel;
    if (exchange.outcome.kind == TrafficTallyOutcome::blocked)
        m_blocked += sign;
    if (failedOutcome)
        m_failed += sign;
    if (timed && *exchange.duration > 2.0)
        m_slow += sign;
    if (!reason && !timed)
        return;
    trafficTallyEndpoint(exchange, m_endpointBuffer);
    const QStringView key(m_endpointBuffer.data(), qsizetype(m_endpointBuffer.size()));
    if (timed) {
        auto found = m_timed.find(key);
        if (found == m_timed.end() && sign > 0)
            found = m_timed.emplace(key.toString(), Timed()).first;
        if (found != m_timed.end()) {
            Timed& times = found->second;
            const bool hadTimes = !times.empty();
            const double longest = hadTimes ? times.begin()->first.first : 0.0;
            if (sign > 0)
                times.emplace(std::pair(-*exchange.duration, sequence), exchange.host);
            else
                times.erase({-*exchange.duration, sequence});
            const bool hasTimes = !times.empty();
            const double now = hasTimes ? times.begin()->first.first : 0.0;
            // The endpoint moves among the slowest only when its longest changes.
            if (hadTimes != hasTimes || now != longest) {
                if (hadTimes)
                    m_slowest.erase({longest, found->first});
                if (hasTimes)
                    m_slowest.emplace(now, found->first);
            }
            if (times.empty())
                m_timed.erase(found);
        }
    }
    if (!reason)
        return;
    auto found = m_endpoints.find(key);
    if (sign > 0) {
        if (found == m_endpoints.end())
            found = m_endpoints.emplace(key.toString(), Endpoint()).first;
        // What the row shows is made here, once per exchange, not at every reading.
        QString why;
        if (failedOutcome) {
            why = exchange.outcome.payload;
        } else {
            QString& made = m_httpReasons[*exchange.statusCode];
            if (made.isNull())
                made = QStringLiteral("HTTP ") + QString::number(*exchange.statusCode);
            why = made;
        }
        found->second.failing.emplace(sequence, QStringLiteral("host:") + exchange.host + QStringLiteral(" is:error"));
        found->second.failingByStart.emplace(std::pair(started, sequence), Failing{std::move(why), exchange.startedAt});
        return;
    }
    if (found == m_endpoints.end())
        return;
    found->second.failing.erase(sequence);
    found->second.failingByStart.erase({started, sequence});
    if (found->second.failing.empty())
        m_endpoints.erase(found);
}

void TrafficTally::append(const CapturedExchange& exchange)
{
    m_moments.append(Moment());
    count(exchange, m_front + m_moments.size() - 1, 1);
}

void TrafficTally::dropFront(const CapturedExchange& oldest)
{
    if (m_moments.isEmpty())
        return;
    count(oldest, m_front, -1);
    m_moments.removeFirst();
    ++m_front;
}

void TrafficTally::retract(qsizetype position, const CapturedExchange& before)
{
    if (position >= 0 && position < m_moments.size())
        count(before, m_front + position, -1);
}

void TrafficTally::restore(qsizetype position, const CapturedExchange& after)
{
    if (position >= 0 && position < m_moments.size())
        count(after, m_front + position, 1);
}

void TrafficTally::clear()
{
    *this = TrafficTally();
}

TrafficStatistics TrafficTally::statistics(const QList<CapturedExchange>& exchanges, const QDateTime& now) const
{
    TrafficStatistics s;
    if (m_moments.isEmpty() || exchanges.size() != m_moments.size())
        return s;
    s.total = m_moments.size();
    s.failed = m_failed;
    s.slow = m_slow;
    s.blocked = m_blocked;
    s.uploaded = m_uploaded;
    s.downloaded = m_downloaded;

    // The last five minutes move with `now`: one sweep over two numbers an exchange.
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 windowStart = nowMs - TrafficStatistics::window * 1000;
    qint64 recent = 0;
    qint64 oldest = m_moments.front().started;
    for (const Moment& moment : m_moments) {
        if (moment.started >= windowStart) {
            ++recent;
            s.recentBytes += moment.bytes;
        }
        oldest = std::min(oldest, moment.started);
    }
    const qint64 start = std::max(oldest, windowStart);
    const double span = double(nowMs - start) / 1000.0;
    const double minutes = span >= 60 ? std::min(span / 60.0, 5.0) : 1.0;
    s.requestsPerMinute = double(recent) / minutes;

    s.topDomains = trafficTallyRanked(m_hosts);
    s.topApps = trafficTallyRanked(m_apps);
    for (int bucket = 0; bucket < trafficTallyBuckets; ++bucket) {
        if (m_buckets[size_t(bucket)] > 0)
            s.statuses.append({trafficTallyBucketName(bucket), m_buckets[size_t(bucket)]});
    }
    for (const auto& [name, count] : m_otherBuckets)
        s.statuses.append({name, count});
    std::sort(s.statuses.begin(), s.statuses.end(),
              [](const TrafficStatistics::Count& a, const TrafficStatistics::Count& b) { return a.name < b.name; });

    // The slowest few endpoints, each with the host of its longest (the earliest of equals).
    for (auto it = m_slowest.begin(); it != m_slowest.end() && s.slowest.size() < TrafficStatistics::slowestRows; ++it) {
        const QString& host = m_timed.find(QStringView(it->second))->second.begin()->second;
        s.slowest.append({it->second, -it->first, QStringLiteral("host:") + host + QStringLiteral(" is:slow")});
    }

    // Failing endpoints, the most failures first, each as its latest failure reads.
    std::vector<std::pair<const QString*, const Endpoint*>> failing;
    failing.reserve(m_endpoints.size());
    for (const auto& [endpoint, state] : m_endpoints)
        failing.emplace_back(&endpoint, &state);
    std::sort(failing.begin(), failing.end(), [](const auto& a, const auto& b) {
        const size_t x = a.second->failing.size();
        const size_t y = b.second->failing.size();
        return x != y ? x > y : *a.first < *b.first;
    });
    s.failures.reserve(qsizetype(failing.size()));
    for (const auto& [endpoint, state] : failing) {
        const Failing& latest = state->failingByStart.rbegin()->second;
        s.failures.append({*endpoint, qint64(state->failing.size()), latest.reason, latest.startedAt,
                           state->failing.begin()->second});
    }
    s.insights = trafficTallyInsights(s);
    return s;
}

} // namespace Features::NetworkInspector
