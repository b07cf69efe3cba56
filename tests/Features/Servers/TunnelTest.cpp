#include "Features/Servers/OutputTail.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelCommand.h"
#include "Features/Servers/TunnelFailure.h"

#include <gtest/gtest.h>

using Features::Servers::OutputTail;
using Features::Servers::SSHServer;
using Features::Servers::Tunnel;
using Features::Servers::TunnelCommand;
using Features::Servers::TunnelFailure;

namespace {

Tunnel tunnelOf(Tunnel::Kind kind, qint64 localPort, QString host, qint64 remotePort, QString name = "db")
{
    return Tunnel{.id = QUuid::createUuid(), .serverID = QUuid::createUuid(), .name = std::move(name), .kind = kind,
                  .localPort = localPort, .targetHost = std::move(host), .remotePort = remotePort};
}

} // namespace

TEST(Tunnel, ProblemsComeInOrder)
{
    using K = Tunnel::Kind;
    const QString localRange = QStringLiteral("The port on this computer has to be between 1 and 65535.");
    const QString farRange = QStringLiteral("The far port has to be between 1 and 65535.");
    const QString host = QStringLiteral("The host is a name or an address, with no spaces.");
    const QString admin = QStringLiteral("Ports below 1024 on this computer need an administrator. Use 1024 or above.");
    struct Case {
        Tunnel tunnel;
        std::optional<QString> problem;
    };
    const QList<Case> cases{
        {tunnelOf(K::local, 0, QStringLiteral("bad host"), 0, QStringLiteral("  ")), QStringLiteral("A name is needed.")},
        {tunnelOf(K::local, 0, QStringLiteral("db"), 0), localRange},
        {tunnelOf(K::local, 65536, QStringLiteral("db"), 1), localRange},
        {tunnelOf(K::local, 2000, QStringLiteral("db"), 70000), farRange},
        {tunnelOf(K::local, 2000, QStringLiteral("my host"), 22), host},
        {tunnelOf(K::local, 80, QStringLiteral("db"), 22), admin},
        {tunnelOf(K::local, 1023, QStringLiteral("db"), 22), admin},
        {tunnelOf(K::local, 1024, QStringLiteral("db"), 22), std::nullopt},
        {tunnelOf(K::local, 65535, QStringLiteral("db"), 1), std::nullopt},
        {tunnelOf(K::remote, 1, QStringLiteral("localhost"), 65535), std::nullopt},
        {tunnelOf(K::dynamic, 80, {}, 0), admin},
        {tunnelOf(K::remote, 80, QStringLiteral("localhost"), 8080), std::nullopt},
        {tunnelOf(K::dynamic, 1080, {}, 0), std::nullopt},
        {tunnelOf(K::local, 15432, QStringLiteral("db"), 5432), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tunnel.problem(), c.problem) << c.tunnel.summary().toStdString();
}

TEST(Tunnel, PlainHostsAndSummaries)
{
    for (const QString& good : {QStringLiteral("db.internal"), QStringLiteral("10.0.0.5"), QStringLiteral("[fe80::1]"),
                                QStringLiteral("fe80::1"), QStringLiteral("b\u00fccher.example"), QString(253, u'a')})
        EXPECT_TRUE(Tunnel::isPlainHost(good)) << good.toStdString();
    for (const QString& bad : {QString(254, u'a'), QString(), QStringLiteral("-oProxyCommand=x"),
                               QStringLiteral("my host"), QStringLiteral("user@host"), QStringLiteral("a/b"),
                               QStringLiteral("a%b"), QStringLiteral("'a'")})
        EXPECT_FALSE(Tunnel::isPlainHost(bad)) << bad.toStdString();

    EXPECT_EQ(tunnelOf(Tunnel::Kind::local, 15432, QStringLiteral("db"), 5432).summary(),
              QStringLiteral("localhost:15432 \u2192 db:5432"));
    EXPECT_EQ(tunnelOf(Tunnel::Kind::remote, 3000, QStringLiteral("localhost"), 8080).summary(),
              QStringLiteral("server:8080 \u2192 localhost:3000 here"));
    EXPECT_EQ(tunnelOf(Tunnel::Kind::dynamic, 1080, {}, 0).summary(), QStringLiteral("SOCKS on localhost:1080"));
}

TEST(Tunnel, JsonNeedsEveryMember)
{
    const Tunnel tunnel = tunnelOf(Tunnel::Kind::remote, 3000, QStringLiteral("localhost"), 8080);
    const QJsonObject object = tunnel.toJson();
    EXPECT_EQ(object.value(QStringLiteral("kind")).toString(), u"remote");
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), tunnel.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(Tunnel::fromJson(object), tunnel);
    for (const QString& key : object.keys()) {
        QJsonObject missing = object;
        missing.remove(key);
        EXPECT_FALSE(Tunnel::fromJson(missing)) << key.toStdString();
    }
    QJsonObject wrongKind = object;
    wrongKind.insert(QStringLiteral("kind"), QStringLiteral("Local"));
    EXPECT_FALSE(Tunnel::fromJson(wrongKind));
    for (const char* key : {"id", "serverID"}) {
        QJsonObject notUuid = object;
        notUuid.insert(QLatin1String(key), QStringLiteral("not-a-uuid"));
        EXPECT_FALSE(Tunnel::fromJson(notUuid)) << key;
    }
    QJsonObject textPort = object;
    textPort.insert(QStringLiteral("localPort"), QStringLiteral("3000"));
    EXPECT_FALSE(Tunnel::fromJson(textPort));
}

