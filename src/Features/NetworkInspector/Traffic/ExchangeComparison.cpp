#include "Features/NetworkInspector/Traffic/ExchangeComparison.h"

#include "Base/Text/ByteFormatting.h"

#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
                qsizetype& splitY)
    {
        const qsizetype n = aHigh - aLow;
        const qsizetype m = bHigh - bLow;
        const qsizetype maxD = (n + m + 1) / 2;
        const qsizetype offset = maxD;
        const qsizetype length = 2 * maxD + 2;
        // One pair of buffers serves every call: a call is done before the
        // halves it splits off are searched.
        if (m_forward.size() < size_t(length)) {
            m_forward.resize(size_t(length));
            m_backward.resize(size_t(length));
        }
        qsizetype* const forward = m_forward.data();
        qsizetype* const backward = m_backward.data();
        std::fill_n(forward, length, -1);
        std::fill_n(backward, length, -1);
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
    std::vector<qsizetype> m_forward;
    std::vector<qsizetype> m_backward;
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

ExchangeComparison::BodyLines ExchangeComparison::BodyLines::split(QString text)
{
    BodyLines lines;
    lines.m_text = std::move(text);
    std::vector<qsizetype>& starts = lines.m_starts;
    starts.reserve(size_t(lines.m_text.size() / 16 + 2));
    starts.push_back(0);
    const char16_t* const begin = QStringView(lines.m_text).utf16();
    const char16_t* const end = begin + lines.m_text.size();
    for (const char16_t* at = begin; at != end; ++at) {
        if (*at == u'\n')
            starts.push_back(qsizetype(at - begin) + 1);
    }
    starts.push_back(lines.m_text.size() + 1);
    return lines;
}

QStringList ExchangeComparison::BodyLines::toList() const
{
    QStringList list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i).toString());
    return list;
}

bool ExchangeComparison::BodyLines::operator==(const BodyLines& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}

ExchangeComparison::BodyLines ExchangeComparison::lines(const CapturedBody& body)
{
    std::optional<QString> text = body.prettyJson();
    if (!text && isTextKind(body.kind)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = utf8.decode(body.data);
        if (!utf8.hasError())
            text = std::move(decoded);
    }
    if (text)
        return BodyLines::split(std::move(*text));
    if (body.totalBytes == 0)
        return {};
    return BodyLines::split(bodyKindTitle(body.kind) + QStringLiteral(", ") + QString::number(body.totalBytes)
                            + QStringLiteral(" bytes"));
}

namespace {

// Numbers lines so that canonically equivalent texts get equal numbers. A
// table of its own hashes the views in place; only a line holding non-ASCII
// text is normalised into a copy.
class ExchangeComparisonNumbering {
public:
    explicit ExchangeComparisonNumbering(qsizetype lines)
    {
        size_t capacity = 16;
        while (capacity < size_t(lines) * 2)
            capacity *= 2;
        m_slots.assign(capacity, -1);
        m_mask = capacity - 1;
        m_distinct.reserve(size_t(lines));
    }

