#include "Features/NetworkInspector/Traffic/TrafficFilter.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;
using Term = TrafficFilter::Term;
using Kind = TrafficFilter::Term::Kind;
using Direction = TrafficFilter::Comparison::Direction;

namespace {

Term filterTerm(Kind kind, const QString& value)
{
    Term term;
    term.kind = kind;
    term.value = value;
    return term;
}

Term filterComparison(Kind kind, Direction direction, double value)
{
    Term term;
    term.kind = kind;
    term.comparison = {direction, value};
    return term;
}

// Eight exchanges whose names say what they are.
struct FilterTraffic {
    QList<CapturedExchange> all;
    QStringList names;

    FilterTraffic()
    {
        add("get404", [](CapturedExchange& e) {
            e.method = "GET";
            e.host = "Api.Example.com";
            e.path = "/api/items";
            e.url = "http://Api.Example.com/api/items";
            e.statusCode = 404;
            e.duration = 2.0;
            e.processName = "Firefox-ESR";
            e.responseHeaders["Content-Type"] = "application/problem+json";
            e.requestBody = {QByteArray(500, 'a'), 500, BodyKind::text};
            e.responseBody = {QByteArray(501, 'b'), 501, BodyKind::binary};
        });
        add("post500", [](CapturedExchange& e) {
            e.method = "post";
            e.host = "cdn-1.test";
            e.path = "/upload";
            e.url = "http://cdn-1.test/upload";
            e.statusCode = 500;
            e.duration = 2.01;
            e.requestBody = {"{}", 2, BodyKind::json};
        });
        add("redirect", [](CapturedExchange& e) {
            e.method = "GET";
            e.host = "example.com";
            e.path = "/old";
            e.url = "http://example.com/old";
            e.statusCode = 301;
            e.duration = 0.3;
            e.responseHeaders["content-type"] = "image/png";
            e.responseBody = {"x", 2000, BodyKind::binary};
        });
        add("tunnel", [](CapturedExchange& e) {
            e.method = "CONNECT";
            e.host = "secure.example.com";
            e.url = "secure.example.com:443";
            e.outcome = CapturedExchange::Outcome::tunnelled();
            e.duration = 60;
            e.tunnelBytesUp = 400;
            e.tunnelBytesDown = 700;
        });
        add("failed", [](CapturedExchange& e) {
            e.method = "GET";
            e.host = "down.test";
            e.path = "/";
            e.url = "http://down.test/";
            e.outcome = CapturedExchange::Outcome::failed("refused");
            e.duration = 0.01;
        });
        add("blocked", [](CapturedExchange& e) {
            e.method = "GET";
            e.host = "ads.test";
            e.path = "/x";
            e.url = "http://ads.test/x";
            e.outcome = CapturedExchange::Outcome::blocked("ads.test");
        });
        add("https", [](CapturedExchange& e) {
            e.method = "GET";
            e.scheme = "https";
            e.host = "plain.test";
            e.path = "/";
            e.url = "https://plain.test/";
            e.statusCode = 200;
            e.isReplay = true;
            e.duration = 1.5;
        });
        add("inflight", [](CapturedExchange& e) {
            e.method = "GET";
            e.host = "slow.test";
            e.path = "/wait";
            e.url = "http://slow.test/wait";
        });
    }

    template <typename Change>
    void add(const char* name, Change change)
    {
        CapturedExchange exchange;
        exchange.scheme = "http";
        change(exchange);
        all.append(exchange);
        names.append(QString::fromLatin1(name));
    }

    QString kept(const QString& query) const
    {
        QStringList out;
        for (qsizetype i : TrafficFilter{query}.matchingPositions(all))
            out.append(names[i]);
        return out.join(u' ');
    }
};

} // namespace

