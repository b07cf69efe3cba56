#include "Features/Servers/SSHCommandBuilder.h"
#include "Features/Servers/SSHServer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <QTimeZone>

using Features::Servers::SSHCommandBuilder;
using Features::Servers::SSHServer;

namespace {

SSHServer serverWith(QString name, QString host)
{
    SSHServer server = SSHServer::blank();
    server.name = std::move(name);
    server.host = std::move(host);
    return server;
}

const QString home = QStringLiteral("/home/ada");

// What a POSIX shell hands ssh for the line: one argument per line.
QStringList argumentsAfterShell(const QString& command)
{
    QString line = command;
    line.replace(0, 3, QStringLiteral("printf '%s\\n'"));
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    shell.waitForFinished();
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n');
    words.removeLast();
    return words;
}

} // namespace

TEST(SSHServer, ProblemsComeInOrderAndUsabilityFollowsThem)
{
    struct Case {
        QString name, host;
        std::optional<qint64> port;
        std::optional<QString> problem;
    };
    const QList<Case> cases{
        {QStringLiteral("   "), QStringLiteral("h"), std::nullopt, QStringLiteral("A name is needed.")},
        {QStringLiteral(" \t"), QStringLiteral(" "), 0, QStringLiteral("A name is needed.")},
        {QStringLiteral("web"), QStringLiteral("\u00a0"), std::nullopt, QStringLiteral("A host is needed.")},
        {QStringLiteral("web"), QStringLiteral("h"), 0, QStringLiteral("The port has to be between 1 and 65535.")},
        {QStringLiteral("web"), QStringLiteral("h"), -3, QStringLiteral("The port has to be between 1 and 65535.")},
        {QStringLiteral("web"), QStringLiteral("h"), 65536, QStringLiteral("The port has to be between 1 and 65535.")},
        {QStringLiteral("web"), QStringLiteral("h"), 1, std::nullopt},
        {QStringLiteral("web"), QStringLiteral("h"), 65535, std::nullopt},
        {QStringLiteral("web"), QStringLiteral("h"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SSHServer server = serverWith(c.name, c.host);
        server.port = c.port;
        EXPECT_EQ(server.problem(), c.problem) << c.name.toStdString() << " " << c.host.toStdString();
        EXPECT_EQ(server.isUsable(), !c.problem.has_value());
    }
}

TEST(SSHServer, DestinationShowsWhatIsStored)
{
    SSHServer server = serverWith(QStringLiteral("w"), QStringLiteral("web.example"));
    EXPECT_EQ(server.destinationDescription(), u"web.example");
    server.user = QStringLiteral("ops");
    server.port = 22;
    EXPECT_EQ(server.destinationDescription(), u"ops@web.example");
    server.port = 443;
    EXPECT_EQ(server.destinationDescription(), u"ops@web.example:443");
    server.user = QString();
    EXPECT_EQ(server.destinationDescription(), u"@web.example:443");
}

TEST(SSHServer, JsonLeavesOutWhatIsNoneAndRefusesWrongKindsAndFractions)
{
    SSHServer server = serverWith(QStringLiteral("web"), QStringLiteral("h"));
    QJsonObject bare = server.toJson();
    EXPECT_EQ(bare.keys(), (QStringList{QStringLiteral("host"), QStringLiteral("id"), QStringLiteral("name")}));
    EXPECT_EQ(SSHServer::fromJson(bare), server);

    server.user = QStringLiteral("ops");
    server.port = 2222;
    server.identityFile = QStringLiteral("~/.ssh/k");
    server.jumpHost = QStringLiteral("bastion");
    server.lastConnected = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    const QJsonObject full = server.toJson();
    EXPECT_EQ(full.value(QStringLiteral("lastConnected")).toString(), u"2026-03-04T05:06:07Z");
    EXPECT_EQ(SSHServer::fromJson(full), server);

    QJsonObject nulls = bare;
    nulls.insert(QStringLiteral("user"), QJsonValue::Null);
    nulls.insert(QStringLiteral("port"), QJsonValue::Null);
    EXPECT_TRUE(SSHServer::fromJson(nulls).has_value());

    const QList<std::pair<QString, QJsonValue>> unreadable{
        {QStringLiteral("port"), QStringLiteral("22")},
        {QStringLiteral("port"), 22.5},
        {QStringLiteral("user"), 7},
        {QStringLiteral("lastConnected"), QStringLiteral("2026-03-04T05:06:07.250Z")},
        {QStringLiteral("lastConnected"), 1234},
        {QStringLiteral("name"), QJsonValue::Null},
        {QStringLiteral("id"), QStringLiteral("not-a-uuid")},
    };
    for (const auto& [key, value] : unreadable) {
        QJsonObject broken = full;
        broken.insert(key, value);
        EXPECT_FALSE(SSHServer::fromJson(broken)) << key.toStdString();
    }
    QJsonObject offset = full;
    offset.insert(QStringLiteral("lastConnected"), QStringLiteral("2026-03-04T07:06:07+02:00"));
    EXPECT_EQ(SSHServer::fromJson(offset)->lastConnected, server.lastConnected);
}

TEST(SSHServer, EqualityTakesEveryField)
{
    SSHServer a = serverWith(QStringLiteral("web"), QStringLiteral("h"));
    SSHServer b = a;
    b.lastConnected = QDateTime::currentDateTimeUtc();
    EXPECT_NE(a, b);
    b = a;
    b.name = QStringLiteral("other");
    EXPECT_NE(a, b);
}

TEST(SSHCommandBuilder, BuildsTheLineWordByWord)
{
    struct Case {
        std::optional<qint64> port;
        std::optional<QString> user, key, jump;
        QString host, command;
    };
    const QList<Case> cases{
        {{}, {}, {}, {}, QStringLiteral("h"), QStringLiteral("ssh -- 'h'")},
        {22, {}, {}, {}, QStringLiteral("h"), QStringLiteral("ssh -- 'h'")},
        {0, {}, {}, {}, QStringLiteral("h"), QStringLiteral("ssh -- 'h'")},
        {70000, {}, {}, {}, QStringLiteral("h"), QStringLiteral("ssh -- 'h'")},
        {2222, QStringLiteral(" ops "), QStringLiteral("~/.ssh/work"), QStringLiteral(" bastion "),
         QStringLiteral(" gw "),
         QStringLiteral("ssh -p 2222 -i '/home/ada/.ssh/work' -J 'bastion' -- 'ops@gw'")},
        {{}, QStringLiteral("  "), QStringLiteral(" ~ "), {}, QStringLiteral("h"),
         QStringLiteral("ssh -i '/home/ada' -- 'h'")},
        {{}, {}, QStringLiteral("~bob/key"), {}, QStringLiteral("h"), QStringLiteral("ssh -i '~bob/key' -- 'h'")},
        {{}, {}, QStringLiteral("   "), QStringLiteral(" "), QStringLiteral("h"), QStringLiteral("ssh -- 'h'")},
        {{}, {}, {}, {}, QStringLiteral(" "), QStringLiteral("ssh -- ''")},
    };
    for (const Case& c : cases) {
        SSHServer server = serverWith(QStringLiteral("n"), c.host);
        server.port = c.port;
        server.user = c.user;
        server.identityFile = c.key;
        server.jumpHost = c.jump;
        EXPECT_EQ(SSHCommandBuilder::command(server, home), c.command);
    }
}

// A hostile value reaches ssh as one argument, after "--", whatever it holds.
TEST(SSHCommandBuilder, NoValueChangesWhatTheShellRuns)
{
    const QString nasty = QStringLiteral("a'b c;d$(id)`id` e\\f\"g");
    SSHServer server = serverWith(QStringLiteral("n"), QStringLiteral("-oProxyCommand=touch /tmp/x;") + nasty);
    server.jumpHost = nasty;
    server.identityFile = nasty;
    const QStringList arguments = argumentsAfterShell(SSHCommandBuilder::command(server, home));
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("-i"), nasty, QStringLiteral("-J"), nasty, QStringLiteral("--"),
                                      QStringLiteral("-oProxyCommand=touch /tmp/x;") + nasty}));
}
