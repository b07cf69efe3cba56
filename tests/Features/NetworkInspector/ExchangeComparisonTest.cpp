#include "Features/NetworkInspector/ExchangeComparison.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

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
        EXPECT_EQ(ExchangeComparison::lines(tried.body), tried.lines) << tried.body.data.toStdString();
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