TEST(TrafficFilter, ParsesEachTokenByTheFirstRuleThatApplies)
{
    const struct {
        const char* token;
        Term term;
    } cases[] = {
        {"HOST:Api", filterTerm(Kind::host, "api")},
        {"domain:a:b", filterTerm(Kind::host, "a:b")},
        {"::is:slow", filterTerm(Kind::flag, "slow")},
        {"code:4XX", filterTerm(Kind::status, "4xx")},
        {"process:x", filterTerm(Kind::process, "x")},
        {"type:json", filterTerm(Kind::kind, "json")},
        {"path:/API", filterTerm(Kind::text, "path:/api")},
        {"host:", filterTerm(Kind::text, "host:")},
        {"-", filterTerm(Kind::text, "-")},
        {"-a", Term::negation(filterTerm(Kind::text, "a"))},
        {"--is:slow", Term::negation(Term::negation(filterTerm(Kind::flag, "slow")))},
        {"duration>2s", filterComparison(Kind::duration, Direction::above, 2)},
        {"duration>=2s", filterComparison(Kind::duration, Direction::above, 2)},
        {"TIME<=250MS", filterComparison(Kind::duration, Direction::below, 0.25)},
        {"time>1m", filterComparison(Kind::duration, Direction::above, 60)},
        {"duration>2", filterComparison(Kind::duration, Direction::above, 2)},
        {"duration>1.5e3ms", filterComparison(Kind::duration, Direction::above, 1.5)},
        {"size>2kb", filterComparison(Kind::size, Direction::above, 2000)},
        {"size<1gb", filterComparison(Kind::size, Direction::below, 1e9)},
        {"size>+5b", filterComparison(Kind::size, Direction::above, 5)},
        {"duration>.5s", filterComparison(Kind::duration, Direction::above, 0.5)},
        {"size>+-5b", filterTerm(Kind::text, "size>+-5b")},
        {"duration:>2s", filterTerm(Kind::text, "duration:>2s")},
        {"time>5min", filterTerm(Kind::text, "time>5min")},
        {"size>1k", filterTerm(Kind::text, "size>1k")},
        {"size>inf", filterTerm(Kind::text, "size>inf")},
        {"size>1,5kb", filterTerm(Kind::text, "size>1,5kb")},
        {"url>x", filterTerm(Kind::text, "url>x")},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(Term::parse(QString::fromUtf8(tried.token)), tried.term) << tried.token;

    // A run of dashes no one types keeps its parity without nesting that deep.
    const Term deep = Term::parse(QString(1001, u'-') + QStringLiteral("is:slow"));
    int depth = 0;
    for (const Term* at = &deep; at->kind == Kind::negation; at = &at->negated.front())
        ++depth;
    EXPECT_EQ(depth % 2, 1);
    EXPECT_LE(depth, Term::deepestNegation);

    // A number of 64 characters is read, a longer one is no number.
    const QString digits = QString(63, u'0') + u'1';
    EXPECT_EQ(Term::parse(QStringLiteral("size>") + digits), filterComparison(Kind::size, Direction::above, 1));
    EXPECT_EQ(Term::parse(QStringLiteral("size>0") + digits), filterTerm(Kind::text, QStringLiteral("size>0") + digits));
}

TEST(TrafficFilter, StatusPatterns)
{
    const struct {
        qint64 code;
        const char* pattern;
        bool matches;
    } cases[] = {
        {404, "4xx", true},   {499, "4xx", true},    {500, "4xx", false}, {404, "4", true},
        {409, "40", true},    {410, "40", false},    {404, "400-499", true}, {500, "500-400", true},
        {450, "500-400", false}, {404, "404", true}, {403, "404", false}, {404, "abc", false},
        {404, "-404-", false}, {404, "40-", false},  {200, "2x", false},
        {404, "abc-499", false}, {4040, "404", false},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(TrafficFilter::statusMatches(tried.code, QString::fromUtf8(tried.pattern)), tried.matches)
            << tried.code << " " << tried.pattern;
}

TEST(TrafficFilter, KeepsTheExchangesEveryTermMatches)
{
    const FilterTraffic traffic;
    const struct {
        const char* query;
        const char* kept;
    } cases[] = {
        {" \t ", "get404 post500 redirect tunnel failed blocked https inflight"},
        {"\n", "get404 post500 redirect tunnel failed blocked https inflight"},
        {"host:api", "get404"},
        {"HOST:API", "get404"},
        {"/api", "get404"},
        {":443", "tunnel"},
        {"-", "post500"},
        {"--is:failed", "failed"},
        {"duration>2s", "post500 tunnel"},
        {"duration>=2s", "post500 tunnel"},
        {"duration<500ms", "redirect failed"},
        {"duration<2s", "redirect failed https"},
        {"time>1m", ""},
        {"-duration>1", "redirect failed blocked inflight"},
        {"size>1kb", "get404 redirect tunnel"},
        {"size>1001", "redirect tunnel"},
        {"duration:>2s", ""},
        {"status:4xx", "get404"},
        {"code:4", "get404"},
        {"status:400-499", "get404"},
        {"-status:2xx", "get404 post500 redirect tunnel failed blocked inflight"},
        {"method:get", "get404 redirect failed blocked https inflight"},
        {"method:POST", "post500"},
        {"method:ge", ""},
        {"scheme:http", "get404 post500 redirect tunnel failed blocked inflight"},
        {"is:error", "get404 post500 failed"},
        {"is:failure", "failed"},
        {"is:slow", "post500 tunnel"},
        {"is:https", "tunnel https"},
        {"is:redirect", "redirect"},
        {"is:replay", "https"},
        {"is:blocked", "blocked"},
        {"is:whatever", ""},
        {"type:json", "get404 post500"},
        {"type:image", "redirect"},
        {"type:binary", "get404 redirect"},
        {"app:firefox", "get404"},
        {"-app:firefox", "post500 redirect tunnel failed blocked https inflight"},
        {"path:/api", ""},
        {"host:", ""},
        {"host:example -is:redirect status:4xx", "get404"},
        {"host:example is:https", "tunnel"},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(traffic.kept(QString::fromUtf8(tried.query)), QString::fromUtf8(tried.kept)) << tried.query;

    // The size of a tunnel is what it relayed: 400 + 700.
    EXPECT_EQ(traffic.kept("size>1099 size<1101"), "tunnel");
    EXPECT_EQ(TrafficFilter{"  "}.apply(traffic.all), traffic.all);
    EXPECT_EQ(TrafficFilter{"is:replay"}.apply(traffic.all), QList<CapturedExchange>{traffic.all[6]});
}

TEST(TrafficFilter, ErrorAndRedirectFlagsTakeTheirWholeRangeOfCodes)
{
    const struct {
        qint64 code;
        const char* flag;
        bool held;
    } cases[] = {
        {399, "error", false},   {400, "error", true},     {299, "redirect", false},
        {300, "redirect", true}, {399, "redirect", true},  {400, "redirect", false},
    };
    for (const auto& tried : cases) {
        CapturedExchange exchange;
        exchange.statusCode = tried.code;
        EXPECT_EQ(TrafficFilter::matches(filterTerm(Kind::flag, tried.flag), exchange), tried.held)
            << tried.code << " " << tried.flag;
    }
}

TEST(TrafficFilter, AddingPutsATermOnceAtTheEnd)
{
    const struct {
        const char* query;
        const char* term;
        const char* result;
    } cases[] = {
        {"host:a", "is:failed", "host:a is:failed"},
        {"host:a is:failed", "is:failed", "host:a is:failed"},
        {"  host:a \t  Method:GET ", "is:failed", "host:a Method:GET is:failed"},
        {"  host:a   is:failed ", "is:failed", "  host:a   is:failed "},
        {"-is:slow", "is:slow", "-is:slow is:slow"},
        {"IS:SLOW", "is:slow", "IS:SLOW is:slow"},
        {"", "host:b", "host:b"},
    };
    for (const auto& tried : cases) {
        TrafficFilter filter{QString::fromUtf8(tried.query)};
        filter.add(QString::fromUtf8(tried.term));
        EXPECT_EQ(filter.query, QString::fromUtf8(tried.result)) << tried.query;
    }
}

// Words and hosts are matched as Qt folds case, including the letters
// outside ASCII that fold into it (the Kelvin sign, the long s).
TEST(TrafficFilter, MatchesTextAsQtFoldsCase)
{
    const QStringList hosts{"api.test", "API.Test", "\u212Aey.test", "ke\u017F.test", "caf\u00E9.test", "CAF\u00C9", "",
                            "x.apI", "\u00DF.test", "kes.Zone"};
    const QStringList words{"api", "key", "kes", "ke\u017F", "zone", "caf\u00E9", "t", "\u00DF", "api.test", ".apix"};
    QList<CapturedExchange> all;
    for (const QString& host : hosts) {
        CapturedExchange exchange;
        exchange.host = host;
        exchange.processName = host;
        all.append(exchange);
    }
    for (const QString& word : words) {
        for (const QString& key : {QStringLiteral("host:"), QStringLiteral("app:"), QString()}) {
            const QString value = word.toLower();
            QList<qsizetype> expected;
            for (qsizetype i = 0; i < all.size(); ++i)
                if (all[i].host.contains(value, Qt::CaseInsensitive))
                    expected.append(i);
            EXPECT_EQ(TrafficFilter{key + word}.matchingPositions(all), expected) << qPrintable(key + word);
        }
    }
}
