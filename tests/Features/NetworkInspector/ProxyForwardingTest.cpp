#include "Features/NetworkInspector/ProxyRig.h"

#include "Base/SystemError.h"
#include "Features/NetworkInspector/Proxy/ProxyConnection.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Features::NetworkInspector;
using Outcome = CapturedExchange::Outcome;
using Phase = ExchangeTiming::Phase;

namespace {

const QByteArray okReply("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"ok\":true}");

constexpr auto refusal = &ProxyRig::refusal;

QList<Phase> phases(const CapturedExchange& exchange)
{
    QList<Phase> phases;
    if (exchange.timing) {
        for (const ExchangeTiming::Segment& segment : exchange.timing->segments)
            phases.append(segment.phase);
    }
    return phases;
}

} // namespace

// The origin gets the request in origin form, without what was for the proxy.
TEST(ProxyForwarding, AnAbsoluteRequestReachesTheOriginInOriginFormAndItsReplyComesBackRecorded)
{
    ProxyRig rig;
    rig.start();
    const QByteArray request("GET http://origin.test/a?b=1 HTTP/1.1\r\nHost: origin.test\r\nProxy-Connection: Keep-Alive\r\n\r\n");
    const auto client = rig.client(request);
    const auto origin = rig.originPeer();
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->received(), "GET /a?b=1 HTTP/1.1\r\nHost: origin.test\r\n\r\n");
    ASSERT_EQ(rig.store.exchanges.size(), 1);
    EXPECT_EQ(rig.only().outcome, Outcome::completed());
    EXPECT_EQ(rig.only().duration, std::nullopt) << "in flight";

    origin->write(okReply);
    rig.run();
    EXPECT_EQ(client->received(), okReply);
    EXPECT_FALSE(origin->isClosed()) << "kept for the client's next request";
    EXPECT_FALSE(client->isEnded()) << "kept for the client's next request";
    const CapturedExchange& exchange = rig.only();
    EXPECT_EQ(exchange.method, "GET");
    EXPECT_EQ(exchange.host, "origin.test");
    EXPECT_EQ(exchange.path, "/a?b=1");
    EXPECT_EQ(exchange.url, "http://origin.test/a?b=1");
    EXPECT_EQ(exchange.scheme, "http");
    EXPECT_EQ(exchange.requestHeaders.value("Proxy-Connection"), "Keep-Alive");
    EXPECT_EQ(exchange.statusCode, 200);
    EXPECT_EQ(exchange.responseBody, (CapturedBody{"{\"ok\":true}", 11, BodyKind::json}));
    EXPECT_EQ(exchange.outcome, Outcome::completed());
    EXPECT_TRUE(exchange.duration);
    EXPECT_EQ(phases(exchange), (QList<Phase>{Phase::resolve, Phase::connect, Phase::send, Phase::wait, Phase::receive}));
    EXPECT_EQ(exchange.processName, std::nullopt);
}

// An absolute target's authority is the destination, port 80 unless it says
// another: a Host field's port is not its port.
TEST(ProxyForwarding, TheDestinationComesFromTheTargetThenTheHostHeaderThenPort80)
{
    const struct {
        const char* request;
        quint16 port;
        const char* url;
    } cases[] = {
        {"GET /a HTTP/1.1\r\nHost: origin.test:8080\r\n\r\n", 8080, "http://origin.test:8080/a"},
        {"GET /a HTTP/1.1\r\nHost: origin.test\r\n\r\n", 80, "http://origin.test/a"},
        {"GET http://origin.test:8080/a HTTP/1.1\r\nHost: other.test:443\r\n\r\n", 8080, "http://origin.test:8080/a"},
        {"GET http://origin.test/a HTTP/1.1\r\nHost: other.test:443\r\n\r\n", 80, "http://origin.test/a"},
        {"GET http://origin.test/a HTTP/1.1\r\nHost: origin.test:8080\r\n\r\n", 80, "http://origin.test/a"},
        {"GET http://origin.test/a HTTP/1.1\r\n\r\n", 80, "http://origin.test/a"},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.request);
        ProxyRig rig;
        rig.start();
        rig.client(tried.request);
        EXPECT_EQ(rig.originConnections(tried.port), 1);
        EXPECT_EQ(rig.only().url, tried.url);
        EXPECT_EQ(rig.only().host, "origin.test");
    }
}

