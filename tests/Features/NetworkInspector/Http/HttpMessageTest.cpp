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

TEST(HttpMessage, AHeadEndsAtItsFirstEmptyLine)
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
    EXPECT_EQ(HttpMessage::parseRequest(looseThenStrict)->bodyOffset, loose.indexOf("body"));
    EXPECT_EQ(HttpMessage::headLength("x\r\n\r\n"), 5);
    EXPECT_EQ(HttpMessage::headLength("\r\n\r\n"), std::nullopt) << "empty lines before the first line are skipped";
    EXPECT_EQ(HttpMessage::headLength("\r\nx\n\n"), 5);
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

// Framing is read from the head's bytes as a peer reads them, so that the
// proxy never takes a message to end elsewhere than the peer beyond it does.
TEST(HttpMessage, BodyFraming)
{
    using Kind = HttpMessage::Framing::Kind;
    using Framing = HttpMessage::Framing;
    const Framing faultyHead{Kind::faultyHead};
    const Framing faultyLength{Kind::faultyLength};
    const Framing toTheClose{Kind::codedToTheClose};
    const struct {
        QByteArray fields;
        Framing framing;
    } cases[] = {
        {"Content-Length: 12\r\n", {Kind::length, 12}},
        {"content-length:0012\r\n", {Kind::length, 12}},
        {"Content-Length: 5, 5\r\n", {Kind::length, 5}},
        {"Content-Length: 5\r\nContent-Length: 5\r\n", {Kind::length, 5}},
        {"Content-Length: 9223372036854775807\r\n", {Kind::length, 9223372036854775807}},
        {"Content-Length: 1, 50\r\n", faultyLength},
        {"Content-Length: 5\r\nContent-Length: 6\r\n", faultyLength},
        {"Content-Length: 5,\r\n", faultyLength},
        {"Content-Length: -1\r\n", faultyLength},
        {"Content-Length: +1\r\n", faultyLength},
        {"Content-Length: 12abc\r\n", faultyLength},
        {"Content-Length:\r\n", faultyLength},
        {"Content-Length: 99999999999999999999\r\n", faultyLength},
        {"Content-Length: 9223372036854775808\r\n", faultyLength},
        {"Transfer-Encoding: chunked\r\n", {Kind::chunked}},
        {"Transfer-Encoding: gzip, Chunked\r\n", {Kind::chunked}},
        {"Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", {Kind::chunked}},
        {"Transfer-Encoding: chunked\r\nContent-Length: -1\r\n", {Kind::chunked, 0, true}},
        {"Transfer-Encoding: xchunked\r\n", toTheClose},
        {"Transfer-Encoding: chunked, gzip\r\nContent-Length: 3\r\n", {Kind::codedToTheClose, 0, true}},
        {"Transfer-Encoding: chunked;x=1\r\n", toTheClose},
        {"Transfer-Encoding: gzip\r\nConnection: close\r\n", toTheClose},
        {"Transfer-Encoding:\r\n", toTheClose},
        {"Content-Length : 5\r\n", faultyHead},
        {"Transfer-Encoding\t: chunked\r\n", faultyHead},
        {"Accept: a\r\n Content-Length: 5\r\n", faultyHead},
        {"Accept: a\r\n\tb\r\n", faultyHead},
        // The head ends at its first empty line, which a bare line feed ends.
        {"Host: a\n\nContent-Length: 5\r\n", {}},
        {"Host: a\n\r\nContent-Length: 5\r\n", {}},
        {"Host: a\r\nX-Note: Content-Length: 5\r\n", {}},
        // A carriage return alone ends a line for some peers and not for others.
        {"X-A: 1\rContent-Length: 5\r\n", faultyHead},
        {"X-A: 1\r\r\n", faultyHead},
        {QByteArray("Host: a\0.b\r\n", 12), faultyHead},
        {"X-A: \x01\r\n", faultyHead},
        {"X-A: \x7f\r\n", faultyHead},
        {"X-A: 1\vContent-Length: 5\r\n", faultyHead},
        {"X-A: a\tb \xe9\x85\r\n", {}},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.fields.toStdString());
        const QByteArray request = "POST / HTTP/1.1\r\n" + tried.fields + "\r\n";
        const std::optional<HttpMessage::Head> head = HttpMessage::parseRequest(request);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->framing, tried.framing);
        const std::optional<HttpMessage::ResponseHead> reply = HttpMessage::parseResponse("HTTP/1.1 200 OK\r\n" + tried.fields + "\r\n");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->framing, tried.framing);
    }
    EXPECT_EQ(HttpMessage::framing("\r\nGET / HTTP/1.1\nContent-Length: 3\n\n"), (Framing{Kind::length, 3}))
        << "a blank line before the first is no end, and bare line feeds end lines";
}

