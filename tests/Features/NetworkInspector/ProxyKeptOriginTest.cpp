#include "Features/NetworkInspector/ProxyRig.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;
using Outcome = CapturedExchange::Outcome;

namespace {

const QByteArray twoByteReply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");

// A client whose first exchange is over, its origin's connection left open.
struct KeptExchange {
    std::shared_ptr<Platform::Fake::FakeProxyPeer> client;
    std::shared_ptr<Platform::Fake::FakeProxyPeer> origin;
};

KeptExchange keptAfterOneExchange(ProxyRig& rig, const QByteArray& host = "origin.test", quint16 port = 80)
{
    KeptExchange kept;
    kept.client = rig.client("GET http://" + host + ':' + QByteArray::number(port) + "/1 HTTP/1.1\r\n\r\n");
    kept.origin = rig.originPeer(port);
    if (kept.origin)
        kept.origin->write(twoByteReply);
    rig.run();
    EXPECT_FALSE(kept.origin && kept.origin->isClosed());
    return kept;
}

} // namespace

// The next request to the same host and port (in any case) goes on the
// connection the last left open, each its own record; one to another host
// takes another, though the name resolves to the same address.
TEST(ProxyKeptOrigin, AClientsNextRequestToTheSameOriginTakesItsConnectionAgain)
{
    ProxyRig rig;
    rig.sockets.names.insert("alias.test", {ProxyRig::origin});
    rig.start();
    const KeptExchange kept = keptAfterOneExchange(rig);
    kept.client->write("GET http://ORIGIN.test/2 HTTP/1.1\r\nAccept: */*\r\n\r\n");
    rig.run();
    EXPECT_EQ(rig.originConnections(), 1);
    EXPECT_TRUE(kept.origin->received().endsWith("GET /2 HTTP/1.1\r\nAccept: */*\r\nHost: ORIGIN.test\r\n\r\n"));
    kept.origin->write("HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n");
    rig.run();
    EXPECT_EQ(kept.client->received(), twoByteReply + "HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n");

    kept.client->write("GET http://alias.test/3 HTTP/1.1\r\n\r\n");
    rig.run();
    EXPECT_EQ(rig.originConnections(), 2);
    EXPECT_TRUE(kept.origin->isClosed());
    EXPECT_EQ(rig.originPeer()->received(), "GET /3 HTTP/1.1\r\nHost: alias.test\r\n\r\n");

    ASSERT_EQ(rig.store.exchanges.size(), 3);
    EXPECT_EQ(rig.store.exchanges[0].statusCode, 200);
    EXPECT_EQ(rig.store.exchanges[1].statusCode, 201);
    EXPECT_EQ(rig.store.exchanges[1].host, "ORIGIN.test");
    EXPECT_EQ(rig.store.exchanges[1].outcome, Outcome::completed());
    EXPECT_TRUE(rig.store.exchanges[1].timing);
    EXPECT_EQ(rig.store.exchanges[2].statusCode, std::nullopt) << "still waiting for its reply";
}

// A request on a kept connection is checked against the rules as any other;
// and the connection counts towards its origin's bound while idle, but gives
// its place over to a request that would otherwise wait.
TEST(ProxyKeptOrigin, EachRequestIsCheckedByTheRulesAndAnIdleConnectionYieldsToTheOriginBound)
{
    ProxyRig rig;
    rig.limits.connectionsPerOrigin = 1;
    rig.start();
    const KeptExchange first = keptAfterOneExchange(rig);
    const auto second = rig.client("GET http://origin.test/other HTTP/1.1\r\n\r\n");
    EXPECT_EQ(rig.originConnections(), 2) << "connected at once, not after a wait";
    EXPECT_TRUE(first.origin->isClosed());
    EXPECT_FALSE(first.client->isClosed());
    rig.originPeer()->write(twoByteReply);
    rig.run();
    EXPECT_EQ(second->received(), twoByteReply);

    rig.blockRule = {"origin.test", "origin.test"};
    second->write("GET http://origin.test/blocked HTTP/1.1\r\n\r\n");
    rig.run();
    EXPECT_TRUE(second->received().endsWith(ProxyRig::refusal("403 Forbidden", "Blocked by a Tessary rule: origin.test")));
    EXPECT_FALSE(rig.originPeer()->received().contains("/blocked"));
    EXPECT_TRUE(rig.originPeer()->isClosed());
    EXPECT_EQ(rig.store.exchanges.last().outcome, Outcome::blocked("origin.test"));
}