// The origin gets the request in origin form with one Host field, and none
// of the fields that were for the connection to the proxy or for the proxy
// (RFC 9110 §7.6.1, RFC 9112 §3.2.2); an offer to switch protocols goes on.
TEST(ProxyForwarding, TheOriginGetsNoneOfTheClientsHopByHopFields)
{
    const struct {
        const char* name;
        QByteArray request;
        QByteArray forwarded;
        quint16 port = 80;
    } cases[] = {
        {"every hop's field",
         "GET http://origin.test/a HTTP/1.1\r\nHost: origin.test\r\nConnection: keep-alive, X-Hop\r\nX-Hop: 1\r\n"
         "Keep-Alive: 300\r\nTE: trailers\r\nProxy-Connection: keep-alive\r\nProxy-Authorization: Basic dTpw\r\n"
         "Upgrade: h2c\r\nX-Kept: 1\r\n\r\n",
         "GET /a HTTP/1.1\r\nX-Kept: 1\r\nHost: origin.test\r\n\r\n"},
        {"an offer to switch", "GET http://origin.test/chat HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n",
         "GET /chat HTTP/1.1\r\nUpgrade: websocket\r\nHost: origin.test\r\nConnection: upgrade\r\n\r\n"},
        {"a Connection naming what frames and routes the request",
         "POST http://origin.test/ HTTP/1.1\r\nConnection: Content-Length, Host\r\nContent-Length: 2\r\n\r\nok",
         "POST / HTTP/1.1\r\nContent-Length: 2\r\nHost: origin.test\r\n\r\nok"},
        {"the target's authority in place of another Host",
         "GET http://user:pw@origin.test:8080/x HTTP/1.1\r\nHost: elsewhere.test\r\n\r\n",
         "GET /x HTTP/1.1\r\nHost: origin.test:8080\r\n\r\n", 8080},
        {"an origin-form request with its own Host", "GET /b?c HTTP/1.1\r\nHost: origin.test:8080\r\nConnection: close\r\n\r\n",
         "GET /b?c HTTP/1.1\r\nHost: origin.test:8080\r\n\r\n", 8080},
        {"a server-wide OPTIONS", "OPTIONS http://origin.test HTTP/1.1\r\n\r\n",
         "OPTIONS * HTTP/1.1\r\nHost: origin.test\r\n\r\n"},
        {"no path", "GET http://origin.test?q HTTP/1.1\r\n\r\n", "GET /?q HTTP/1.1\r\nHost: origin.test\r\n\r\n"},
        {"an OPTIONS with a query", "OPTIONS http://origin.test?q HTTP/1.1\r\n\r\n",
         "OPTIONS /?q HTTP/1.1\r\nHost: origin.test\r\n\r\n"},
        {"bare line feeds", "GET http://origin.test/ HTTP/1.1\nX-A: 1\n\n", "GET / HTTP/1.1\r\nX-A: 1\r\nHost: origin.test\r\n\r\n"},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        rig.start();
        rig.client(tried.request);
        const auto origin = rig.originPeer(tried.port);
        ASSERT_TRUE(origin);
        EXPECT_EQ(origin->received(), tried.forwarded);
    }
}

