#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;

TEST(BodyKind, DeclaredTypeFirstThenTheBytes)
{
    const struct {
        std::optional<QString> contentType;
        QByteArray body;
        BodyKind kind;
    } cases[] = {
        {"application/json", "", BodyKind::empty},
        {"image/svg+xml", "<svg/>", BodyKind::image},
        {"application/problem+json", "not json", BodyKind::json},
        {"text/html; charset=utf-8", "x", BodyKind::html},
        {"application/xhtml+xml", "x", BodyKind::html},
        {"application/rss+xml", "x", BodyKind::xml},
        {"application/x-www-form-urlencoded", "a=1", BodyKind::form},
        {"font/woff2", "x", BodyKind::binary},
        {"Application/Octet-Stream", "{}", BodyKind::binary},
        {"text/plain", "[1,2]", BodyKind::json},
        {"text/plain", "  \n[1,2] \n", BodyKind::json},
        {"text/plain", "[1,2", BodyKind::text},
        {std::nullopt, " <?xml version=\"1.0\"?><a/>", BodyKind::xml},
        {std::nullopt, "<!DOCTYPE HTML><p>", BodyKind::html},
        {std::nullopt, "<html><p>", BodyKind::html},
        {std::nullopt, "<HTML><p>", BodyKind::text},
        {std::nullopt, "\xff\xfe\x00", BodyKind::binary},
        {std::nullopt, "caf\xc3", BodyKind::binary},
        {"text/plain", "caf\xc3\xa9", BodyKind::text},
        {std::nullopt, "plain words", BodyKind::text},
        {std::nullopt, "\"a scalar\"", BodyKind::text},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(detectBodyKind(tried.contentType, tried.body), tried.kind)
            << tried.contentType.value_or("none").toStdString() << " / " << tried.body.toStdString();
    EXPECT_EQ(bodyKindTitle(BodyKind::json), "JSON");
    EXPECT_EQ(bodyKindNamed(u"binary"), BodyKind::binary);
    EXPECT_EQ(bodyKindNamed(u"Binary"), std::nullopt);
}

TEST(CapturedBody, KeepsAtMostTheLimitAndCountsEverything)
{
    const QByteArray large(200000, 'a');
    const CapturedBody cut = CapturedBody::make(large, QStringLiteral("text/plain"), std::nullopt, 131072);
    EXPECT_EQ(cut.data, large.first(131072));
    EXPECT_EQ(cut.totalBytes, 200000);
    EXPECT_TRUE(cut.isCut());

    for (qint64 limit : {qint64(0), qint64(-5)}) {
        const CapturedBody none = CapturedBody::make("{\"a\":1}", QStringLiteral("application/json"), std::nullopt, limit);
        EXPECT_EQ(none, (CapturedBody{{}, 7, BodyKind::empty}));
    }
    EXPECT_EQ(CapturedBody::make("abc", std::nullopt, 2, 100).totalBytes, 3);
    EXPECT_EQ(CapturedBody::make("abc", std::nullopt, 50, 100).totalBytes, 50);
    EXPECT_EQ(CapturedBody::make({}, std::nullopt, std::nullopt, 100), CapturedBody());
    // Kept bytes stop at 16 MiB whatever the limit says.
    const QByteArray huge(CapturedBody::largestKept + 10, 'x');
    const CapturedBody capped = CapturedBody::make(huge, std::nullopt, std::nullopt, qint64(1) << 40);
    EXPECT_EQ(capped.data.size(), CapturedBody::largestKept);
    EXPECT_EQ(capped.totalBytes, huge.size());
}

TEST(CapturedBody, PrettyJsonKeepsOrderAndNumbersAndIsNoneWhenCut)
{
    const CapturedBody body = CapturedBody::make(R"({"b":1.50,"a":[true,null]})", QStringLiteral("application/json"),
                                                 std::nullopt, 1000);
    EXPECT_EQ(body.prettyJson(), QStringLiteral("{\n  \"b\": 1.50,\n  \"a\": [\n    true,\n    null\n  ]\n}"));
    const CapturedBody cut = CapturedBody::make(R"({"b":1.50,"a":[true,null]})", QStringLiteral("application/json"),
                                                std::nullopt, 10);
    EXPECT_EQ(cut.prettyJson(), std::nullopt);
    EXPECT_EQ(CapturedBody::make("[1]", QStringLiteral("text/html"), std::nullopt, 10).prettyJson(), std::nullopt);
    EXPECT_EQ((CapturedBody{"[\"\xff\"]", 5, BodyKind::json}).prettyJson(), std::nullopt);
}

TEST(CapturedExchange, EndpointQueryAndContentType)
{
    CapturedExchange exchange;
    exchange.method = QStringLiteral("GET");
    exchange.host = QStringLiteral("h");
    exchange.path = QStringLiteral("/a?b=1");
    exchange.url = QStringLiteral("http://h/a?x&y=&z=%41+b");
    exchange.responseHeaders = {{QStringLiteral("content-TYPE"), QStringLiteral("text/plain")}};
    EXPECT_EQ(exchange.endpoint(), "GET h/a");
    EXPECT_EQ(exchange.queryItems(),
              (CapturedExchange::Pairs{{"x", ""}, {"y", ""}, {"z", "A+b"}}));
    EXPECT_EQ(exchange.contentType(), "text/plain");

    exchange.path.clear();
    EXPECT_EQ(exchange.endpoint(), "GET h/");
    exchange.method = QStringLiteral("CONNECT");
    exchange.outcome = CapturedExchange::Outcome::failed(QStringLiteral("no"));
    EXPECT_EQ(exchange.endpoint(), "CONNECT h/");
    exchange.outcome = CapturedExchange::Outcome::tunnelled();
    EXPECT_EQ(exchange.endpoint(), "h");

    exchange.url = QStringLiteral("http://exa mple/?a=1");
    EXPECT_TRUE(exchange.queryItems().isEmpty());
    exchange.url = QStringLiteral("http://h/no-query");
    EXPECT_TRUE(exchange.queryItems().isEmpty());
    exchange.requestHeaders = {{QStringLiteral("Content-Type"), QStringLiteral("text/html")}};
    exchange.responseHeaders.clear();
    EXPECT_EQ(exchange.contentType(), std::nullopt);
}

TEST(CapturedExchange, Cookies)
{
    CapturedExchange exchange;
    exchange.requestHeaders = {{QStringLiteral("COOKIE"), QStringLiteral("a=1; b=2; c=; =d; e==f ;;\tg = 7")}};
    exchange.responseHeaders = {
        {QStringLiteral("Set-Cookie"), QStringLiteral("a=1; Path=/\nb=2; HttpOnly\n\n;c=3\nnovalue; Path=/")}};
    EXPECT_EQ(exchange.cookies(false), (CapturedExchange::Pairs{{"a", "1"}, {"b", "2"}, {"e", "=f"}, {"g", "7"}}));
    EXPECT_EQ(exchange.cookies(true), (CapturedExchange::Pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_TRUE(CapturedExchange().cookies(true).isEmpty());
}
