#include "Features/Network/ConnectivityHistory.h"
#include "Features/Network/LoopbackHttpServer.h"
#include "Features/Network/NetworkProbe.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace Features::Network;

namespace {

template <typename T> struct ProbeAnswer {
    bool arrived = false;
    int count = 0;
    T value{};
    auto receiver()
    {
        return [this](T answer) {
            arrived = true;
            ++count;
            value = std::move(answer);
        };
    }
};

quint16 closedLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

TEST(NetworkProbe, TimesAConnectAndAnswersNoneWhereNothingListens)
{
    QObject context;
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));

    ProbeAnswer<std::optional<double>> connected;
    NetworkProbe::latency("127.0.0.1", listening.serverPort(), &context, connected.receiver());
    ASSERT_TRUE(eventually([&] { return connected.arrived; }));
    ASSERT_TRUE(connected.value);
    EXPECT_GT(*connected.value, 0);
    EXPECT_LT(*connected.value, NetworkProbe::connectTimeoutMs / 1000.0);

    ProbeAnswer<std::optional<double>> refused;
    NetworkProbe::latency("127.0.0.1", closedLoopbackPort(), &context, refused.receiver());
    ASSERT_TRUE(eventually([&] { return refused.arrived; }));
    EXPECT_EQ(refused.value, std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.count, 1);
}

TEST(NetworkProbe, ASeriesMakesAtLeastOneAttemptAndFailsOnlyWhenAllDo)
{
    QObject context;
    QTcpServer listening;
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost));
    int accepted = 0;
    QObject::connect(&listening, &QTcpServer::newConnection, [&] {
        while (auto* socket = listening.nextPendingConnection()) {
            ++accepted;
            socket->deleteLater();
        }
    });

    ProbeAnswer<std::optional<NetworkProbe::Latency>> one;
    NetworkProbe::latencyAndJitter("127.0.0.1", listening.serverPort(), 0, &context, one.receiver());
    ASSERT_TRUE(eventually([&] { return one.arrived && accepted == 1; }));
    ASSERT_TRUE(one.value);
    EXPECT_EQ(one.value->jitter, 0);

    ProbeAnswer<std::optional<NetworkProbe::Latency>> four;
    NetworkProbe::latencyAndJitter("127.0.0.1", listening.serverPort(), 4, &context, four.receiver());
    ASSERT_TRUE(eventually([&] { return four.arrived && accepted == 5; }));
    EXPECT_TRUE(four.value);

    ProbeAnswer<std::optional<NetworkProbe::Latency>> two;
    NetworkProbe::latencyAndJitter("127.0.0.1", listening.serverPort(), 2, &context, two.receiver());
    ASSERT_TRUE(eventually([&] { return two.arrived; }));
    EXPECT_EQ(accepted, 7);

    ProbeAnswer<std::optional<NetworkProbe::Latency>> none;
    NetworkProbe::latencyAndJitter("127.0.0.1", closedLoopbackPort(), 4, &context, none.receiver());
    ASSERT_TRUE(eventually([&] { return none.arrived; }));
    EXPECT_EQ(none.value.has_value(), false);
}