TEST(ProxyForwarding, WhatTheClientGetsAndWhatIsRecordedWhenARequestFails)
{
    const QString refused = "Tessary could not reach the destination: " + Base::systemErrorText(ECONNREFUSED);
    const QByteArray post("POST http://origin.test/ HTTP/1.1\r\n");
    const QByteArray unclear = refusal(
        "400 Bad Request", "Tessary could not tell for certain where the request ends, so it did not pass it on.");
    const QByteArray notAHost = refusal(
        "400 Bad Request", "The request names a host that is not a valid name or address, so Tessary did not pass it on.");
    const auto blockTracker = [](ProxyRig& rig) { rig.blockRule = {"tracker.example", "tracker.example"}; };
    const struct {
        const char* name;
        QByteArray sent;
        std::function<void(ProxyRig&)> setUp;
        QByteArray answer; // empty: closed unanswered
        std::optional<Outcome> recorded; // none: no record
    } cases[] = {
        {"closed before a head", "GET / HT", nullptr, {}, std::nullopt},
        {"a head past 256 KiB", "GET / HTTP/1.1\r\nX: " + QByteArray(262144, 'a'), nullptr,
         refusal("431 Request Header Fields Too Large", "The request's head is larger than the 256 KiB Tessary reads."),
         std::nullopt},
        {"a whole head that is not HTTP", "GET / FTP/1.0\r\nHost: origin.test\r\n\r\n", nullptr,
         refusal("400 Bad Request", "The request was not HTTP Tessary could read."), std::nullopt},
        {"a port out of range", "GET http://origin.test:70000/ HTTP/1.1\r\n\r\n", nullptr,
         refusal("400 Bad Request", "The port in that URL is out of range."), std::nullopt},
        {"no host", "GET /a HTTP/1.1\r\nAccept: */*\r\n\r\n", nullptr, {}, std::nullopt},
        {"the proxy itself", "GET / HTTP/1.1\r\nHost: localhost:8888\r\n\r\n", nullptr,
         refusal("400 Bad Request", "This is Tessary's proxy. Point a client at it rather than opening it directly."),
         std::nullopt},
        {"blocked", "GET http://ads.origin.test/x HTTP/1.1\r\n\r\n",
         [](ProxyRig& rig) { rig.blockRule = {"ads.origin.test", "ads.origin.test"}; },
         refusal("403 Forbidden", "Blocked by a Tessary rule: ads.origin.test"), Outcome::blocked("ads.origin.test")},
        {"a name that does not resolve", "GET http://nowhere.test/ HTTP/1.1\r\n\r\n", nullptr,
         refusal("502 Bad Gateway", "Tessary could not find nowhere.test: the name does not resolve from this computer."),
         Outcome::failed("Tessary could not find nowhere.test: the name does not resolve from this computer.")},
        {"a length below 0", post + "Content-Length: -1\r\n\r\n", nullptr, unclear, std::nullopt},
        {"a length past 63 bits", post + "Content-Length: 99999999999999999999\r\n\r\n", nullptr, unclear,
         std::nullopt},
        {"a signed length", post + "Content-Length: +1\r\n\r\nx", nullptr, unclear, std::nullopt},
        {"two lengths", post + "Content-Length: 1\r\nContent-Length: 50\r\n\r\nx", nullptr, unclear, std::nullopt},
        {"a list of two lengths", post + "Content-Length: 1, 50\r\n\r\nx", nullptr, unclear, std::nullopt},
        {"a last coding that is not chunked", post + "Transfer-Encoding: xchunked\r\n\r\n1\r\nx\r\n0\r\n\r\n",
         nullptr, unclear, std::nullopt},
        {"white space before a colon", post + "Content-Length : 1\r\n\r\nx", nullptr, unclear, std::nullopt},
        {"a carriage return alone in a field line", post + "X-A: 1\rContent-Length: 5\r\n\r\nhello", nullptr, unclear,
         std::nullopt},
        {"a control character in a field line", post + "X-A: \x01\r\nContent-Length: 1\r\n\r\nx", nullptr, unclear,
         std::nullopt},
        // The host connected to, checked and recorded is one text, all of it.
        {"a NUL in the target's host", QByteArray("GET http://10.0.0.1") + '\0' + ".blocked.example/ HTTP/1.1\r\n\r\n",
         nullptr, notAHost, std::nullopt},
        {"a NUL in a blocked host", QByteArray("GET http://tracker.example") + '\0' + ".x/ HTTP/1.1\r\n\r\n",
         blockTracker, notAHost, std::nullopt},
        {"a NUL in the Host field", QByteArray("GET / HTTP/1.1\r\nHost: 10.0.0.1") + '\0' + ".x\r\n\r\n", nullptr,
         unclear, std::nullopt},
        {"a NUL in a tunnel's host", QByteArray("CONNECT 10.0.0.1") + '\0' + ".x:443 HTTP/1.1\r\n\r\n", nullptr,
         notAHost, std::nullopt},
        {"a NUL in a blocked tunnel's host", QByteArray("CONNECT tracker.example") + '\0' + ".x:443 HTTP/1.1\r\n\r\n",
         blockTracker, notAHost, std::nullopt},
        {"a space in the host", "GET / HTTP/1.1\r\nHost: origin .test\r\n\r\n", nullptr, notAHost, std::nullopt},
        // Two Host fields merge into one text that splits to the first.
        {"two Host fields", "GET / HTTP/1.1\r\nHost: [::1]:8443\r\nHost: elsewhere.test\r\n\r\n", nullptr, notAHost,
         std::nullopt},
        {"more after a bracketed Host", "GET / HTTP/1.1\r\nHost: [::1]x80\r\n\r\n", nullptr, notAHost, std::nullopt},
        // It would go on to the Host field's origin as it came.
        {"an absolute target whose authority cannot be read",
         "GET http://:rigin.test/a HTTP/1.1\r\nHost: origin.test:8080\r\n\r\n", nullptr, notAHost, std::nullopt},
        {"a chunk size below 0", post + "Transfer-Encoding: chunked\r\n\r\n-1\r\n", nullptr, unclear, std::nullopt},
        {"a chunk size of 28 digits", post + "Transfer-Encoding: chunked\r\n\r\n1000000000000000000000000000\r\n",
         nullptr, unclear, std::nullopt},
        {"an origin that refuses", "GET http://origin.test/ HTTP/1.1\r\n\r\n",
         [](ProxyRig& rig) { rig.sockets.serve(ProxyRig::origin, 80, Platform::Fake::FakeProxySockets::Answer::refuse); },
         refusal("502 Bad Gateway", refused), Outcome::failed(Base::systemErrorText(ECONNREFUSED))},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        if (tried.setUp)
            tried.setUp(rig);
        rig.start();
        const auto client = rig.client(tried.sent);
        client->closeWrite();
        rig.run();
        EXPECT_EQ(client->received(), tried.answer);
        EXPECT_TRUE(client->isClosed());
        if (!tried.recorded) {
            EXPECT_TRUE(rig.store.exchanges.isEmpty());
            EXPECT_EQ(rig.originConnections(), 0);
            continue;
        }
        EXPECT_EQ(rig.only().outcome, *tried.recorded);
        EXPECT_TRUE(rig.only().duration);
        if (tried.recorded->kind == Outcome::Kind::blocked) {
            EXPECT_EQ(rig.only().duration, 0.0);
        } else {
            EXPECT_TRUE(rig.only().timing);
        }
    }
}

