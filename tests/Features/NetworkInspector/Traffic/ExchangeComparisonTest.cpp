#include "Features/NetworkInspector/Traffic/ExchangeComparison.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

using namespace Features::NetworkInspector;
using Line = ExchangeComparison::Line;
using Change = ExchangeComparison::Line::Change;

namespace {

// "=a -b +x" for same a, removed b, added x.
QString comparisonScript(const QList<Line>& lines)
{
    QStringList out;
    for (const Line& line : lines)
        out.append((line.change == Change::same ? u'=' : line.change == Change::removed ? u'-' : u'+') + line.text);
    return out.join(u' ');
}

QStringList comparisonLines(const char* spaced)
{
    const QString text = QString::fromUtf8(spaced);
    return text.isEmpty() ? QStringList() : text.split(u' ');
}

// The length of a longest common subsequence, the plain quadratic way.
qsizetype comparisonCommon(const QStringList& a, const QStringList& b)
{
    std::vector<std::vector<qsizetype>> table(size_t(a.size() + 1), std::vector<qsizetype>(size_t(b.size() + 1), 0));
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        for (qsizetype j = b.size() - 1; j >= 0; --j)
            table[size_t(i)][size_t(j)] = a[i] == b[j] ? table[size_t(i + 1)][size_t(j + 1)] + 1
                                                       : std::max(table[size_t(i + 1)][size_t(j)], table[size_t(i)][size_t(j + 1)]);
    }
    return table[0][0];
}

// The first implementation, kept to check that the faster one gives the very
// same scripts: a QString per line, a QHash of normalised texts, and fresh
// buffers for every middle search.
class ComparisonReferenceMyers {
public:
    ComparisonReferenceMyers(const std::vector<int>& a, const std::vector<int>& b, std::vector<bool>& removed, std::vector<bool>& added)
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

    const std::vector<int>& m_a;
    const std::vector<int>& m_b;
    std::vector<bool>& m_removed;
    std::vector<bool>& m_added;
};

QList<Line> comparisonReference(const QStringList& left, const QStringList& right)
{
    QHash<QString, int> numbers;
    std::vector<int> a;
    std::vector<int> b;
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
    std::vector<int> shortA;
    std::vector<int> shortB;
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
    ComparisonReferenceMyers(shortA, shortB, shortRemoved, shortAdded)
        .solve(0, qsizetype(shortA.size()), 0, qsizetype(shortB.size()));
    for (size_t i = 0; i < shortA.size(); ++i)
        removed[size_t(fromA[i])] = shortRemoved[i];
    for (size_t j = 0; j < shortB.size(); ++j)
        added[size_t(fromB[j])] = shortAdded[j];
    QList<Line> merged;
    qsizetype i = 0;
    qsizetype j = 0;
    const qsizetype n = left.size();
    const qsizetype m = right.size();
    while (true) {
        while (i < n && (removed[size_t(i)] || j >= m))
            merged.append({Change::removed, left[i++]});
        if (i >= n) {
            while (j < m)
                merged.append({Change::added, right[j++]});
            break;
        }
        if (added[size_t(j)]) {
            merged.append({Change::added, right[j++]});
            continue;
        }
        merged.append({Change::same, left[i]});
        ++i;
        ++j;
    }
    return merged;
}

} // namespace

