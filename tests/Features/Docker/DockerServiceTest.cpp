#include "Features/Docker/DockerService.h"

#include "StubDocker.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Docker::DockerClient;
using Features::Docker::DockerContainer;
using Features::Docker::DockerService;
using DockerAvailability = DockerService::Availability;

namespace {

const QByteArray runningAndExited = R"(ps) echo '{"ID":"0123456789abcdef","Names":"web","State":"running"}'
        echo '{"ID":"fedcba987654","Names":"db","State":"exited"}' ;;
    stats) echo '{"ID":"0123456789ab","MemUsage":"20MiB / 2GiB","CPUPerc":"0.5%"}' ;;)";

bool settled(const DockerService& service)
{
    return !service.isLoading() && service.busy().isEmpty();
}

} // namespace

TEST(DockerService, WithoutAClientSaysSoAndStartsNothing)
{
    DockerService service(DockerClient(QStringList{QStringLiteral("/nonexistent/docker")}));
    service.refresh(true);
    EXPECT_EQ(service.availability(), DockerAvailability{DockerAvailability::Kind::notInstalled});
    EXPECT_FALSE(service.isLoading());
    EXPECT_EQ(service.lastRead(), std::nullopt);
    service.perform(DockerService::Command::stop, {QStringLiteral("abc")});
    EXPECT_TRUE(service.busy().isEmpty());
    EXPECT_EQ(service.lastError(), std::nullopt);
}

TEST(DockerService, RefreshesWithStatsOnlyWhileSomethingRunsAndSaysWhyItCannot)
{
    StubDocker docker;
    docker.write(runningAndExited);
    DockerService service(docker.client());
    EXPECT_EQ(service.availability().kind, DockerAvailability::Kind::unknown);
    service.refresh(true);
    EXPECT_TRUE(service.isLoading());
    ASSERT_TRUE(eventually([&] { return settled(service); }));
    EXPECT_EQ(service.availability(), DockerAvailability{DockerAvailability::Kind::ready});
    ASSERT_EQ(service.containers().size(), 2);
    EXPECT_EQ(service.containers()[0].memory, QStringLiteral("20MiB"));
    EXPECT_EQ(service.containers()[1].memory, std::nullopt);
    EXPECT_TRUE(service.lastRead().has_value());

    docker.write(R"(ps) echo '{"ID":"fedcba987654","Names":"db","State":"exited"}' ;;)");
    service.refresh(true);
    ASSERT_TRUE(eventually([&] { return settled(service); }));
    EXPECT_EQ(docker.called(), QStringLiteral("ps -a --format {{json .}}\nstats --no-stream --format {{json .}}\n"
                                              "ps -a --format {{json .}}\n"))
        << "stats read with nothing running";

    docker.write("ps) echo 'Cannot connect to the Docker daemon. IS THE DOCKER DAEMON RUNNING?' >&2; exit 1 ;;");
    service.refresh(false);
    ASSERT_TRUE(eventually([&] { return settled(service); }));
    EXPECT_EQ(service.availability(),
              (DockerAvailability{DockerAvailability::Kind::notRunning,
                                  QStringLiteral("Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed.")}));
    EXPECT_TRUE(service.containers().isEmpty());
}

TEST(DockerService, TakesOnlyTheNewestOfTwoQuickRefreshes)
{
    StubDocker docker;
    // The first listing is slow and names "old"; every later one names "new".
    docker.write("ps) if [ ! -e '" + docker.folder.filePath(QStringLiteral("seen")).toUtf8() + "' ]; then touch '" +
                 docker.folder.filePath(QStringLiteral("seen")).toUtf8() +
                 "'; sleep 0.3; echo '{\"ID\":\"a1\",\"Names\":\"old\"}'; else echo '{\"ID\":\"a2\",\"Names\":\"new\"}'; fi ;;");
    DockerService service(docker.client());
    QStringList shown;
    QObject::connect(&service, &DockerService::changed, [&] {
        for (const DockerContainer& container : service.containers())
            shown << container.name;
        if (!service.isLoading())
            shown << QStringLiteral("|");
    });
    service.refresh(false);
    service.refresh(false);
    ASSERT_TRUE(eventually([&] { return settled(service); }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("new"), QStringLiteral("|")}));
}

TEST(DockerService, ActionsHoldTheirContainerBusyKeepTheNewestMessageAndRefresh)
{
    StubDocker docker;
    docker.write(runningAndExited + "\n    stop) sleep 0.2; echo 'Error response from daemon: boom' >&2; exit 1 ;;"
                                    "\n    start) exit 0 ;;");
    DockerService service(docker.client());
    const DockerContainer web{QStringLiteral("0123456789abcdef"), QStringLiteral("web")};
    service.perform(DockerService::Command::stop, web);
    EXPECT_TRUE(service.busy().contains(web.id));
    ASSERT_TRUE(eventually([&] { return !service.busy().contains(web.id); }));
    EXPECT_EQ(service.lastError(), QStringLiteral("Stop failed: Error response from daemon: boom"));
    EXPECT_TRUE(service.isLoading()) << "no refresh after the action";
    ASSERT_TRUE(eventually([&] { return settled(service); }));

    service.perform(DockerService::Command::start, web);
    ASSERT_TRUE(eventually([&] { return settled(service); }));
    EXPECT_EQ(service.lastError(), std::nullopt);
    EXPECT_EQ(docker.called(), QStringLiteral("stop -- 0123456789abcdef\nps -a --format {{json .}}\n"
                                              "stats --no-stream --format {{json .}}\nstart -- 0123456789abcdef\n"
                                              "ps -a --format {{json .}}\nstats --no-stream --format {{json .}}\n"));

    std::optional<QString> log;
    docker.write("logs) echo 'ready' ;;");
    service.recentLog(web, [&](const QString& text) { log = text; });
    ASSERT_TRUE(eventually([&] { return log.has_value(); }));
    EXPECT_EQ(*log, QStringLiteral("ready\n"));
}
