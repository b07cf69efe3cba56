#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerLogFile.h"
#include "Features/Docker/DockerPaletteSearch.h"
#include "Features/Docker/DockerService.h"

#include "StubDocker.h"
#include "Support/Eventually.h"
#include "Support/FakeDockerEngine.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using Features::Docker::DockerClient;
using Features::Docker::DockerContainer;
using Features::Docker::DockerListCache;
using Features::Docker::DockerLogFile;
using Features::Docker::DockerPaletteSearch;
using Features::Docker::DockerService;

namespace {

int modeOf(const QString& path)
{
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(unreadable)");
}

// The search over a client, with a clock the test moves, the overlays and
// opened files recorded, and logs saved in a private folder of its own.
struct SearchRig {
    explicit SearchRig(DockerClient client)
        : service(client)
        , cache([client] { return client.readList(); }, [this] { return now; })
    {
        logFolder = runtime.path() + QStringLiteral("/docker-logs");
        QDir().mkpath(logFolder);
        QFile::setPermissions(logFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir runtime;
    QString logFolder;
    qint64 now = 1000;
    QStringList overlays;
    QStringList opened;
    DockerService service;
    DockerListCache cache;
    DockerPaletteSearch search{{
        .cache = cache,
        .service = service,
        .overlay = [this](const QString& text, const QString& symbol, bool failed) {
            overlays << text + u'|' + symbol + (failed ? QStringLiteral("|error") : QString());
        },
        .open = [this](const QString& path) { opened << path; },
        .logFolder = [this] { return logFolder; },
    }};

    QStringList titles(const QString& query)
    {
        std::optional<QList<Shell::Action>> rows;
        if (!search.live(query, [&rows](const QList<Shell::Action>& delivered) { rows = delivered; }))
            return {QStringLiteral("(no docker query)")};
        if (!eventually([&rows] { return rows.has_value(); }))
            return {QStringLiteral("(nothing delivered)")};
        QStringList titles;
        for (const Shell::Action& row : *rows)
            titles << row.title();
        return titles;
    }
};

const QByteArray stubContainers = R"(ps) echo '{"ID":"0123456789abcdef","Names":"db","State":"running","Image":"redis"}' ;;
    stop) exit 0 ;;
    restart) echo 'Error response from daemon: cannot restart' >&2; exit 1 ;;
    logs) echo 'ready to accept connections'; echo 'warning: low memory' >&2 ;;)";

} // namespace

TEST(DockerPaletteSearch, AVerbShowsItsOverlaysAndTheNextQueryReadsAfresh)
{
    StubDocker docker;
    docker.write(stubContainers);
    SearchRig rig(docker.client());
    EXPECT_EQ(rig.titles(QStringLiteral("dockerfile")), QStringList{"(no docker query)"});
    EXPECT_EQ(rig.titles(QStringLiteral("docker")), QStringList{"db"});
    EXPECT_EQ(rig.titles(QStringLiteral("docker d")), QStringList{"db"});
    EXPECT_EQ(docker.called().count(QStringLiteral("ps -a")), 1) << "a second keystroke within 5 s reads no listing";

    rig.service.refresh(false);
    ASSERT_TRUE(eventually([&] { return rig.service.lastRead().has_value(); }));
    rig.search.run(DockerClient::Command::stop, {QStringLiteral("0123456789ab"), QStringLiteral("db")});
    EXPECT_EQ(rig.overlays, QStringList{"Stopping db\u2026|shippingbox"});
    ASSERT_TRUE(eventually([&] { return rig.overlays.size() == 2; }));
    EXPECT_EQ(rig.overlays.last(), QStringLiteral("Stopped db|shippingbox"));
    EXPECT_TRUE(docker.called().contains(QStringLiteral("stop -- 0123456789ab")));
    // The panel's list is read again too.
    EXPECT_TRUE(rig.service.isLoading());
    ASSERT_TRUE(eventually([&] { return !rig.service.isLoading(); }));

    EXPECT_EQ(rig.titles(QStringLiteral("docker")), QStringList{"db"});
    // Ours, the panel's, the panel's after the verb, and ours again: the cache was invalidated.
    EXPECT_EQ(docker.called().count(QStringLiteral("ps -a")), 4);

    rig.search.run(DockerClient::Command::restart, {QStringLiteral("0123456789ab"), QStringLiteral("db")});
    ASSERT_TRUE(eventually([&] { return rig.overlays.size() == 4; }));
    EXPECT_EQ(rig.overlays[2], QStringLiteral("Restarting db\u2026|shippingbox"));
    EXPECT_TRUE(rig.overlays[3].startsWith(QStringLiteral("Restart failed: "))) << rig.overlays[3].toStdString();
    EXPECT_TRUE(rig.overlays[3].endsWith(QStringLiteral("|exclamationmark.triangle.fill|error")));
}