TEST(NetworkProbe, ThePublicAddressIsTheTracesIpLineWhenItIsAnAddress)
{
    struct Case {
        QByteArray body;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"fl=12f\nh=1.1.1.1\nts=1.2\nvisit_scheme=https\nip=203.0.113.7\nuag=x\n", QString("203.0.113.7")},
        {"ip=2001:db8::1\n", QString("2001:db8::1")},
        {"IP=203.0.113.7\n", std::nullopt},
        {"ip=<script>alert(1)</script>\n", std::nullopt},
        {"ip= 203.0.113.7\n", std::nullopt},
        {"ip=fe80::1%eth0\n", std::nullopt},
        {"h=1.1.1.1\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkProbe::addressFromTrace(c.body), c.expected) << c.body.toStdString();
}

TEST(NetworkProbe, AnswersThatAreNotATraceEndWithoutAnAddressWithinTheDeadline)
{
    LoopbackHttpServer server;
    QNetworkAccessManager network;
    QObject context;
    struct Case {
        const char* what;
        LoopbackHttpServer::Response response;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"a trace", {200, {}, "h=x\nip=198.51.100.4\n"}, QString("198.51.100.4")},
        {"a wrong status", {503, {}, "ip=198.51.100.4\n"}, std::nullopt},
        {"the last success status", {299, {}, "ip=198.51.100.4\n"}, QString("198.51.100.4")},
        {"the first status past success", {300, {}, "ip=198.51.100.4\n"}, std::nullopt},
        {"a body of exactly its cap", {200, {}, "ip=198.51.100.4\n", 64 * 1024 - 16}, QString("198.51.100.4")},
        {"a truncated body", {200, {}, "ip=198.51.100.4\nmore=lines-to-cut\n", 0, true}, std::nullopt},
        {"a body that never ends", {200, {}, "ip=198.51.100.4\n", 0, false, true}, std::nullopt},
        {"a body past its cap", {200, {}, "ip=198.51.100.4\n", 1 << 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        server.respond = [&](const LoopbackHttpServer::Request&) { return c.response; };
        ProbeAnswer<std::optional<QString>> address;
        QElapsedTimer clock;
        clock.start();
        NetworkProbe::publicIP(network, server.url("/cdn-cgi/trace"), &context, address.receiver(), 300);
        ASSERT_TRUE(eventually([&] { return address.arrived; })) << c.what;
        EXPECT_EQ(address.value, c.expected) << c.what;
        EXPECT_LT(clock.elapsed(), 2000) << c.what;
    }
    EXPECT_EQ(server.requests.first().target, "/cdn-cgi/trace");

    ProbeAnswer<std::optional<QString>> refused;
    NetworkProbe::publicIP(network, QUrl("file:///etc/passwd"), &context, refused.receiver());
    ASSERT_TRUE(eventually([&] { return refused.arrived; }));
    EXPECT_EQ(refused.value, std::nullopt);

    // An https address is asked: its server is sent a TLS hello, and hanging up gives nothing.
    QTcpServer tls;
    ASSERT_TRUE(tls.listen(QHostAddress::LocalHost));
    QByteArray hello;
    QObject::connect(&tls, &QTcpServer::newConnection, &tls, [&] {
        QTcpSocket* client = tls.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, client, [&hello, client] {
            hello += client->readAll();
            client->close();
        });
    });
    ProbeAnswer<std::optional<QString>> secure;
    NetworkProbe::publicIP(network, QUrl(QStringLiteral("https://127.0.0.1:%1/cdn-cgi/trace").arg(tls.serverPort())),
                           &context, secure.receiver(), 10000);
    ASSERT_TRUE(eventually([&] { return !hello.isEmpty(); }));
    EXPECT_EQ(hello.front(), '\x16'); // a handshake record
    ASSERT_TRUE(eventually([&] { return secure.arrived; }));
    EXPECT_EQ(secure.value, std::nullopt);
}

TEST(ConnectivityHistory, KeepsTheNewestFortyAndSumsThemUp)
{
    ConnectivityHistory history;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    history.record(true, start);
    EXPECT_EQ(history.summary(), std::nullopt);
    history.record(true, start.addSecs(1));
    EXPECT_EQ(history.summary(), QString("2 checks, all answered"));

    ConnectivityHistory twelve;
    for (int i = 0; i < 12; ++i)
        twelve.record(i % 4 != 0, start.addSecs(i));
    EXPECT_EQ(twelve.summary(), QString("3 of 12 did not answer"));

    for (int i = 2; i < 41; ++i)
        history.record(true, start.addSecs(i));
    ASSERT_EQ(history.checks().size(), 40);
    EXPECT_EQ(history.checks().first().at, start.addSecs(1));
    EXPECT_EQ(history.checks().last().at, start.addSecs(40));
}
