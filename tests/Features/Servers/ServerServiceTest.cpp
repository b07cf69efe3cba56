#include "Features/Servers/ServerService.h"

#include "Support/Eventually.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <sys/stat.h>

using Features::Servers::ServerService;
using Features::Servers::SSHServer;

namespace {

// A service over its own folder and home, with a terminal that answers as told.
struct ServerRig : StoreFolder {
    ServerRig() : StoreFolder(QStringLiteral("servers.json")) {}

    QString home() const { return filePath(QStringLiteral("home")); }
    QStringList commands;
    std::optional<QString> terminalFailure;
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
    std::unique_ptr<ServerService> service;

    ServerService& start()
    {
        service = std::make_unique<ServerService>(ServerService::Environment{
            .directory = path(),
            .home = home(),
            .runInTerminal = [this](const QString& command) -> Base::Result<void> {
                commands << command;
                if (terminalFailure)
                    return Base::failure(*terminalFailure);
                return {};
            },
            .now = [this] { return now; },
        });
        return *service;
    }

    void writeConfig(const QByteArray& text) const { write(home() + QStringLiteral("/.ssh/config"), text); }

    // An import, waited for: it reads off the GUI thread and finishes on it.
    ServerService::Imported import()
    {
        std::optional<ServerService::Imported> imported;
        service->importFromSSHConfig([&](ServerService::Imported result) { imported = result; });
        EXPECT_FALSE(imported) << "the import finished before the GUI thread looked";
        EXPECT_TRUE(eventually([&] { return imported.has_value(); }));
        return imported.value_or(ServerService::Imported{-1, -1});
    }
};

SSHServer named(const QString& name, const QString& host = QStringLiteral("h"))
{
    SSHServer server = SSHServer::blank();
    server.name = name;
    server.host = host;
    return server;
}

QStringList namesOf(const QList<SSHServer>& servers)
{
    QStringList names;
    for (const SSHServer& server : servers)
        names << server.name;
    return names;
}

} // namespace

TEST(ServerService, StartsEmptyWithoutWritingAndIgnoresWhatIsNotUsable)
{
    ServerRig rig;
    ServerService& service = rig.start();
    EXPECT_TRUE(service.servers().isEmpty());
    EXPECT_FALSE(service.lastError());
    service.add(named(QStringLiteral("blank host"), QStringLiteral("  ")));
    service.update(named(QStringLiteral("not listed")));
    EXPECT_FALSE(QFileInfo::exists(rig.file()));

    service.add(named(QStringLiteral("web")));
    struct stat status{};
    ASSERT_EQ(::stat(QFile::encodeName(rig.file()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Pretty, with sorted keys.
    const QByteArray written = StoreFolder::read(rig.file());
    EXPECT_TRUE(written.contains("\n    {\n        \"host\": \"h\",\n        \"id\""));
}

TEST(ServerService, SortsConnectedFirstThenNamesWithoutCase)
{
    ServerRig rig;
    ServerService& service = rig.start();
    service.add(named(QStringLiteral("Bravo")));
    service.add(named(QStringLiteral("alpha")));
    SSHServer charlie = named(QStringLiteral("charlie"));
    service.add(charlie);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"alpha", "Bravo", "charlie"}));

    // A connect stamps the stored entry and keeps its place until the next sort.
    service.connect(charlie);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"alpha", "Bravo", "charlie"}));
    EXPECT_EQ(service.servers().last().lastConnected, rig.now);
    EXPECT_FALSE(service.lastError());

    SSHServer alpha = service.servers().first();
    alpha.name = QStringLiteral("zulu");
    service.update(alpha);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"charlie", "Bravo", "zulu"}));

    // Deleting goes by id alone.
    SSHServer other = named(QStringLiteral("whatever"));
    other.id = alpha.id;
    service.remove(other);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"charlie", "Bravo"}));

    // What was saved comes back in its order.
    rig.start();
    EXPECT_EQ(namesOf(rig.service->servers()), (QStringList{"charlie", "Bravo"}));
}