TEST(ExchangeComparison, LineDifferences)
{
    const struct {
        const char* left;
        const char* right;
        const char* script;
    } cases[] = {
        {"a b c", "a x c", "=a -b +x =c"},
        {"a b", "c d", "-a -b +c +d"},
        {"", "x y", "+x +y"},
        {"x", "", "-x"},
        {"", "", ""},
        {"a b c d", "a c d e", "=a -b =c =d +e"},
        // Two lines of the same length whose hashes are the same.
        {"K#XO!!!!", "K#Xg!Y!Y", "-K#XO!!!! +K#Xg!Y!Y"},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(comparisonScript(ExchangeComparison::diff(comparisonLines(tried.left), comparisonLines(tried.right))),
                  QString::fromUtf8(tried.script))
            << tried.left << " / " << tried.right;

    // Canonically equivalent lines are the same line.
    EXPECT_EQ(comparisonScript(ExchangeComparison::diff({QString::fromUtf8("cafe\xcc\x81")}, {QString::fromUtf8("caf\xc3\xa9")})),
              QString::fromUtf8("=cafe\xcc\x81"));
}

// Random small alphabets make many equal lines: every script must keep each
// side in order and be as short as the longest common subsequence allows.
TEST(ExchangeComparison, ScriptsAreShortestAndKeepBothSides)
{
    QRandomGenerator random(54);
    for (int round = 0; round < 300; ++round) {
        QStringList a;
        QStringList b;
        const int alphabet = 1 + int(random.bounded(5));
        for (int i = int(random.bounded(40)); i > 0; --i)
            a.append(QString(QChar(u'a' + random.bounded(alphabet))));
        for (int i = int(random.bounded(40)); i > 0; --i)
            b.append(QString(QChar(u'a' + random.bounded(alphabet + 2))));
        const QList<Line> script = ExchangeComparison::diff(a, b);
        QStringList left;
        QStringList right;
        qsizetype same = 0;
        for (const Line& line : script) {
            if (line.change != Change::added)
                left.append(line.text);
            if (line.change != Change::removed)
                right.append(line.text);
            same += line.change == Change::same;
        }
        ASSERT_EQ(left, a) << round;
        ASSERT_EQ(right, b) << round;
        ASSERT_EQ(same, comparisonCommon(a, b)) << a.join(u' ').toStdString() << " / " << b.join(u' ').toStdString();
        // Within a run of changes the removed lines come first.
        for (qsizetype i = 1; i < script.size(); ++i)
            ASSERT_FALSE(script[i - 1].change == Change::added && script[i].change == Change::removed) << round;
    }
}

// Lines from a few words, some of them canonically equivalent ("é" composed
// and decomposed, the Kelvin sign and "K"), some long enough to hash in words,
// compared as lists and as bodies split in place.
TEST(ExchangeComparison, ScriptsMatchTheFirstImplementation)
{
    const QString words[] = {QString(), QStringLiteral("a"), QStringLiteral("  \"id\": 1,"),
                             QStringLiteral("  \"id\": 2,"), QString::fromUtf8("caf\xc3\xa9"),
                             QString::fromUtf8("cafe\xcc\x81"), QString::fromUtf8("\xe2\x84\xaa"), QStringLiteral("K"),
                             QStringLiteral("    \"name\": \"item a12345\""), QStringLiteral("    ],\r")};
    QRandomGenerator random(5454);
    for (int round = 0; round < 400; ++round) {
        QStringList a;
        QStringList b;
        const int alphabet = 2 + int(random.bounded(int(std::size(words)) - 1));
        const int length = round < 300 ? 30 : 600;
        for (int i = 1 + int(random.bounded(length)); i > 0; --i)
            a.append(words[random.bounded(alphabet)]);
        b = a;
        // Edits of a copy, so that long common runs and few changes occur too.
        for (int edits = int(random.bounded(round % 2 == 0 ? 4 : length)); edits > 0; --edits) {
            const qsizetype at = random.bounded(b.size() + 1);
            if (random.bounded(2) == 0 && at < b.size())
                b.removeAt(at);
            else
                b.insert(at, words[random.bounded(int(std::size(words)))]);
        }
        const QList<Line> expected = comparisonReference(a, b);
        ASSERT_EQ(comparisonScript(ExchangeComparison::diff(a, b)), comparisonScript(expected)) << round;
        // A text body is never zero lines: an empty one is one empty line.
        const QStringList bodyB = b.isEmpty() ? QStringList{QString()} : b;
        const CapturedBody left{a.join(u'\n').toUtf8(), 1, BodyKind::text};
        const CapturedBody right{bodyB.join(u'\n').toUtf8(), 1, BodyKind::text};
        ASSERT_EQ(ExchangeComparison::lines(left).toList(), a) << round;
        ASSERT_EQ(ExchangeComparison::diff(ExchangeComparison::lines(left), ExchangeComparison::lines(right)),
                  b.isEmpty() ? comparisonReference(a, bodyB) : expected)
            << round;
    }
}

TEST(ExchangeComparison, BodiesAsLines)
{
    const struct {
        CapturedBody body;
        QStringList lines;
    } cases[] = {
        {{"", 0, BodyKind::empty}, {}},
        {{"", 5, BodyKind::text}, {""}},
        {{"a\r\nb\n", 6, BodyKind::text}, {"a\r", "b", ""}},
        {{"{\"a\":[1]}", 9, BodyKind::json}, {"{", "  \"a\": [", "    1", "  ]", "}"}},
        {{"{\"a\":[1", 90, BodyKind::json}, {"{\"a\":[1"}},
        {{"{\"a\":\"caf\xc3", 90, BodyKind::json}, {"JSON, 90 bytes"}},
        {{"\x89PNG", 48213, BodyKind::image}, {"Image, 48213 bytes"}},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(ExchangeComparison::lines(tried.body).toList(), tried.lines) << tried.body.data.toStdString();
    // White space between tokens does not count.
    EXPECT_EQ(ExchangeComparison::lines({"{ \"a\" :1 }", 10, BodyKind::json}),
              ExchangeComparison::lines({"{\"a\":1}", 7, BodyKind::json}));
}

TEST(ExchangeComparison, SummaryAndHeaderFields)
{
    CapturedExchange left;
    left.method = "GET";
    left.url = "http://a/";
    left.statusCode = 200;
    left.duration = 0.0004;
    left.requestBody.totalBytes = 1500;
    left.responseBody.totalBytes = 2500;
    left.processName = "curl";
    left.requestHeaders = {{"Content-Type", "a"}, {"Accept", "x"}};
    CapturedExchange right = left;
    right.outcome = CapturedExchange::Outcome::failed("reset");
    right.statusCode.reset();
    right.duration.reset();
    right.tunnelBytesUp = 10;
    right.processName.reset();
    right.requestHeaders = {{"content-type", "b"}, {"cookie", "c"}};
    const ExchangeComparison comparison{left, right};
    EXPECT_EQ(comparison.summary(), (QList<ExchangeComparison::Field>{{"Method", "GET", "GET"},
                                                                      {"URL", "http://a/", "http://a/"},
                                                                      {"Status", "200", "Failed: reset"},
                                                                      {"Duration", "0 ms", ""},
                                                                      {"Size", "4.0 KB", "2.5 KB"},
                                                                      {"App", "curl", ""}}));
    EXPECT_EQ(comparison.headers(false), (QList<ExchangeComparison::Field>{
                                             {"accept", "x", ""}, {"content-type", "a", "b"}, {"cookie", "", "c"}}));
    EXPECT_TRUE(comparison.headers(true).isEmpty());

    const struct {
        CapturedExchange::Outcome outcome;
        std::optional<qint64> code;
        const char* status;
    } statuses[] = {
        {CapturedExchange::Outcome::completed(), std::nullopt, "Pending"},
        {CapturedExchange::Outcome::completed(), 404, "404"},
        {CapturedExchange::Outcome::tunnelled(), std::nullopt, "Tunnel"},
        {CapturedExchange::Outcome::blocked("rule"), 403, "Blocked"},
    };
    for (const auto& tried : statuses) {
        CapturedExchange e;
        e.outcome = tried.outcome;
        e.statusCode = tried.code;
        EXPECT_EQ(ExchangeComparison::status(e), QString::fromUtf8(tried.status));
    }
    EXPECT_EQ(ExchangeComparison::durationText(0.25), "250 ms");
    EXPECT_EQ(ExchangeComparison::durationText(1.5234), "1523 ms");
}