// Past the bound on idle connections, the one idle longest closes.
TEST(ProxyKeptOrigin, AtMostSoManyConnectionsAreIdleAtOnce)
{
    ProxyRig rig;
    rig.limits.idleConnections = 1;
    rig.start();
    const KeptExchange first = keptAfterOneExchange(rig);
    const KeptExchange second = keptAfterOneExchange(rig, "origin.test", 8080);
    EXPECT_TRUE(first.origin->isClosed());
    EXPECT_FALSE(second.origin->isClosed());
    EXPECT_FALSE(first.client->isClosed()) << "its next request makes a new connection";
}

// An origin may close a kept connection at any time: while it is idle, the
// proxy closes its side too; just as a request goes on it, the request goes
// again on a new connection. So only a request that may be sent twice goes
// on a kept one: any other takes a new connection.
TEST(ProxyKeptOrigin, AKeptConnectionTheOriginClosesIsNotUsedAgain)
{
    ProxyRig rig;
    rig.start();
    const KeptExchange idle = keptAfterOneExchange(rig);
    idle.origin->closeWrite();
    rig.run();
    EXPECT_TRUE(idle.origin->isClosed());
    idle.client->write("GET http://origin.test/2 HTTP/1.1\r\n\r\n");
    rig.run();
    EXPECT_EQ(rig.originConnections(), 2);

    ProxyRig racing;
    racing.start();
    const KeptExchange kept = keptAfterOneExchange(racing);
    kept.client->write("GET http://origin.test/2 HTTP/1.1\r\n\r\n");
    racing.run();
    EXPECT_TRUE(kept.origin->received().endsWith("GET /2 HTTP/1.1\r\nHost: origin.test\r\n\r\n")) << "sent on the kept one";
    kept.origin->closeWrite();
    racing.run();
    ASSERT_EQ(racing.originConnections(), 2);
    EXPECT_EQ(racing.originPeer()->received(), "GET /2 HTTP/1.1\r\nHost: origin.test\r\n\r\n");
    racing.originPeer()->write(twoByteReply);
    racing.run();
    EXPECT_EQ(kept.client->received(), twoByteReply + twoByteReply);
    ASSERT_EQ(racing.store.exchanges.size(), 2);
    EXPECT_EQ(racing.store.exchanges[1].outcome, Outcome::completed());
    EXPECT_EQ(racing.store.exchanges[1].statusCode, 200);

    kept.client->write("POST http://origin.test/3 HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi");
    racing.run();
    EXPECT_EQ(racing.originConnections(), 3);
    EXPECT_TRUE(racing.originPeer()->received().startsWith("POST /3 HTTP/1.1\r\n"));
}

// An upload that waits for "100 Continue" keeps both connections: the 100
// is no final reply. A stray empty line before the next request stays
// with the client (RFC 9112 §2.2).
TEST(ProxyKeptOrigin, AnUploadThatWaitedForContinueLeavesBothConnectionsForTheNext)
{
    ProxyRig rig;
    rig.start();
    const auto client = rig.client("POST http://origin.test/up HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n");
    const auto origin = rig.originPeer();
    origin->write("HTTP/1.1 100 Continue\r\n\r\n");
    rig.run();
    EXPECT_EQ(client->received(), "HTTP/1.1 100 Continue\r\n\r\n");
    client->write("hello");
    rig.run();
    origin->write(twoByteReply);
    rig.run();
    EXPECT_EQ(client->received(), "HTTP/1.1 100 Continue\r\n\r\n" + twoByteReply);
    EXPECT_FALSE(client->isEnded());
    EXPECT_FALSE(origin->isClosed());

    client->write("\r\n\r\nGET http://origin.test/next HTTP/1.1\r\n\r\n");
    rig.run();
    EXPECT_EQ(rig.originConnections(), 1);
    EXPECT_TRUE(origin->received().endsWith("hello" "GET /next HTTP/1.1\r\nHost: origin.test\r\n\r\n"));
    EXPECT_EQ(rig.store.exchanges.last().path, "/next");
}
