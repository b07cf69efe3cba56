#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Replay/RequestDraft.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;

namespace {

RequestDraft draft(const QString& method, const QString& url, const QString& headers = {}, const QString& body = {})
{
    RequestDraft made;
    made.method = method;
    made.url = url;
    made.headers = headers;
    made.body = body;
    return made;
}

const QString anyUrl = QStringLiteral("http://example.com/a");

} // namespace

TEST(RequestDraft, FromAnExchangeLeavesOutHopByHopHeadersAndSortsTheRest)
{
    CapturedExchange exchange;
    exchange.method = QStringLiteral("POST");
    exchange.url = anyUrl;
    exchange.requestHeaders = {{"Host", "example.com"},          {"Connection", "close"},
                               {"Content-Length", "2"},          {"Proxy-Connection", "keep-alive"},
                               {"user-agent", "probe"},          {"Accept", "*/*"},
                               {"Transfer-Encoding", "chunked"}};
    exchange.requestBody = CapturedBody{"{}", 2, BodyKind::json};
    const RequestDraft made(exchange);
    EXPECT_EQ(made.method, "POST");
    EXPECT_EQ(made.url, anyUrl);
    EXPECT_EQ(made.headers, "Accept: */*\nTransfer-Encoding: chunked\nuser-agent: probe");
    EXPECT_EQ(made.body, "{}");
}

TEST(RequestDraft, KeepsOnlyTextBodiesThatAreWholeUtf8)
{
    const struct {
        BodyKind kind;
        QByteArray data;
        QString text;
    } cases[] = {
        {BodyKind::form, "a=1", "a=1"},
        {BodyKind::xml, "<a/>", "<a/>"},
        {BodyKind::text, "caf\xc3", ""}, // cut inside a character by the capture limit
        {BodyKind::image, "GIF89a", ""},
        {BodyKind::binary, "abc", ""},
    };
    for (const auto& tried : cases) {
        CapturedExchange exchange;
        exchange.requestBody = CapturedBody{tried.data, tried.data.size(), tried.kind};
        EXPECT_EQ(RequestDraft(exchange).body, tried.text) << tried.data.toStdString();
    }
}

TEST(RequestDraft, NamesTheFirstProblem)
{
    const QString methodProblem = QStringLiteral("The method is not valid.");
    const QString urlProblem = QStringLiteral("The URL needs to be an http or https address.");
    const QString headerProblem = QStringLiteral("Each header needs to be written as Name: value.");
    const struct {
        RequestDraft draft;
        std::optional<QString> problem;
    } cases[] = {
        {draft("get", anyUrl), std::nullopt},
        {draft(" PATCH\t", anyUrl), std::nullopt},
        {draft("PURGE", anyUrl), std::nullopt},
        {draft("", anyUrl), methodProblem},
        {draft("   ", anyUrl), methodProblem},
        {draft("GET POST", anyUrl), methodProblem},
        {draft("GET;touch", anyUrl), methodProblem},
        {draft("GET\r\nX: y", anyUrl), methodProblem},
        {draft("GET", "HTTPS://example.com"), std::nullopt},
        {draft("GET", "ftp://example.com/file"), urlProblem},
        {draft("GET", "example.com/a"), urlProblem},
        {draft("GET", "http:///a"), urlProblem},
        {draft("GET", "file:///etc/passwd"), urlProblem},
        {draft("", "ftp://example.com"), methodProblem},
        {draft("GET", "ftp://example.com", "broken"), urlProblem},
        {draft("GET", anyUrl, "Accept: */*\n\n   \nX-Empty:"), std::nullopt},
        {draft("GET", anyUrl, "no colon"), headerProblem},
        {draft("GET", anyUrl, ": starts with a colon"), headerProblem},
        {draft("GET", anyUrl, "Two Words: value"), headerProblem},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(tried.draft.problem(), tried.problem)
            << tried.draft.method.toStdString() << " " << tried.draft.url.toStdString() << " "
            << tried.draft.headers.toStdString();
}

TEST(RequestDraft, ParsesHeaderLinesAtEveryLineBreakAndTheirFirstColon)
{
    const RequestDraft made = draft("GET", anyUrl,
                                    QStringLiteral("Referer: http://example.com:8080/x\r\nX-A: 1\u2028x-a: 2\u0085"
                                                   "Host: elsewhere\u000bX-Empty:"));
    const QList<RequestDraft::Header> expected{{"Referer", "http://example.com:8080/x"},
                                               {"X-A", "1"},
                                               {"x-a", "2"},
                                               {"Host", "elsewhere"},
                                               {"X-Empty", ""}};
    EXPECT_EQ(made.parsedHeaders(), expected);
    EXPECT_EQ(made.problem(), std::nullopt);
}

TEST(RequestDraft, BuildsOneValuePerNameWithoutHopByHopHeadersInUpperCaseMethod)
{
    const auto built = draft(" post ", " https://example.com/x?q=1 ", "X-A: 1\nx-a: 2\nHost: elsewhere\nAccept: */*", "  ")
                           .request();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->method, "POST");
    EXPECT_EQ(built->url.toString(), "https://example.com/x?q=1");
    const QList<std::pair<QByteArray, QByteArray>> expected{{"X-A", "2"}, {"Accept", "*/*"}};
    EXPECT_EQ(built->headers, expected);
    EXPECT_EQ(built->body, QByteArray("  "));

    EXPECT_EQ(draft("GET", anyUrl).request()->body, std::nullopt);
    EXPECT_FALSE(draft("GET", "ftp://example.com").request());
}