TEST(ServerService, ConnectRunsTheQuotedLineAndSaysWhenNoTerminalOpened)
{
    ServerRig rig;
    ServerService& service = rig.start();
    SSHServer web = named(QStringLiteral("web"), QStringLiteral("-oProxyCommand=x"));
    service.add(web);
    rig.terminalFailure = QStringLiteral("couldNotOpenTerminal");
    service.connect(web);
    EXPECT_EQ(rig.commands, QStringList{QStringLiteral("ssh -- '-oProxyCommand=x'")});
    EXPECT_EQ(service.lastError(), u"Could not open a terminal for web");
    EXPECT_FALSE(service.servers().first().lastConnected);

    rig.terminalFailure.reset();
    SSHServer unsaved = web;
    unsaved.name = QStringLiteral("renamed in the editor");
    service.connect(unsaved);
    EXPECT_FALSE(service.lastError());
    EXPECT_EQ(service.servers().first().name, u"web");
    EXPECT_EQ(service.servers().first().lastConnected, rig.now);
}

TEST(ServerService, ImportAddsOnlyDestinationsNotListedBefore)
{
    ServerRig rig;
    ServerService& service = rig.start();
    EXPECT_EQ(rig.import().added, 0); // no file
    SSHServer listed = named(QStringLiteral("listed"), QStringLiteral("web.example"));
    listed.user = QStringLiteral("ops");
    service.add(listed);
    rig.writeConfig("Host a\n  HostName web.example\n  User ops\n  Port 22\n"
                    "Host b\n  HostName web.example\n  User root\n"
                    "Host c\n  HostName twin\nHost d\n  HostName twin\n");
    EXPECT_EQ(rig.import().added, 3);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"b", "c", "d", "listed"}));
    EXPECT_EQ(rig.import().added, 0);
    EXPECT_EQ(service.servers().size(), 4);

    // Two imports asked for at once add each host once.
    rig.writeConfig("Host e\n");
    service.importFromSSHConfig();
    EXPECT_EQ(rig.import().added, 0);
    EXPECT_EQ(namesOf(service.servers()), (QStringList{"b", "c", "d", "e", "listed"}));
}

TEST(ServerService, ImportSkipsAndCountsFilesThatAreNoRegularFiles)
{
    ServerRig rig;
    ServerService& service = rig.start();
    const QString ssh = rig.home() + QStringLiteral("/.ssh");
    QDir().mkpath(ssh);
    ASSERT_EQ(::mkfifo(QFile::encodeName(ssh + QStringLiteral("/config")).constData(), 0600), 0);
    const ServerService::Imported fromFifo = rig.import();
    EXPECT_EQ(fromFifo.added, 0);
    EXPECT_EQ(fromFifo.skippedFiles, 1);

    QFile::remove(ssh + QStringLiteral("/config"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ssh + QStringLiteral("/vm.conf")));
    rig.writeConfig("Include vm.conf\nHost web\n");
    const ServerService::Imported beside = rig.import();
    EXPECT_EQ(beside.added, 1);
    EXPECT_EQ(beside.skippedFiles, 1);
    EXPECT_EQ(namesOf(service.servers()), QStringList{"web"});
}

TEST(ServerService, AFileItCannotReadIsSetAsideAndNeverWrittenOver)
{
    const QList<QByteArray> unreadable{
        "not json",
        R"([{"id":"7E1F1C39-1D8B-4A54-9D0B-3D5D7A0C7A11","name":"w","host":"h","lastConnected":"2026-01-01T10:00:00.5Z"}])",
        R"({"id":"x"})",
    };
    for (const QByteArray& bytes : unreadable) {
        ServerRig rig;
        rig.plant(bytes);
        ServerService& service = rig.start();
        EXPECT_TRUE(service.servers().isEmpty());
        const QStringList names = rig.names();
        ASSERT_EQ(names.size(), 1);
        EXPECT_TRUE(names.first().startsWith(QStringLiteral("servers.json.corrupt-")));
        EXPECT_EQ(service.lastError(),
                  QStringLiteral("The server list could not be read. A copy was kept as %1.").arg(names.first()));
        EXPECT_EQ(StoreFolder::read(rig.filePath(names.first())), bytes);
        service.add(named(QStringLiteral("fresh")));
        EXPECT_TRUE(StoreFolder::read(rig.file()).contains("fresh"));
    }
}

TEST(ServerService, AFileThatCannotBeSetAsideStopsEverySave)
{
    ServerRig rig;
    rig.plant("not json");
    rig.takeEveryAsideName();
    rig.now = StoreFolder::settingAsideAt();
    ServerService& service = rig.start();
    EXPECT_TRUE(service.lastError()->contains(u"could not be set aside"));
    service.add(named(QStringLiteral("web")));
    EXPECT_EQ(StoreFolder::read(rig.file()), "not json");
}