TEST(TunnelCommand, TheWorkedArgumentList)
{
    SSHServer server = SSHServer::blank();
    server.host = QStringLiteral(" gateway ");
    server.user = QStringLiteral("ops");
    server.port = 2222;
    server.identityFile = QStringLiteral("~/.ssh/work");
    const QStringList expected{
        "-N", "-T", "-o", "ExitOnForwardFailure=yes", "-o", "BatchMode=yes", "-o", "ServerAliveInterval=15",
        "-o", "ServerAliveCountMax=3", "-o", "ConnectTimeout=10", "-v", "-p", "2222", "-i", "/home/ada/.ssh/work",
        "-L", "127.0.0.1:15432:db:5432", "--", "ops@gateway"};
    EXPECT_EQ(TunnelCommand::arguments(tunnelOf(Tunnel::Kind::local, 15432, QStringLiteral("db"), 5432), server,
                                       QStringLiteral("/home/ada")),
              expected);
}

TEST(TunnelCommand, OptionsForwardsAndDestination)
{
    SSHServer server = SSHServer::blank();
    server.host = QStringLiteral("gw");
    const QString home = QStringLiteral("/home/ada");
    const auto tail = [&](const Tunnel& tunnel) { return TunnelCommand::arguments(tunnel, server, home).mid(13); };
    const Tunnel local = tunnelOf(Tunnel::Kind::local, 15432, QStringLiteral("db"), 5432);
    for (std::optional<qint64> port : {std::optional<qint64>(22), std::optional<qint64>(), std::optional<qint64>(0),
                                       std::optional<qint64>(70000)}) {
        server.port = port;
        EXPECT_FALSE(tail(local).contains(u"-p"));
    }
    server.port.reset();
    server.identityFile = QStringLiteral("   ");
    server.user = QStringLiteral("  ");
    server.jumpHost = QStringLiteral(" j1,j2 ");
    EXPECT_EQ(tail(local), (QStringList{"-J", "j1,j2", "-L", "127.0.0.1:15432:db:5432", "--", "gw"}));
    server.jumpHost.reset();
    server.identityFile = QStringLiteral(" ~ ");
    EXPECT_EQ(tail(local).mid(0, 2), (QStringList{"-i", "/home/ada"}));
    server.identityFile = QStringLiteral("~other/key");
    EXPECT_EQ(tail(local).mid(0, 2), (QStringList{"-i", "~other/key"}));
    server.identityFile.reset();
    EXPECT_EQ(tail(tunnelOf(Tunnel::Kind::remote, 3000, QStringLiteral("localhost"), 8080)),
              (QStringList{"-R", "8080:localhost:3000", "--", "gw"}));
    EXPECT_EQ(tail(tunnelOf(Tunnel::Kind::dynamic, 1080, {}, 0)), (QStringList{"-D", "127.0.0.1:1080", "--", "gw"}));
    // A bare IPv6 target would read as more fields; it goes in brackets.
    EXPECT_EQ(tail(tunnelOf(Tunnel::Kind::local, 15432, QStringLiteral("fe80::1"), 5432)).at(1),
              u"127.0.0.1:15432:[fe80::1]:5432");
    EXPECT_EQ(tail(tunnelOf(Tunnel::Kind::remote, 3000, QStringLiteral("[::1]"), 8080)).at(1), u"8080:[::1]:3000");
    server.host = QStringLiteral("-oProxyCommand=x");
    EXPECT_EQ(tail(local).mid(2), (QStringList{"--", "-oProxyCommand=x"}));
}