TEST(ProxyForwarding, AnOriginThatBreaksOrDoesNotSpeakHttpFailsTheRecordAfterWhatWasRelayed)
{
    for (const bool breaks : {true, false}) {
        SCOPED_TRACE(breaks ? "breaks" : "not HTTP");
        ProxyRig rig;
        rig.start();
        const auto client = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
        const auto origin = rig.originPeer();
        origin->write(breaks ? "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart" : "SSH-2.0-OpenSSH\r\n");
        rig.run();
        if (breaks)
            origin->reset();
        else
            origin->closeWrite();
        rig.run();
        EXPECT_EQ(client->received(),
                  breaks ? "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart" : "SSH-2.0-OpenSSH\r\n");
        EXPECT_TRUE(client->isClosed());
        EXPECT_EQ(rig.only().outcome, Outcome::failed(breaks ? Base::systemErrorText(ECONNRESET)
                                                              : "The reply was not HTTP Tessary could read."));
        EXPECT_EQ(rig.only().statusCode, std::nullopt);
    }
}

TEST(ProxyForwarding, AClientThatSendsNoWholeHeadIsClosedAfter30Seconds)
{
    ProxyRig rig;
    rig.start();
    const auto slow = rig.client("GET / HTTP/1.1\r\nHost: origin.test\r\n");
    rig.sockets.advance(std::chrono::seconds(29));
    EXPECT_FALSE(slow->isClosed());
    rig.sockets.advance(std::chrono::seconds(1));
    EXPECT_TRUE(slow->isClosed());
    EXPECT_TRUE(slow->received().isEmpty());
    // A head that came in time is not held to it.
    const auto prompt = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.sockets.advance(std::chrono::seconds(40));
    EXPECT_FALSE(prompt->isClosed());
}

