#include "Features/NetworkInspector/ExchangeComparison.h"

#include "Base/Text/ByteFormatting.h"

#include <QHash>
#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Features::NetworkInspector {

namespace {

using ExchangeComparisonSequence = std::vector<int>;

// Myers' O(ND) search for the middle snake, from both ends at once, so that
// only two diagonals' worth of furthest points is ever held; the halves
// either side of it are solved the same way.
class ExchangeComparisonMyers {
public:
    ExchangeComparisonMyers(const ExchangeComparisonSequence& a, const ExchangeComparisonSequence& b, std::vector<bool>& removed, std::vector<bool>& added)
        : m_a(a), m_b(b), m_removed(removed), m_added(added)
    {
    }

    void solve(qsizetype aLow, qsizetype aHigh, qsizetype bLow, qsizetype bHigh)
    {
        while (aLow < aHigh && bLow < bHigh && m_a[aLow] == m_b[bLow]) {
            ++aLow;
            ++bLow;
        }
        while (aLow < aHigh && bLow < bHigh && m_a[aHigh - 1] == m_b[bHigh - 1]) {
            --aHigh;
            --bHigh;
        }
        if (aLow == aHigh || bLow == bHigh) {
            for (qsizetype i = aLow; i < aHigh; ++i)
                m_removed[i] = true;
            for (qsizetype j = bLow; j < bHigh; ++j)
                m_added[j] = true;
            return;
        }
        qsizetype x = 0;
        qsizetype y = 0;
        if (!middle(aLow, aHigh, bLow, bHigh, x, y)) {
            for (qsizetype i = aLow; i < aHigh; ++i)
                m_removed[i] = true;
            for (qsizetype j = bLow; j < bHigh; ++j)
                m_added[j] = true;
            return;
        }
        solve(aLow, aLow + x, bLow, bLow + y);
        solve(aLow + x, aHigh, bLow + y, bHigh);
    }

private:
    // A point (x, y), relative to the lows, on a shortest path.
    bool middle(qsizetype aLow, qsizetype aHigh, qsizetype bLow, qsizetype bHigh, qsizetype& splitX,
                qsizetype& splitY) const
    {
        const qsizetype n = aHigh - aLow;
        const qsizetype m = bHigh - bLow;
        const qsizetype maxD = (n + m + 1) / 2;
        const qsizetype offset = maxD;
        const qsizetype length = 2 * maxD + 2;
        std::vector<qsizetype> forward(size_t(length), -1);
        std::vector<qsizetype> backward(size_t(length), -1);
        forward[size_t(offset + 1)] = 0;
        backward[size_t(offset + 1)] = 0;
        const qsizetype delta = n - m;
        const bool front = delta % 2 != 0;
        qsizetype k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        for (qsizetype d = 0; d < maxD + 1; ++d) {
            for (qsizetype k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const qsizetype at = offset + k1;
                qsizetype x1 = (k1 == -d || (k1 != d && forward[size_t(at - 1)] < forward[size_t(at + 1)]))
                    ? forward[size_t(at + 1)]
                    : forward[size_t(at - 1)] + 1;
                qsizetype y1 = x1 - k1;
                while (x1 < n && y1 < m && m_a[aLow + x1] == m_b[bLow + y1]) {
                    ++x1;
                    ++y1;
                }
                forward[size_t(at)] = x1;
                if (x1 > n) {
                    k1end += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (front) {
                    const qsizetype other = offset + delta - k1;
                    if (other >= 0 && other < length && backward[size_t(other)] != -1 && x1 >= n - backward[size_t(other)]) {
                        splitX = x1;
                        splitY = y1;
                        return true;
                    }
                }
            }
            for (qsizetype k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const qsizetype at = offset + k2;
                qsizetype x2 = (k2 == -d || (k2 != d && backward[size_t(at - 1)] < backward[size_t(at + 1)]))
                    ? backward[size_t(at + 1)]
                    : backward[size_t(at - 1)] + 1;
                qsizetype y2 = x2 - k2;
                while (x2 < n && y2 < m && m_a[aLow + n - x2 - 1] == m_b[bLow + m - y2 - 1]) {
                    ++x2;
                    ++y2;
                }
                backward[size_t(at)] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const qsizetype other = offset + delta - k2;
                    if (other >= 0 && other < length && forward[size_t(other)] != -1) {
                        const qsizetype x1 = forward[size_t(other)];
                        const qsizetype y1 = offset + x1 - other;
                        if (x1 >= n - x2) {
                            splitX = x1;
                            splitY = y1;
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    const ExchangeComparisonSequence& m_a;
    const ExchangeComparisonSequence& m_b;
    std::vector<bool>& m_removed;
    std::vector<bool>& m_added;
};

QString exchangeComparisonSize(const CapturedExchange& exchange)
{
    const qint64 up = exchange.tunnelBytesUp.value_or(exchange.requestBody.totalBytes);
    const qint64 down = exchange.tunnelBytesDown.value_or(exchange.responseBody.totalBytes);
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, up + down)));
}

QMap<QString, QString> exchangeComparisonLowercased(const HttpMessage::Headers& headers)
{
    QMap<QString, QString> lowered;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QString name = it.key().toLower().normalized(QString::NormalizationForm_C);
        if (!lowered.contains(name))
            lowered.insert(name, it.value());
    }
    return lowered;
}

} // namespace

QString ExchangeComparison::durationText(const std::optional<double>& seconds)
{
    if (!seconds)
        return {};
    return QString::asprintf("%.0f ms", *seconds * 1000.0);
}

QString ExchangeComparison::status(const CapturedExchange& exchange)
{
    using ExchangeComparisonOutcome = CapturedExchange::Outcome::Kind;
    switch (exchange.outcome.kind) {
    case ExchangeComparisonOutcome::tunnelled:
        return QStringLiteral("Tunnel");
    case ExchangeComparisonOutcome::blocked:
        return QStringLiteral("Blocked");
    case ExchangeComparisonOutcome::failed:
        return QStringLiteral("Failed: ") + exchange.outcome.payload;
    case ExchangeComparisonOutcome::completed:
        break;
    }
    return exchange.statusCode ? QString::number(*exchange.statusCode) : QStringLiteral("Pending");
}

QList<ExchangeComparison::Field> ExchangeComparison::summary() const
{
    return {
        {QStringLiteral("Method"), left.method, right.method},
        {QStringLiteral("URL"), left.url, right.url},
        {QStringLiteral("Status"), status(left), status(right)},
        {QStringLiteral("Duration"), durationText(left.duration), durationText(right.duration)},
        {QStringLiteral("Size"), exchangeComparisonSize(left), exchangeComparisonSize(right)},
        {QStringLiteral("App"), left.processName.value_or(QString()), right.processName.value_or(QString())},
    };
}

QList<ExchangeComparison::Field> ExchangeComparison::headers(bool response) const
{
    const QMap<QString, QString> l = exchangeComparisonLowercased(response ? left.responseHeaders : left.requestHeaders);
    const QMap<QString, QString> r = exchangeComparisonLowercased(response ? right.responseHeaders : right.requestHeaders);
    QMap<QString, Field> fields;
    for (auto it = l.cbegin(); it != l.cend(); ++it)
        fields[it.key()] = {it.key(), it.value(), {}};
    for (auto it = r.cbegin(); it != r.cend(); ++it) {
        Field& field = fields[it.key()];
        field.name = it.key();
        field.right = it.value();
    }
    return fields.values();
}

QStringList ExchangeComparison::lines(const CapturedBody& body)
{
    std::optional<QString> text = body.prettyJson();
    if (!text && isTextKind(body.kind)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = utf8.decode(body.data);
        if (!utf8.hasError())
            text = std::move(decoded);
    }
    if (text)
        return text->split(u'\n');
    if (body.totalBytes == 0)
        return {};
    return {bodyKindTitle(body.kind) + QStringLiteral(", ") + QString::number(body.totalBytes) + QStringLiteral(" bytes")};
}

QList<ExchangeComparison::Line> ExchangeComparison::diff(const QStringList& left, const QStringList& right)
{
    // Lines as numbers: equal numbers for canonically equivalent texts.
    QHash<QString, int> numbers;
    ExchangeComparisonSequence a;
    ExchangeComparisonSequence b;
    a.reserve(size_t(left.size()));
    b.reserve(size_t(right.size()));
    std::vector<int> inLeft;
    std::vector<int> inRight;
    auto number = [&](const QString& line) {
        const QString canonical = line.normalized(QString::NormalizationForm_C);
        const auto found = numbers.constFind(canonical);
        if (found != numbers.cend())
            return *found;
        const int fresh = int(numbers.size());
        numbers.insert(canonical, fresh);
        inLeft.push_back(0);
        inRight.push_back(0);
        return fresh;
    };
    for (const QString& line : left) {
        a.push_back(number(line));
        ++inLeft[size_t(a.back())];
    }
    for (const QString& line : right) {
        b.push_back(number(line));
        ++inRight[size_t(b.back())];
    }

    // A line found on one side only is always a change; the search runs over
    // the rest, which keeps a body of rewritten lines quick without making
    // the script any longer.
    ExchangeComparisonSequence shortA;
    ExchangeComparisonSequence shortB;
    std::vector<qsizetype> fromA;
    std::vector<qsizetype> fromB;
    std::vector<bool> removed(a.size(), false);
    std::vector<bool> added(b.size(), false);
    for (size_t i = 0; i < a.size(); ++i) {
        if (inRight[size_t(a[i])] == 0) {
            removed[i] = true;
        } else {
            shortA.push_back(a[i]);
            fromA.push_back(qsizetype(i));
        }
    }
    for (size_t j = 0; j < b.size(); ++j) {
        if (inLeft[size_t(b[j])] == 0) {
            added[j] = true;
        } else {
            shortB.push_back(b[j]);
            fromB.push_back(qsizetype(j));
        }
    }
    std::vector<bool> shortRemoved(shortA.size(), false);
    std::vector<bool> shortAdded(shortB.size(), false);
    ExchangeComparisonMyers(shortA, shortB, shortRemoved, shortAdded)
        .solve(0, qsizetype(shortA.size()), 0, qsizetype(shortB.size()));
    for (size_t i = 0; i < shortA.size(); ++i)
        removed[size_t(fromA[i])] = shortRemoved[i];
    for (size_t j = 0; j < shortB.size(); ++j)
        added[size_t(fromB[j])] = shortAdded[j];

    QList<Line> merged;
    merged.reserve(qsizetype(std::max(a.size(), b.size())));
    qsizetype i = 0;
    qsizetype j = 0;
    const qsizetype n = left.size();
    const qsizetype m = right.size();
    while (true) {
        while (i < n && (removed[size_t(i)] || j >= m))
            merged.append({Line::Change::removed, left[i++]});
        if (i >= n) {
            while (j < m)
                merged.append({Line::Change::added, right[j++]});
            break;
        }
        if (added[size_t(j)]) {
            merged.append({Line::Change::added, right[j++]});
            continue;
        }
        merged.append({Line::Change::same, left[i]});
        ++i;
        ++j;
    }
    return merged;
}

} // namespace Features::NetworkInspector