TEST(TunnelFailure, ClassifiesInItsOrder)
{
    using K = TunnelFailure::Kind;
    const QString noReason = QStringLiteral("ssh ended without saying why.");
    struct Case {
        QString output;
        TunnelFailure failure;
    };
    const QList<Case> cases{
        {"@@@\nWARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!\nHost key verification failed.\n", {K::hostKeyChanged, {}}},
        {"Host key verification failed.\r\n", {K::hostKeyUnknown, {}}},
        {"debug1: x\nPermission denied (publickey).\n", {K::authenticationFailed, {}}},
        {"Received disconnect: Too many authentication failures", {K::authenticationFailed, {}}},
        {"Warning: remote port forwarding failed for listen port 8080\n", {K::forwardingFailed, {}}},
        {"bind [127.0.0.1]:80: Address already in use\nchannel_setup_fwd_listener_tcpip: cannot listen to port: 80\n",
         {K::forwardingFailed, {}}},
        {"debug1: connection closed\ndebug1: Exit status -1\n", {K::network, noReason}},
        {"", {K::other, noReason}},
        {"ssh: connect to host gateway port 22: Connection refused\nTransferred: sent 0\nBytes per second: sent 0\n",
         {K::network, "ssh: connect to host gateway port 22: Connection refused"}},
        {"OpenSSH_9.2\n  Bad configuration option: x\n\n  \t\n", {K::other, "  Bad configuration option: x"}},
        {"ssh: Could not resolve hostname nowhere: Name or service not known", {K::network,
                                                                                 "ssh: Could not resolve hostname nowhere: Name or service not known"}},
        {"Timeout, server gw not responding.\u2028", {K::network, "Timeout, server gw not responding."}},
    };
    for (const Case& c : cases) {
        const TunnelFailure failure = TunnelFailure::classify(c.output);
        EXPECT_EQ(failure, c.failure) << c.output.toStdString();
        EXPECT_EQ(failure.isRetryable(), c.failure.kind == K::network);
    }
    EXPECT_EQ((TunnelFailure{K::hostKeyUnknown, {}}.tunnelText()),
              u"The server's key is not trusted yet. Connect once in a terminal to accept it.");
}

TEST(OutputTail, KeepsTheLastBytesAndRepairsACutCharacter)
{
    OutputTail tail;
    tail.append(QByteArray(OutputTail::capacity - 1, 'a'));
    tail.append("\xc3\xa9" "end");
    const QString text = tail.text();
    EXPECT_EQ(text.size(), OutputTail::capacity - 5 + 1 + 3); // the 'a's kept, the é, "end"
    tail.append(QByteArray(OutputTail::capacity - 4, 'b'));
    EXPECT_TRUE(tail.text().startsWith(QChar(0xFFFD)));
    EXPECT_TRUE(tail.text().endsWith(u'b'));
}