TEST(HttpMessage, AHeadMadeAnewKeepsEveryOtherFieldLineAsWritten)
{
    const QByteArray head("POST / HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\nCONTENT-LENGTH:4\r\n"
                          "X-Note: Content-Length: 4\r\n\r\n");
    EXPECT_EQ(HttpMessage::firstLine(head), "POST / HTTP/1.1");
    EXPECT_EQ(HttpMessage::rebuilt(HttpMessage::firstLine(head), head, {"content-length"}),
              "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nX-Note: Content-Length: 4\r\n\r\n");
    EXPECT_EQ(HttpMessage::fieldNames(head),
              (QList<QByteArray>{"content-length", "transfer-encoding", "content-length", "x-note"}));
    EXPECT_EQ(HttpMessage::rebuilt("HTTP/1.0 200 OK", "\r\nHTTP/1.0 200 OK\nA: b\n\n", {}, "Connection: close\r\n"),
              "HTTP/1.0 200 OK\r\nA: b\r\nConnection: close\r\n\r\n");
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

// The record lists the fields the peers read: lines end at line feeds alone.
TEST(HttpMessage, AHeadIsRecordedWithTheLinesItsFramingReads)
{
    const QByteArray latin("GET /caf\xe9 HTTP/1.1\r\nX-A: 1\x85X-B: 2\r\n\r\n");
    const auto parsed = HttpMessage::parseRequest(latin);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->requestLine.target, QStringLiteral("/caf\u00e9"));
    EXPECT_EQ(parsed->headers, (HttpMessage::Headers{{"X-A", QStringLiteral("1\u0085X-B: 2")}}));
    const auto bare = HttpMessage::parseRequest("POST / HTTP/1.1\r\nX-A: 1\rContent-Length: 5\r\n\r\nhello");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->headers, (HttpMessage::Headers{{"X-A", "1\rContent-Length: 5"}}));
    const auto separators =
        HttpMessage::parseRequest("GET / HTTP/1.1\r\nX-A: 1\vX-B: 2\fX-C: 3\xe2\x80\xa8X-D: 4\r\n\r\n");
    ASSERT_TRUE(separators);
    EXPECT_EQ(separators->headers.keys(), QStringList{"X-A"});
}

// A proxy that closes says so; one that may keep the connection reads both sides' words.
TEST(HttpMessage, AConnectionCarriesOnOnlyInHttp11WithoutACloseOption)
{
    const struct {
        const char* version;
        HttpMessage::Headers headers;
        bool keeps;
    } cases[] = {
        {"HTTP/1.1", {}, true},
        {"http/1.1", {{"Connection", "keep-alive"}}, true},
        {"HTTP/1.0", {}, false},
        {"HTTP/1.0", {{"Connection", "keep-alive"}}, false},
        {"HTTP/1.1", {{"connection", "Upgrade, CLOSE"}}, false},
        {"HTTP/1.1", {{"Proxy-Connection", "close"}}, false},
        {"HTTP/1.1", {{"Connection", "closed"}}, true},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(HttpMessage::keepsConnection(tried.version, tried.headers), tried.keeps) << tried.version;
}
