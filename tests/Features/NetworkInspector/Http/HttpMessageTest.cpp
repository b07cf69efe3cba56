#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::HttpMessage;

namespace {

std::optional<HttpMessage::RequestLine> requestLine(const char* head)
{
    const auto parsed = HttpMessage::parseRequest(QByteArray(head));
    return parsed ? std::optional(parsed->requestLine) : std::nullopt;
}

std::optional<HttpMessage::StatusLine> statusLine(const char* head)
{
    const auto parsed = HttpMessage::parseResponse(QByteArray(head));
    return parsed ? std::optional(parsed->statusLine) : std::nullopt;
}

} // namespace

TEST(HttpMessage, RequestLines)
{
    using Line = HttpMessage::RequestLine;
    const struct {
        const char* head;
        std::optional<Line> line;
    } cases[] = {
        {"get /x\r\n\r\n", Line{"GET", "/x", "HTTP/1.1"}},
        {"  GET   http://origin.test/a?b=1   HTTP/1.0  extra\r\n\r\n",
         Line{"GET", "http://origin.test/a?b=1", "HTTP/1.0"}},
        {"GET / http/1.0\r\n\r\n", Line{"GET", "/", "http/1.0"}},
        {"GET /a b HTTP/1.1\r\n\r\n", std::nullopt},
        {"ABCDEFGHIJKLMNOPQRST / HTTP/1.1\r\n\r\n", Line{"ABCDEFGHIJKLMNOPQRST", "/", "HTTP/1.1"}},
        {"ABCDEFGHIJKLMNOPQRSTU / HTTP/1.1\r\n\r\n", std::nullopt},
        {"M-SEARCH * HTTP/1.1\r\n\r\n", Line{"M-SEARCH", "*", "HTTP/1.1"}},
        {"GET1 / HTTP/1.1\r\n\r\n", std::nullopt},
        {"GET\r\n\r\n", std::nullopt},
        {"\r\n\r\n", std::nullopt},
        {"CONNECT origin.test:443 HTTP/1.1\r\n\r\n", Line{"CONNECT", "origin.test:443", "HTTP/1.1"}},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(requestLine(tried.head), tried.line) << tried.head;
}

TEST(HttpMessage, AHeadEndsAtTheFirstCrLfBlankLineOrOnlyWithoutOneAtALfBlankLine)
{
    QByteArray buffer("GET / HTTP/1.1\r\nHost: a\r\n");
    EXPECT_FALSE(HttpMessage::parseRequest(buffer));
    EXPECT_FALSE(HttpMessage::headLength(buffer));
    buffer += "\r\n";
    ASSERT_TRUE(HttpMessage::parseRequest(buffer));
    EXPECT_EQ(HttpMessage::parseRequest(buffer)->bodyOffset, buffer.size());

    const QByteArray loose("GET / HTTP/1.1\nHost: a\n\nbody");
    ASSERT_TRUE(HttpMessage::parseRequest(loose));
    EXPECT_EQ(HttpMessage::parseRequest(loose)->bodyOffset, loose.indexOf("body"));
    const QByteArray looseThenStrict = loose + "\r\n\r\nrest";
    EXPECT_EQ(HttpMessage::parseRequest(looseThenStrict)->bodyOffset, looseThenStrict.indexOf("rest"));
    EXPECT_EQ(HttpMessage::headLength("x\r\n\r\n"), 5);
    EXPECT_EQ(HttpMessage::headLength("\r\n\r\n"), 4);
    EXPECT_EQ(HttpMessage::headLength("\n\n"), 2);
}

TEST(HttpMessage, StatusLines)
{
    using Line = HttpMessage::StatusLine;
    const struct {
        const char* head;
        std::optional<Line> line;
    } cases[] = {
        {"HTTP/1.1 200\r\n\r\n", Line{"HTTP/1.1", 200, ""}},
        {"HTTP/1.1 404 Not Found\r\n\r\n", Line{"HTTP/1.1", 404, "Not Found"}},
        {"HTTP/1.1  404  Not  Found\r\n\r\n", Line{"HTTP/1.1", 404, " Not  Found"}},
        {"http/1.0 599 x\r\n\r\n", Line{"http/1.0", 599, "x"}},
        {"HTTP/1.1 100 Continue\r\n\r\n", Line{"HTTP/1.1", 100, "Continue"}},
        {"HTTP/1.1 +200 OK\r\n\r\n", Line{"HTTP/1.1", 200, "OK"}},
        {"HTTP/1.1 99 Low\r\n\r\n", std::nullopt},
        {"HTTP/1.1 600 High\r\n\r\n", std::nullopt},
        {"HTTP/1.1 2x0 OK\r\n\r\n", std::nullopt},
        {"ICY 200 OK\r\n\r\n", std::nullopt},
        {"HTTP/1.1\r\n\r\n", std::nullopt},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(statusLine(tried.head), tried.line) << tried.head;
}

TEST(HttpMessage, HeaderLinesMergeByNameInAnyCase)
{
    const HttpMessage::Headers headers = HttpMessage::parseHeaders(
        {"Accept: a", "ACCEPT: b", "Set-Cookie: x=1", "set-cookie: y=2", "X-Empty:", ": v", "no colon", "A:b:c",
         " \tSpaced \t:  value\t "});
    const HttpMessage::Headers expected{{"Accept", "a, b"}, {"Set-Cookie", "x=1\ny=2"}, {"X-Empty", ""},
                                        {"A", "b:c"},       {"Spaced", "value"}};
    EXPECT_EQ(headers, expected);
    EXPECT_EQ(HttpMessage::header(u"accept", headers), "a, b");
    EXPECT_EQ(HttpMessage::header(u"Missing", headers), std::nullopt);
}

TEST(HttpMessage, BodyFraming)
{
    const struct {
        HttpMessage::Headers headers;
        std::optional<qint64> length;
        bool chunked;
    } cases[] = {
        {{{"Content-Length", "12"}}, 12, false},
        {{{"content-length", "+12"}}, 12, false},
        {{{"Content-Length", "-5"}}, 0, false},
        {{{"Content-Length", "12abc"}}, std::nullopt, false},
        {{{"Content-Length", ""}}, std::nullopt, false},
        {{{"Content-Length", "99999999999999999999"}}, std::nullopt, false},
        {{{"Transfer-Encoding", "gzip, Chunked"}, {"Content-Length", "12"}}, std::nullopt, true},
        {{}, std::nullopt, false},
    };
    for (const auto& tried : cases) {
        EXPECT_EQ(HttpMessage::expectedBodyLength(tried.headers), tried.length);
        EXPECT_EQ(HttpMessage::isChunked(tried.headers), tried.chunked);
    }
}

TEST(HttpMessage, HostAndPort)
{
    const struct {
        const char* text;
        quint16 defaultPort;
        const char* host;
        quint16 port;
    } cases[] = {
        {"example:8080", 80, "example", 8080},   {"example", 443, "example", 443},
        {"example:99999", 80, "example:99999", 80}, {"example:", 80, "example:", 80},
        {"[::1]:8443", 443, "::1", 8443},         {"[::1]", 443, "::1", 443},
        {"[::1]:x", 443, "::1", 443},             {"[::1]:", 443, "::1", 443},
        {"::1", 80, "::1", 80},                   {"a:b:1", 80, "a:b:1", 80},
        {"", 80, "", 80},                         {"[::1", 80, "[", 1},
        {"example:65535", 80, "example", 65535},  {"[::1]:8", 443, "::1", 8},
        {"[::1]x80", 443, "::1", 443},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(HttpMessage::splitHostPort(tried.text, tried.defaultPort),
                  (HttpMessage::HostPort{tried.host, tried.port}))
            << tried.text;
}

TEST(HttpMessage, AHeadThatIsNotUtf8IsReadAsLatin1WhereByte85BreaksALine)
{
    const QByteArray head("GET /caf\xe9 HTTP/1.1\r\nX-A: 1\x85X-B: 2\r\n\r\n");
    const auto parsed = HttpMessage::parseRequest(head);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->requestLine.target, QStringLiteral("/caf\u00e9"));
    EXPECT_EQ(parsed->headers, (HttpMessage::Headers{{"X-A", "1"}, {"X-B", "2"}}));
}
