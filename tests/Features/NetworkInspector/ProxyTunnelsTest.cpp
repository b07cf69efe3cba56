#include "Features/NetworkInspector/ProxyRig.h"

#include "Base/SystemError.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;
using Outcome = CapturedExchange::Outcome;
using Phase = ExchangeTiming::Phase;
using Answer = Platform::Fake::FakeProxySockets::Answer;

namespace {

const QByteArray established("HTTP/1.1 200 Connection Established\r\n\r\n");

QByteArray body(const QByteArray& response)
{
    return response.mid(response.indexOf("\r\n\r\n") + 4);
}

} // namespace

TEST(ProxyTunnels, ATunnelRelaysBlindBothWaysAndCountsWhatPassed)
{
    ProxyRig rig;
    rig.start();
    const auto client = rig.client("CONNECT origin.test HTTP/1.1\r\nHost: origin.test\r\n\r\nearly");
    const auto origin = rig.originPeer(443);
    ASSERT_TRUE(origin);
    EXPECT_EQ(client->received(), established);
    EXPECT_EQ(origin->received(), "early") << "sent ahead before anything relayed";
    client->write("\x16\x03\x01 hello");
    origin->write("\x16\x03\x03 server hello, certificate");
    rig.run();
    EXPECT_EQ(origin->received(), "early\x16\x03\x01 hello");
    EXPECT_EQ(client->received(), established + "\x16\x03\x03 server hello, certificate");
    const CapturedExchange& open = rig.only();
    EXPECT_EQ(open.method, "CONNECT");
    EXPECT_EQ(open.url, "https://origin.test:443");
    EXPECT_EQ(open.scheme, "https");
    EXPECT_EQ(open.path, "");
    EXPECT_EQ(open.outcome, Outcome::tunnelled());
    EXPECT_EQ(open.duration, std::nullopt);

    origin->closeWrite();
    rig.run();
    EXPECT_TRUE(client->isClosed());
    const CapturedExchange& closed = rig.only();
    EXPECT_EQ(closed.outcome, Outcome::tunnelled());
    EXPECT_EQ(closed.tunnelBytesUp, 9);
    EXPECT_EQ(closed.tunnelBytesDown, 29);
    EXPECT_EQ(rig.sockets.heldBytes, 9 + 29) << "what came after the head passed unseen";
    ASSERT_TRUE(closed.timing);
    QList<Phase> phases;
    for (const ExchangeTiming::Segment& segment : closed.timing->segments)
        phases.append(segment.phase);
    EXPECT_EQ(phases, (QList<Phase>{Phase::resolve, Phase::connect, Phase::open}));
}

TEST(ProxyTunnels, ATunnelToTheProxysOwnPortIsRefusedAndToAnotherPortGoesThrough)
{
    const struct {
        const char* target;
        bool refused;
    } cases[] = {
        {"localhost:8888", true}, {"127.0.0.1:8888", true}, {"[::1]:8888", true}, {"localhost:443", false},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.target);
        ProxyRig rig;
        rig.sockets.serve(QStringLiteral("127.0.0.1"), 443);
        rig.start();
        const auto client = rig.client(QByteArray("CONNECT ") + tried.target + " HTTP/1.1\r\n\r\n");
        if (tried.refused) {
            EXPECT_TRUE(client->received().startsWith("HTTP/1.1 400 Bad Request\r\n"));
            EXPECT_EQ(body(client->received()), "Tessary will not tunnel to itself.");
            EXPECT_TRUE(rig.store.exchanges.isEmpty());
        } else {
            EXPECT_EQ(client->received(), established);
        }
    }
}

TEST(ProxyTunnels, AFailedTunnelAnswersWithTheReasonInPlaceOfTheEstablishedLine)
{
    const QString description = Base::systemErrorText(ECONNREFUSED);
    const struct {
        const char* request;
        QString body;
        QString recorded;
    } cases[] = {
        {"CONNECT origin.test:443 HTTP/1.1\r\n\r\n", "Tessary could not reach the destination: " + description,
         description},
        {"CONNECT b\xc3\xbc" "cher.test:443 HTTP/1.1\r\n\r\n",
         QString::fromUtf8("Tessary could not find b\xc3\xbc" "cher.test: the name does not resolve from this computer."),
         QString::fromUtf8("Tessary could not find b\xc3\xbc" "cher.test: the name does not resolve from this computer.")},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.request);
        ProxyRig rig;
        rig.sockets.serve(ProxyRig::origin, 443, Answer::refuse);
        rig.start();
        const auto client = rig.client(tried.request);
        const QByteArray text = tried.body.toUtf8();
        EXPECT_TRUE(client->received().startsWith("HTTP/1.1 502 Bad Gateway\r\n"));
        EXPECT_TRUE(client->received().contains("Content-Length: " + QByteArray::number(text.size()) + "\r\n"))
            << "the length counts bytes, not characters";
        EXPECT_EQ(body(client->received()), text);
        EXPECT_EQ(rig.only().outcome, Outcome::failed(tried.recorded));
        EXPECT_EQ(rig.only().tunnelBytesUp, 0);
        EXPECT_TRUE(rig.only().duration);
    }
}