TEST(DockerPaletteSearch, TheLogIsSavedPrivatelyReplacedByTheNextReadingAndOpened)
{
    StubDocker docker;
    docker.write(stubContainers);
    SearchRig rig(docker.client());
    const DockerContainer db{QStringLiteral("0123456789ab"), QStringLiteral("db/1")};
    const QString file = DockerLogFile::path(rig.logFolder, db.name);
    // A link planted where the log goes is replaced, never written through.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QFile::link(target, file));

    rig.search.showLog(db);
    ASSERT_TRUE(eventually([&] { return !rig.opened.isEmpty(); }));
    EXPECT_EQ(rig.opened, QStringList{file});
    EXPECT_TRUE(file.endsWith(QStringLiteral("/db_1.log")));
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(readAll(file), QStringLiteral("ready to accept connections\n\nwarning: low memory\n"));

    // Without docker the sentence is saved and opened all the same.
    QFile::remove(docker.path);
    rig.search.showLog(db);
    ASSERT_TRUE(eventually([&] { return rig.opened.size() == 2; }));
    EXPECT_EQ(readAll(file), QStringLiteral("Docker is not installed."));
    EXPECT_EQ(QDir(rig.logFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"db_1.log"}) << "no temporary left";
}

TEST(DockerPaletteSearch, AFolderThatIsALinkOrOpenToOthersIsRefused)
{
    StubDocker docker;
    docker.write(stubContainers);
    SearchRig rig(docker.client());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir(rig.logFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), rig.logFolder));

    rig.search.showLog({QStringLiteral("0123456789ab"), QStringLiteral("db")});
    ASSERT_TRUE(eventually([&] { return !rig.overlays.isEmpty(); }));
    EXPECT_EQ(rig.overlays, QStringList{"The log could not be saved to open|exclamationmark.triangle.fill|error"});
    EXPECT_TRUE(rig.opened.isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    const QString open = rig.runtime.path() + QStringLiteral("/open");
    QDir().mkpath(open);
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    EXPECT_FALSE(DockerLogFile::save(open, QStringLiteral("db"), QStringLiteral("log")));
    EXPECT_TRUE(DockerLogFile::save(rig.runtime.path() + QStringLiteral("/private-missing"), QStringLiteral("db"), {}).error()
                    .startsWith(QStringLiteral("The log folder cannot be opened")));
}

TEST(DockerPaletteSearch, TheLogFolderIsPrivateUnderTheRuntimeFolderAndAPlantedLinkIsPassedOver)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QTemporaryDir home;
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    environment.set("TESSARY_HOME", home.path().toUtf8());

    const QString folder = DockerLogFile::folder();
    EXPECT_EQ(folder, runtime.path() + QStringLiteral("/Tessary/docker-logs"));
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(runtime.path() + QStringLiteral("/Tessary")), 0700);

    // A link in its place is not used: the logs go elsewhere, privately.
    QTemporaryDir planted;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(planted.path(), folder));
    const QString instead = DockerLogFile::folder();
    EXPECT_NE(instead, folder);
    EXPECT_EQ(modeOf(instead), 0700);
    ASSERT_TRUE(DockerLogFile::save(instead, QStringLiteral("db"), QStringLiteral("log")));
    EXPECT_TRUE(QDir(planted.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(DockerPaletteSearch, TheRealClientStartsStopsAndSavesTheLogThroughTheEngineApi)
{
    if (!DockerClient().executable())
        GTEST_SKIP() << "no docker client installed (scripts/setup installs docker.io)";
    FakeDockerEngine engine;
    ASSERT_TRUE(engine.isListening());
    engine.setContainers(R"json([{"Id":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef","Names":["/web"],
        "Image":"nginx","ImageID":"sha256:1","Command":"nginx","Created":1700000000,"State":"exited","Status":"Exited (0)",
        "Ports":[],"Labels":{},"HostConfig":{"NetworkMode":"default"},"NetworkSettings":{"Networks":{}},"Mounts":[]}])json");
    engine.setLog("listening on :80\n", "");
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("DOCKER_HOST", engine.host());
    environment.set("DOCKER_CONFIG", config.path().toUtf8());
    environment.set("DOCKER_CONTEXT", "default");
    SearchRig rig{DockerClient()};

    EXPECT_EQ(rig.titles(QStringLiteral("docker web")), QStringList{"web"});
    const DockerContainer web{QStringLiteral("0123456789ab"), QStringLiteral("web")};
    rig.search.run(DockerClient::Command::start, web);
    ASSERT_TRUE(eventually([&] { return rig.overlays.size() == 2; }, 15000));
    rig.search.run(DockerClient::Command::stop, web);
    ASSERT_TRUE(eventually([&] { return rig.overlays.size() == 4; }, 15000));
    EXPECT_EQ(rig.overlays, (QStringList{"Starting web\u2026|shippingbox", "Started web|shippingbox",
                                         "Stopping web\u2026|shippingbox", "Stopped web|shippingbox"}));
    const QStringList requests = engine.requests();
    EXPECT_TRUE(requests.contains(QStringLiteral("POST /containers/0123456789ab/start"))) << requests.join(u'\n').toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("POST /containers/0123456789ab/stop"))) << requests.join(u'\n').toStdString();

    rig.search.showLog(web);
    ASSERT_TRUE(eventually([&] { return !rig.opened.isEmpty(); }, 15000));
    EXPECT_EQ(modeOf(rig.logFolder), 0700);
    EXPECT_EQ(modeOf(rig.opened.first()), 0600);
    EXPECT_EQ(readAll(rig.opened.first()), QStringLiteral("listening on :80\n"));
}