    int number(QStringView line)
    {
        std::uint64_t hash = 0;
        if (!hashUnits(line, hash)) {
            m_canonical.push_back(line.toString().normalized(QString::NormalizationForm_C));
            line = m_canonical.back();
            hashUnits(line, hash);
        }
        for (size_t slot = size_t(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            const int found = m_slots[slot];
            if (found < 0) {
                const int fresh = int(m_distinct.size());
                m_distinct.push_back({hash, line});
                m_slots[slot] = fresh;
                return fresh;
            }
            const Distinct& known = m_distinct[size_t(found)];
            if (known.hash == hash && known.text.size() == line.size()
                && std::equal(line.utf16(), line.utf16() + line.size(), known.text.utf16()))
                return found;
        }
    }

    size_t count() const { return m_distinct.size(); }

private:
    struct Distinct {
        std::uint64_t hash;
        QStringView text;
    };

    // Hashes the line four code units at a time. False when a unit is outside
    // ASCII, where canonically equivalent lines can differ in their units.
    static bool hashUnits(QStringView line, std::uint64_t& hash)
    {
        const char16_t* at = line.utf16();
        const qsizetype size = line.size();
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ std::uint64_t(size);
        std::uint64_t wide = 0;
        qsizetype i = 0;
        for (; i + 4 <= size; i += 4) {
            std::uint64_t word;
            std::memcpy(&word, at + i, sizeof word);
            wide |= word;
            h = (h ^ word) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        std::uint64_t tail = 0;
        for (; i < size; ++i)
            tail = (tail << 16) | at[i];
        wide |= tail;
        h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 29;
        hash = h;
        return (wide & 0xff80ff80ff80ff80ull) == 0;
    }

    std::vector<int> m_slots;
    size_t m_mask = 0;
    std::vector<Distinct> m_distinct;
    // Normalised copies of non-ASCII lines; their characters never move.
    std::vector<QString> m_canonical;
};

// The script of two sides seen as views; leftText and rightText make the
// shown text of a line, which keeps a caller's own strings where it has them.
template<typename LeftText, typename RightText>
QList<ExchangeComparison::Line> exchangeComparisonScript(const std::vector<QStringView>& left,
                                                         const std::vector<QStringView>& right, LeftText leftText,
                                                         RightText rightText)
{
    using Line = ExchangeComparison::Line;
    ExchangeComparisonNumbering numbering(qsizetype(left.size() + right.size()));
    ExchangeComparisonSequence a;
    ExchangeComparisonSequence b;
    a.reserve(left.size());
    b.reserve(right.size());
    for (const QStringView line : left)
        a.push_back(numbering.number(line));
    for (const QStringView line : right)
        b.push_back(numbering.number(line));
    std::vector<int> inLeft(numbering.count(), 0);
    std::vector<int> inRight(numbering.count(), 0);
    for (const int line : a)
        ++inLeft[size_t(line)];
    for (const int line : b)
        ++inRight[size_t(line)];

    // A line found on one side only is always a change; the search runs over
    // the rest, which keeps a body of rewritten lines quick without making
    // the script any longer.
    ExchangeComparisonSequence shortA;
    ExchangeComparisonSequence shortB;
    std::vector<qsizetype> fromA;
    std::vector<qsizetype> fromB;
    shortA.reserve(a.size());
    shortB.reserve(b.size());
    fromA.reserve(a.size());
    fromB.reserve(b.size());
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

    // Every line of the left and every added line of the right is shown once.
    const qsizetype n = qsizetype(left.size());
    const qsizetype m = qsizetype(right.size());
    QList<Line> merged;
    merged.reserve(n + qsizetype(std::count(added.cbegin(), added.cend(), true)));
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        while (i < n && (removed[size_t(i)] || j >= m))
            merged.append({Line::Change::removed, leftText(i++)});
        if (i >= n) {
            while (j < m)
                merged.append({Line::Change::added, rightText(j++)});
            break;
        }
        if (added[size_t(j)]) {
            merged.append({Line::Change::added, rightText(j++)});
            continue;
        }
        merged.append({Line::Change::same, leftText(i)});
        ++i;
        ++j;
    }
    return merged;
}

std::vector<QStringView> exchangeComparisonViews(const ExchangeComparison::BodyLines& lines)
{
    std::vector<QStringView> views;
    views.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        views.push_back(lines.at(i));
    return views;
}

std::vector<QStringView> exchangeComparisonViews(const QStringList& lines)
{
    return std::vector<QStringView>(lines.cbegin(), lines.cend());
}

} // namespace

QList<ExchangeComparison::Line> ExchangeComparison::diff(const BodyLines& left, const BodyLines& right)
{
    return exchangeComparisonScript(
        exchangeComparisonViews(left), exchangeComparisonViews(right), [&](qsizetype i) { return left.at(i).toString(); },
        [&](qsizetype j) { return right.at(j).toString(); });
}

QList<ExchangeComparison::Line> ExchangeComparison::diff(const QStringList& left, const QStringList& right)
{
    return exchangeComparisonScript(exchangeComparisonViews(left), exchangeComparisonViews(right),
                                    [&](qsizetype i) { return left[i]; }, [&](qsizetype j) { return right[j]; });
}

} // namespace Features::NetworkInspector