TEST(ProxyTunnels, TheProxysOwnLoopingUpstreamsAreRefusedAndTheirExchangesFailed)
{
    for (const bool fromThisProcess : {true, false}) {
        SCOPED_TRACE(fromThisProcess ? "this process" : "another program");
        ProxyRig rig;
        rig.sockets.serve(ProxyRig::origin, 443, Answer::hold);
        QList<std::pair<quint16, quint16>> asked;
        rig.attribution.isThisProcess = [&](quint16 client, quint16 proxy) {
            asked.append({client, proxy});
            return fromThisProcess;
        };
        rig.start();
        QList<std::shared_ptr<Platform::Fake::FakeProxyPeer>> pending;
        for (int count = 0; count < 8; ++count)
            pending.append(rig.client("CONNECT origin.test:443 HTTP/1.1\r\n\r\n"));
        EXPECT_TRUE(asked.isEmpty()) << "eight connecting is not yet a loop";
        const auto ninth = rig.sockets.connectClient(ProxyRig::proxyPort, 52000);
        ninth->write("CONNECT ORIGIN.test:443 HTTP/1.1\r\n\r\n");
        rig.run();
        EXPECT_EQ(asked, (QList<std::pair<quint16, quint16>>{{52000, ProxyRig::proxyPort}}));
        if (!fromThisProcess) {
            EXPECT_TRUE(ninth->received().isEmpty()) << "still connecting, like the others";
            EXPECT_EQ(rig.store.exchanges.size(), 9);
            continue;
        }
        EXPECT_TRUE(ninth->received().startsWith("HTTP/1.1 508 Loop Detected\r\n"));
        EXPECT_EQ(body(ninth->received()), "Tessary will not proxy its own connections.");
        const QString looped = "Tessary could not reach origin.test directly. The name may not resolve from this computer.";
        for (const auto& client : pending)
            EXPECT_EQ(body(client->received()), looped.toUtf8());
        ASSERT_EQ(rig.store.exchanges.size(), 8);
        for (const CapturedExchange& exchange : rig.store.exchanges)
            EXPECT_EQ(exchange.outcome, Outcome::failed(looped));
    }
}

TEST(ProxyTunnels, AnUpstreamThatNeverAnswersFailsAfterThirtySeconds)
{
    ProxyRig rig;
    rig.sockets.serve(ProxyRig::origin, 443, Answer::hold);
    rig.start();
    const auto client = rig.client("CONNECT origin.test:443 HTTP/1.1\r\n\r\n");
    rig.sockets.advance(std::chrono::seconds(29));
    EXPECT_TRUE(client->received().isEmpty());
    rig.sockets.advance(std::chrono::seconds(1));
    EXPECT_EQ(body(client->received()), "Tessary could not reach the destination: " + Base::systemErrorText(ETIMEDOUT).toUtf8());
    EXPECT_EQ(rig.only().outcome, Outcome::failed(Base::systemErrorText(ETIMEDOUT)));
}

TEST(ProxyTunnels, ABlockedTunnelIsRecordedBlockedWithTheRulesDescription)
{
    ProxyRig rig;
    rig.blockRule = {"ads.origin.test", "ads.origin.test"};
    rig.start();
    const auto client = rig.client("CONNECT ads.origin.test:443 HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(client->received().startsWith("HTTP/1.1 403 Forbidden\r\n"));
    EXPECT_EQ(body(client->received()), "Blocked by a Tessary rule: ads.origin.test");
    EXPECT_EQ(rig.only().outcome, Outcome::blocked("ads.origin.test"));
    EXPECT_EQ(rig.only().duration, 0.0);
    EXPECT_EQ(rig.originConnections(443), 0);
}