TEST(ProxyForwarding, AnOriginThatNeverAnswersIsAnswered504AtItsDeadlineAndBothSidesClose)
{
    const QString silent("Tessary got no answer from origin.test within 5 seconds.");
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "a body still coming keeps the exchange moving" : "no body");
        ProxyRig rig;
        rig.limits.firstByte = std::chrono::seconds(5);
        rig.start();
        const auto client = rig.client(withBody ? "POST http://origin.test/ HTTP/1.1\r\nContent-Length: 4\r\n\r\nab"
                                                : "GET http://origin.test/ HTTP/1.1\r\n\r\n");
        const auto origin = rig.originPeer();
        ASSERT_TRUE(origin);
        if (withBody) {
            rig.sockets.advance(std::chrono::seconds(4));
            client->write("c");
            rig.run();
            rig.sockets.advance(std::chrono::seconds(4));
            client->write("d");
            rig.run();
            EXPECT_EQ(origin->received().right(4), "abcd");
        }
        rig.sockets.advance(std::chrono::milliseconds(4999));
        EXPECT_FALSE(client->isClosed());
        rig.sockets.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(client->received(), refusal("504 Gateway Timeout", silent));
        EXPECT_TRUE(client->isClosed());
        EXPECT_TRUE(origin->isClosed());
        EXPECT_EQ(rig.only().outcome, Outcome::failed(silent));
        EXPECT_TRUE(rig.only().duration);
        EXPECT_TRUE(rig.only().timing);
    }
}

