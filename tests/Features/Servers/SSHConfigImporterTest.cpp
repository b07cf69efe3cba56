#include "Features/Servers/SSHConfigImporter.h"
#include "Features/Servers/SSHServer.h"

#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Features::Servers::SSHConfigImporter;
using Features::Servers::SSHServer;

namespace {

const QString noHome = QStringLiteral("/nonexistent-home");

QList<SSHServer> parsed(const QString& text)
{
    return SSHConfigImporter::parse(text, std::nullopt, noHome);
}

QStringList names(const QList<SSHServer>& servers)
{
    QStringList result;
    for (const SSHServer& server : servers)
        result << server.name + u'=' + server.host;
    return result;
}

} // namespace

TEST(SSHConfigImporter, ReadsPlainHostBlocksInAnyLetterCase)
{
    const QList<SSHServer> servers = parsed(QStringLiteral(
        "# global\nUser nobody\nCompression yes\n\n"
        "Host web\n  HOSTNAME web.example.com\n  uSeR deploy\n  Port 2222\n  IdentityFile ~/.ssh/web\n"
        "  ProxyJump bastion\n  ForwardAgent yes\n"
        "HOST=db\n"
        "host\t  cache\n  hostname \"cache.internal\"\n"
        "Host notes\n  HostName note.example # the old one\n  Port = 22 =\n"));
    ASSERT_EQ(servers.size(), 4);
    EXPECT_EQ(servers[0].name, u"web");
    EXPECT_EQ(servers[0].host, u"web.example.com");
    EXPECT_EQ(servers[0].user, u"deploy");
    EXPECT_EQ(servers[0].port, 2222);
    EXPECT_EQ(servers[0].identityFile, u"~/.ssh/web");
    EXPECT_EQ(servers[0].jumpHost, u"bastion");
    EXPECT_FALSE(servers[0].lastConnected);
    EXPECT_EQ(names(servers.mid(1)),
              (QStringList{QStringLiteral("db=db"), QStringLiteral("cache=cache.internal"),
                           QStringLiteral("notes=note.example # the old one")}));
    EXPECT_EQ(servers[3].port, 22);
    EXPECT_NE(servers[1].id, servers[2].id);
}

TEST(SSHConfigImporter, SkipsPatternsBadPortsAndWhatFollowsMatch)
{
    const QList<SSHServer> servers = parsed(QStringLiteral(
        "Host a\nHost *.corp\n  User x\nHost b?\nHost !c\nHost d e\n  Port 3\n"
        "Host zero\n  Port 0\nHost big\n  Port 65536\nHost neg\n  Port -5\nHost word\n  Port ssh\n"
        "Host m\nMatch host m\n  User late\nHost empty\n  User \"\"\nHost a\r\nHost\n"));
    EXPECT_EQ(names(servers), (QStringList{QStringLiteral("a=a"), QStringLiteral("word=word"), QStringLiteral("m=m"),
                                           QStringLiteral("empty=empty"), QStringLiteral("a=a")}));
    EXPECT_FALSE(servers[0].user);
    EXPECT_FALSE(servers[1].port);
    EXPECT_FALSE(servers[2].user);
    EXPECT_FALSE(servers[3].user);
    EXPECT_TRUE(parsed({}).isEmpty());
    EXPECT_TRUE(parsed(QStringLiteral("# only\nUser x\n")).isEmpty());
}

TEST(SSHConfigImporter, FollowsIncludesOneLevelDeepInNameOrder)
{
    QTemporaryDir root;
    const QString ssh = root.filePath(QStringLiteral("ssh"));
    const QString home = root.filePath(QStringLiteral("home"));
    StoreFolder::write(ssh + QStringLiteral("/conf.d/10-b"), "Host ten\nInclude ../deeper\n");
    StoreFolder::write(ssh + QStringLiteral("/conf.d/9-a"), "Host nine\n");
    StoreFolder::write(ssh + QStringLiteral("/conf.d/B-upper"), "Host upper\n");
    StoreFolder::write(ssh + QStringLiteral("/conf.d/.hidden"), "Host hidden\n");
    StoreFolder::write(ssh + QStringLiteral("/conf.d/notes.txt"), "Host skipped\n");
    QDir().mkpath(ssh + QStringLiteral("/conf.d/1-folder"));
    StoreFolder::write(ssh + QStringLiteral("/deeper"), "Host deeper\n");
    StoreFolder::write(home + QStringLiteral("/extra"), "Host fromhome\n");
    StoreFolder::write(root.filePath(QStringLiteral("abs")), "Host absolute\n");
    QFile::link(ssh + QStringLiteral("/deeper"), ssh + QStringLiteral("/conf.d/8-link"));

    const QString text = QStringLiteral("Host first\nInclude conf.d/[0-9B]*\nInclude conf.d/*\n  User stray\n"
                                        "Include ~/extra\nInclude %1\nInclude nothing/*\nInclude conf.d\nHost last\n")
                             .arg(root.filePath(QStringLiteral("abs")));
    const QList<SSHServer> servers = SSHConfigImporter::parse(text, ssh, home);
    EXPECT_EQ(names(servers),
              (QStringList{QStringLiteral("first=first"), QStringLiteral("hidden=hidden"), QStringLiteral("ten=ten"),
                           QStringLiteral("nine=nine"), QStringLiteral("upper=upper"), QStringLiteral("skipped=skipped"),
                           QStringLiteral("fromhome=fromhome"), QStringLiteral("absolute=absolute"),
                           QStringLiteral("last=last")}));
    // Without a base folder nothing is followed.
    EXPECT_EQ(SSHConfigImporter::parse(text, std::nullopt, home).size(), 2);
    // Only the last component's first "*" is a wildcard.
    EXPECT_EQ(SSHConfigImporter::includedFiles(QStringLiteral("conf.d/1*-*"), ssh, home), QStringList{});
    EXPECT_EQ(SSHConfigImporter::includedFiles(QStringLiteral("conf.d/9*"), ssh, home),
              QStringList{ssh + QStringLiteral("/conf.d/9-a")});
}
