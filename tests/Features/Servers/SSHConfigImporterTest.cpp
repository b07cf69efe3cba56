#include "Features/Servers/SSHConfigImporter.h"
#include "Features/Servers/SSHServer.h"

#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using Features::Servers::SSHConfigImporter;
using Features::Servers::SSHServer;

namespace {

const QString noHome = QStringLiteral("/nonexistent-home");

QList<SSHServer> parsed(const QString& text)
{
    return SSHConfigImporter::parse(text, std::nullopt, noHome).servers;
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
    const QList<SSHServer> servers = SSHConfigImporter::parse(text, ssh, home).servers;
    EXPECT_EQ(names(servers),
              (QStringList{QStringLiteral("first=first"), QStringLiteral("hidden=hidden"), QStringLiteral("ten=ten"),
                           QStringLiteral("nine=nine"), QStringLiteral("upper=upper"), QStringLiteral("skipped=skipped"),
                           QStringLiteral("fromhome=fromhome"), QStringLiteral("absolute=absolute"),
                           QStringLiteral("last=last")}));
    // Without a base folder nothing is followed.
    EXPECT_EQ(SSHConfigImporter::parse(text, std::nullopt, home).servers.size(), 2);
    // Only the last component's first "*" is a wildcard.
    EXPECT_EQ(SSHConfigImporter::includedFiles(QStringLiteral("conf.d/1*-*"), ssh, home), QStringList{});
    EXPECT_EQ(SSHConfigImporter::includedFiles(QStringLiteral("conf.d/9*"), ssh, home),
              QStringList{ssh + QStringLiteral("/conf.d/9-a")});
}

TEST(SSHConfigImporter, OneIncludeLineNamesSeveralPatternsQuotesKeepingBlanks)
{
    QTemporaryDir root;
    const QString ssh = root.filePath(QStringLiteral("ssh"));
    const QString home = root.filePath(QStringLiteral("home"));
    StoreFolder::write(ssh + QStringLiteral("/a"), "Host a\n");
    StoreFolder::write(ssh + QStringLiteral("/b"), "Host b\n");
    StoreFolder::write(ssh + QStringLiteral("/with space"), "Host spaced\n");
    StoreFolder::write(ssh + QStringLiteral("/conf.d/1"), "Host one\n");
    StoreFolder::write(home + QStringLiteral("/extra"), "Host fromhome\n");

    const struct {
        const char* line;
        QStringList hosts;
    } cases[] = {
        {"Include a b", {"a=a", "b=b"}},
        {"Include\tb \t a", {"b=b", "a=a"}},
        {"Include \"with space\" conf.d/* ~/extra", {"spaced=spaced", "one=one", "fromhome=fromhome"}},
        {"Include 'with space' a", {"spaced=spaced", "a=a"}},
        {"Include = \"with space\"", {"spaced=spaced"}},
        {"Include a \"b", {}}, // an unclosed quote names nothing
        {"Include \"\" a", {"a=a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(names(SSHConfigImporter::parse(QString::fromUtf8(c.line), ssh, home).servers), c.hosts);
    }
}

// Other tools write include files into ~/.ssh: whatever stands in a file's
// place, the import reads only regular files, within its bounds, without
// waiting, and counts what it left out.
TEST(SSHConfigImporter, SkipsAndCountsWhatIsNoRegularFileOrPastTheBounds)
{
    QTemporaryDir root;
    const QString home = root.path();
    const QString ssh = root.filePath(QStringLiteral(".ssh"));
    QDir().mkpath(ssh + QStringLiteral("/many"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ssh + QStringLiteral("/zero")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ssh + QStringLiteral("/fifo")).constData(), 0600), 0);
    QFile large(ssh + QStringLiteral("/large"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(SSHConfigImporter::largestConfiguration + 1));
    const QByteArray padding(SSHConfigImporter::largestConfiguration * 3 / 5, '#');
    StoreFolder::write(ssh + QStringLiteral("/half-1"), padding + "\nHost half1\n");
    StoreFolder::write(ssh + QStringLiteral("/half-2"), padding + "\nHost half2\n");
    const int extra = 3;
    for (int file = 0; file < SSHConfigImporter::mostIncludedFiles + extra; ++file)
        StoreFolder::write(ssh + QStringLiteral("/many/%1").arg(file, 3, 10, QChar(u'0')), "Host h\n");

    const struct {
        const char* name;
        QString include;
        int included; // hosts from the included files
        int skipped;
    } cases[] = {
        {"a link to /dev/zero", QStringLiteral("zero"), 0, 1},
        {"a FIFO nobody writes", QStringLiteral("fifo"), 0, 1},
        {"a device named outright", QStringLiteral("/dev/null"), 0, 1},
        {"a file past the bound", QStringLiteral("large"), 0, 1},
        {"files past the bound together", QStringLiteral("half-*"), 1, 1},
        {"more files than are read", QStringLiteral("many/*"), SSHConfigImporter::mostIncludedFiles, extra},
        {"a file that is not there", QStringLiteral("missing"), 0, 0},
        {"a folder named outright", QStringLiteral("many"), 0, 0},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        StoreFolder::write(ssh + QStringLiteral("/config"),
                           ("Host before\nInclude " + tried.include + "\nHost after\n").toUtf8());
        const SSHConfigImporter::Parsed parsed = SSHConfigImporter::read(ssh + QStringLiteral("/config"), home);
        EXPECT_EQ(parsed.servers.size(), tried.included + 2);
        EXPECT_EQ(parsed.servers.first().name, u"before");
        EXPECT_EQ(parsed.servers.last().name, u"after");
        EXPECT_EQ(parsed.skippedFiles, tried.skipped);
    }

    // The configuration itself in such a place yields nothing, counted.
    QFile::remove(ssh + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::link(ssh + QStringLiteral("/fifo"), ssh + QStringLiteral("/config")));
    const SSHConfigImporter::Parsed itself = SSHConfigImporter::read(ssh + QStringLiteral("/config"), home);
    EXPECT_TRUE(itself.servers.isEmpty());
    EXPECT_EQ(itself.skippedFiles, 1);
    EXPECT_EQ(SSHConfigImporter::read(ssh + QStringLiteral("/none"), home).skippedFiles, 0);
}