TEST(ProxyForwarding, AnOriginThatFallsSilentMidReplyIsClosedAfterWhatItSent)
{
    ProxyRig rig;
    rig.limits.betweenBytes = std::chrono::seconds(3);
    rig.start();
    const auto client = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    const auto origin = rig.originPeer();
    const QByteArray part("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
    rig.sockets.advance(std::chrono::seconds(50));
    origin->write(part);
    rig.run();
    rig.sockets.advance(std::chrono::seconds(2));
    origin->write("de");
    rig.run();
    rig.sockets.advance(std::chrono::milliseconds(2999));
    EXPECT_FALSE(client->isClosed());
    rig.sockets.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(client->received(), part + "de");
    EXPECT_TRUE(client->isClosed());
    EXPECT_TRUE(origin->isClosed());
    EXPECT_EQ(rig.only().outcome,
              Outcome::failed("origin.test sent nothing more for 3 seconds, so Tessary closed the exchange."));
}

TEST(ProxyForwarding, RequestsPastTheConnectionsOpenToAnOriginWaitTheirTurnForAWhile)
{
    ProxyRig rig;
    rig.limits.connectionsPerOrigin = 2;
    rig.limits.slotWait = std::chrono::seconds(10);
    // One origin however its host is written: its name, another, its address.
    rig.sockets.names.insert("alias.test", {ProxyRig::origin});
    rig.start();
    const QList<QByteArray> gets{"GET http://origin.test/ HTTP/1.1\r\n\r\n", "GET http://10.0.0.1/ HTTP/1.1\r\n\r\n",
                                 "GET http://alias.test/ HTTP/1.1\r\n\r\n", "GET http://origin.test/ HTTP/1.1\r\n\r\n"};
    QList<std::shared_ptr<Platform::Fake::FakeProxyPeer>> clients;
    for (const QByteArray& get : gets)
        clients.append(rig.client(get));
    EXPECT_EQ(rig.originConnections(80), 2);
    // Another port is another origin.
    rig.client("GET http://ORIGIN.test:8080/ HTTP/1.1\r\n\r\n");
    EXPECT_EQ(rig.originConnections(8080), 1);

    // One ends: the oldest waiting takes its place.
    rig.sockets.accepted(ProxyRig::origin, 80).first()->write(okReply);
    rig.run();
    EXPECT_EQ(clients[0]->received(), okReply);
    EXPECT_EQ(rig.originConnections(80), 3);
    EXPECT_EQ(rig.originPeer(80)->received(), "GET / HTTP/1.1\r\nHost: alias.test\r\n\r\n");

    // The last waits no longer than connecting may take, and never connects.
    const QString busy("Tessary already holds 2 connections open to origin.test, and none ended within 10 seconds.");
    rig.sockets.advance(std::chrono::milliseconds(9999));
    EXPECT_FALSE(clients[3]->isClosed());
    rig.sockets.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(clients[3]->received(), refusal("504 Gateway Timeout", busy));
    EXPECT_TRUE(clients[3]->isClosed());
    EXPECT_EQ(rig.originConnections(80), 3);
    EXPECT_EQ(rig.store.exchanges[3].outcome, Outcome::failed(busy));
    EXPECT_FALSE(clients[1]->isClosed());
    EXPECT_FALSE(clients[2]->isClosed());
}

TEST(ProxyForwarding, WithCaptureOffRequestsAreRelayedTheSameAndNothingIsReported)
{
    ProxyRig rig;
    rig.start();
    rig.server().setCapturing(false);
    const auto client = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.originPeer()->write(okReply);
    rig.run();
    EXPECT_EQ(client->received(), okReply);
    const auto failing = rig.client("GET http://nowhere.test/ HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(failing->received().startsWith("HTTP/1.1 502 Bad Gateway"));
    EXPECT_EQ(rig.started, 0);
    EXPECT_EQ(rig.updates, 0);
}

// Pipelined requests are answered in turn and recorded each on its own; each
// that may be sent twice goes on the origin's connection the one before left
// open, a POST on a new one. The last says close, and both sides close.
TEST(ProxyForwarding, PipelinedRequestsAreAnsweredInTurnOnTheOneConnectionEachRecorded)
{
    ProxyRig rig;
    rig.start();
    const QByteArray post("POST http://origin.test/2 HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello");
    const QByteArray last("GET http://origin.test/3 HTTP/1.1\r\nConnection: close\r\n\r\n");
    const auto client = rig.client("GET http://origin.test/1 HTTP/1.1\r\n\r\n" + post);
    client->write(last);
    rig.run();
    ASSERT_EQ(rig.originConnections(), 1);
    const auto first = rig.originPeer();
    EXPECT_EQ(first->received(), "GET /1 HTTP/1.1\r\nHost: origin.test\r\n\r\n") << "one request at a time";
    first->write(okReply);
    rig.run();
    ASSERT_EQ(rig.originConnections(), 2);
    EXPECT_TRUE(first->isClosed());
    const auto second = rig.originPeer();
    const QByteArray posted = "POST /2 HTTP/1.1\r\nContent-Length: 5\r\nHost: origin.test\r\n\r\nhello";
    EXPECT_EQ(second->received(), posted);
    second->write(okReply);
    rig.run();
    EXPECT_EQ(second->received(), posted + "GET /3 HTTP/1.1\r\nHost: origin.test\r\n\r\n");
    EXPECT_FALSE(client->isEnded());
    second->write(okReply);
    rig.run();
    const QByteArray closing = okReply.first(okReply.indexOf("\r\n\r\n") + 2) + "Connection: close\r\n\r\n{\"ok\":true}";
    EXPECT_EQ(client->received(), okReply + okReply + closing);
    EXPECT_TRUE(client->isClosed());
    EXPECT_TRUE(second->isClosed());
    EXPECT_EQ(rig.originConnections(), 2);
    ASSERT_EQ(rig.store.exchanges.size(), 3);
    QStringList paths;
    for (const CapturedExchange& exchange : rig.store.exchanges) {
        paths.append(exchange.method + u' ' + exchange.path);
        EXPECT_EQ(exchange.statusCode, 200);
        EXPECT_EQ(exchange.outcome, Outcome::completed());
        EXPECT_TRUE(exchange.duration);
    }
    EXPECT_EQ(paths, (QStringList{"GET /1", "POST /2", "GET /3"}));
    EXPECT_EQ(rig.store.exchanges[1].requestBody.data, "hello");
}

TEST(ProxyForwarding, AConnectionLeftOpenTakesTheNextRequestUntilItsHeadDeadline)
{
    ProxyRig rig;
    rig.start();
    const auto client = rig.client("GET http://origin.test/1 HTTP/1.1\r\n\r\n");
    rig.originPeer()->write(okReply);
    rig.run();
    rig.sockets.advance(ProxyConnection::headDeadline - std::chrono::seconds(1));
    client->write("GET http://origin.test/2 HTTP/1.1\r\n\r\n");
    rig.run();
    ASSERT_EQ(rig.originConnections(), 1);
    rig.originPeer()->write(okReply);
    rig.run();
    EXPECT_EQ(client->received(), okReply + okReply);
    rig.sockets.advance(ProxyConnection::headDeadline - std::chrono::milliseconds(1));
    EXPECT_FALSE(client->isClosed());
    rig.sockets.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(client->isClosed()) << "idle as long as a head may take";
    EXPECT_TRUE(rig.originPeer()->isClosed()) << "kept only while the client's is";
    EXPECT_EQ(rig.store.exchanges.size(), 2);
}

// Where the proxy closes after a reply, that reply says so.
TEST(ProxyForwarding, WhereTheProxyClosesTheFinalReplySaysConnectionClose)
{
    const QByteArray closing = okReply.first(okReply.indexOf("\r\n\r\n") + 2) + "Connection: close\r\n\r\n{\"ok\":true}";
    const QByteArray saysClose("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
    const struct {
        const char* name;
        QByteArray request;
        QByteArray reply;
        QByteArray relayed;
        bool closes;
    } cases[] = {
        {"both sides keep it", "GET http://origin.test/ HTTP/1.1\r\n\r\n", okReply, okReply, false},
        {"an HTTP/1.0 client", "GET http://origin.test/ HTTP/1.0\r\n\r\n", okReply, closing, true},
        {"an HTTP/1.0 client asking to keep it", "GET http://origin.test/ HTTP/1.0\r\nConnection: keep-alive\r\n\r\n",
         okReply, closing, true},
        {"a client that says close", "GET http://origin.test/ HTTP/1.1\r\nConnection: close\r\n\r\n", okReply,
         closing, true},
        {"a client that tells the proxy close", "GET http://origin.test/ HTTP/1.1\r\nProxy-Connection: close\r\n\r\n",
         okReply, closing, true},
        {"an origin that says close", "GET http://origin.test/ HTTP/1.1\r\n\r\n", saysClose,
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", true},
        {"an HTTP/1.0 origin", "GET http://origin.test/ HTTP/1.1\r\n\r\n", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok",
         "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", true},
        // Its keep-alive was for the proxy, and the proxy closes: one close, no keep-alive.
        {"an HTTP/1.0 origin that keeps it", "GET http://origin.test/ HTTP/1.1\r\n\r\n",
         "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nKeep-Alive: timeout=5\r\nContent-Length: 2\r\n\r\nok",
         "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", true},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        rig.start();
        const auto client = rig.client(tried.request);
        rig.originPeer()->write(tried.reply);
        rig.run();
        EXPECT_EQ(client->received(), tried.relayed);
        EXPECT_EQ(client->isClosed(), tried.closes);
        EXPECT_EQ(rig.only().statusCode, 200);
    }
}

TEST(ProxyForwarding, AProcessNameFollowsTheStartedRecordUnlessAppRulesWaitForIt)
{
    for (const bool appRules : {false, true}) {
        SCOPED_TRACE(appRules ? "app rules" : "no app rules");
        ProxyRig rig;
        QList<quint16> askedPorts;
        rig.attribution.processName = [&](quint16 port) -> std::optional<QString> {
            askedPorts.append(port);
            return QStringLiteral("Browser");
        };
        rig.hasAppRules = appRules;
        rig.blockRule = {"ads.origin.test", "ads.origin.test for Browser"};
        rig.start();
        const QByteArray host = appRules ? "ads.origin.test" : "origin.test";
        const auto client = rig.sockets.connectClient(ProxyRig::proxyPort, 51000);
        client->write("GET http://" + host + "/x HTTP/1.1\r\n\r\n");
        rig.run();
        EXPECT_EQ(askedPorts, QList<quint16>{51000});
        EXPECT_EQ(rig.only().processName, "Browser");
        if (appRules) {
            EXPECT_TRUE(client->received().startsWith("HTTP/1.1 403 Forbidden\r\n"));
            EXPECT_TRUE(client->received().endsWith("Blocked by a Tessary rule: ads.origin.test for Browser"));
            EXPECT_EQ(rig.only().outcome, Outcome::blocked("ads.origin.test for Browser"));
            EXPECT_EQ(rig.updates, 0);
        } else {
            EXPECT_EQ(rig.updates, 1) << "the name came as a change of the started record";
            EXPECT_EQ(rig.originConnections(), 1);
        }
    }
}

TEST(ProxyListener, APortInUseOrRefusedIsReportedOnceWithoutAStart)
{
    const struct {
        const char* name;
        std::function<void(Platform::Fake::FakeProxySockets&)> setUp;
        QString message;
    } cases[] = {
        {"in use", [](auto& sockets) { sockets.portsInUse.insert(8888); },
         "Port 8888 is already in use. Choose another."},
        {"not allowed", [](auto& sockets) { sockets.listenError = EACCES; },
         "Linux would not let Tessary listen on that port."},
        {"other", [](auto& sockets) { sockets.listenError = EADDRNOTAVAIL; }, Base::systemErrorText(EADDRNOTAVAIL)},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        tried.setUp(rig.sockets);
        rig.start();
        EXPECT_EQ(rig.stopped, (QList<std::optional<QString>>{tried.message}));
        EXPECT_TRUE(rig.startedPorts.isEmpty());
    }
}

TEST(ProxyListener, StartingAgainOrStoppingClosesEveryConnectionWithoutAStop)
{
    ProxyRig rig;
    rig.start();
    EXPECT_EQ(rig.startedPorts, QList<quint16>{8888});
    const auto waiting = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.server().start();
    rig.run();
    EXPECT_TRUE(waiting->isClosed());
    EXPECT_TRUE(rig.originPeer()->isClosed());
    EXPECT_EQ(rig.startedPorts, (QList<quint16>{8888, 8888}));
    const auto next = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.server().stop();
    rig.run();
    EXPECT_TRUE(next->isClosed());
    EXPECT_FALSE(rig.sockets.connectClient(ProxyRig::proxyPort));
    EXPECT_TRUE(rig.stopped.isEmpty());
}

TEST(ProxyListener, ClientsOfAnotherUserOrOfNoKnownUserAreClosedUnanswered)
{
    for (const std::optional<quint32> owner : {std::optional<quint32>(::getuid() + 1), std::optional<quint32>()}) {
        ProxyRig rig;
        rig.table.everyOwner = owner;
        rig.start();
        const auto stranger = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(stranger->isClosed());
        EXPECT_TRUE(stranger->received().isEmpty());
        EXPECT_EQ(rig.originConnections(), 0);
        EXPECT_TRUE(rig.store.exchanges.isEmpty());
        EXPECT_EQ(rig.table.finds, 1);
    }
}

TEST(ProxyListener, ConnectionsReadTheConfigurationWrittenWhileTheyAreOpen)
{
    ProxyRig rig;
    rig.start();
    const auto client = rig.client("GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.server().setConfiguration({ProxyRig::proxyPort, 1000, 4});
    rig.originPeer()->write(okReply);
    rig.run();
    EXPECT_EQ(rig.only().responseBody, (CapturedBody{"{\"ok", 11, BodyKind::json}));
}
