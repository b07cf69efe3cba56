#include "Features/Docker/DockerClient.h"

#include "Support/FakeDockerEngine.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Docker::DockerClient;
using Features::Docker::DockerContainer;
using Features::Docker::DockerListing;
using EngineCommand = DockerClient::Command;

namespace {

const QByteArray shopContainers = R"([
 {"Id":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef","Names":["/web"],"Image":"nginx:1.25",
  "ImageID":"sha256:1","Command":"nginx","Created":1700000000,"State":"running","Status":"Up 2 hours",
  "Ports":[{"IP":"0.0.0.0","PrivatePort":80,"PublicPort":8080,"Type":"tcp"},{"IP":"::","PrivatePort":80,"PublicPort":8080,"Type":"tcp"},
           {"PrivatePort":443,"Type":"tcp"}],
  "Labels":{"com.docker.compose.project":"shop","com.docker.compose.service":"web"},
  "HostConfig":{"NetworkMode":"default"},"NetworkSettings":{"Networks":{}},"Mounts":[]},
 {"Id":"fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210","Names":["/cache"],"Image":"redis",
  "ImageID":"sha256:2","Command":"redis-server","Created":1700000000,"State":"exited","Status":"Exited (0) 1 hour ago",
  "Ports":[],"Labels":{},"HostConfig":{"NetworkMode":"default"},"NetworkSettings":{"Networks":{}},"Mounts":[]}
])";

// The person's own client, its configuration kept out of the test, talking to `host`.
struct RealClient {
    QTemporaryDir config;
    ScopedEnvironment environment;
    DockerClient client;

    explicit RealClient(const QByteArray& host)
    {
        environment.set("DOCKER_HOST", host);
        environment.set("DOCKER_CONFIG", config.path().toUtf8());
        environment.set("DOCKER_CONTEXT", "default");
    }
};

} // namespace

TEST(DockerEngine, TheRealClientListsStatsActsAndReadsLogsThroughTheEngineApi)
{
    if (!DockerClient().executable())
        GTEST_SKIP() << "no docker client installed (scripts/setup installs docker.io)";
    FakeDockerEngine engine;
    ASSERT_TRUE(engine.isListening());
    engine.setContainers(shopContainers);
    engine.setLog("listening on :80\n", "warning: slow\n");
    RealClient real(engine.host());

    DockerListing listing = real.client.readList();
    ASSERT_EQ(listing.kind, DockerListing::Kind::containers) << listing.reason.toStdString();
    ASSERT_EQ(listing.containers.size(), 2);
    const DockerContainer& web = listing.containers[0];
    EXPECT_EQ(web.id, QStringLiteral("0123456789ab"));
    EXPECT_EQ(web.name, QStringLiteral("web"));
    EXPECT_EQ(web.ports, QStringLiteral("8080"));
    EXPECT_EQ(web.project, QStringLiteral("shop"));
    EXPECT_EQ(listing.containers[1].project, std::nullopt);

    real.client.readStats(listing.containers);
    EXPECT_TRUE(listing.containers[0].memory.value_or(QString()).startsWith(QStringLiteral("20MiB")))
        << listing.containers[0].memory.value_or(QStringLiteral("none")).toStdString() << "\n"
        << engine.requests().join(u'\n').toStdString();
    EXPECT_TRUE(listing.containers[0].cpu.has_value());

    for (const auto command : {EngineCommand::start, EngineCommand::stop, EngineCommand::restart})
        EXPECT_TRUE(real.client.execute(command, web.id)) << DockerClient::commandWord(command).toStdString();
    EXPECT_EQ(real.client.readLog(web.id), QStringLiteral("listening on :80\n\nwarning: slow\n"));
    const QStringList requests = engine.requests();
    for (const char* asked : {"POST /containers/0123456789ab/start", "POST /containers/0123456789ab/stop",
                              "POST /containers/0123456789ab/restart", "GET /containers/0123456789ab/logs"})
        EXPECT_TRUE(requests.contains(QString::fromLatin1(asked))) << asked << "\n" << requests.join(u'\n').toStdString();

    const Base::Result<void> stopped = real.client.execute(EngineCommand::stop, QStringLiteral("nothere"));
    ASSERT_FALSE(stopped);
    const QString missing = stopped.error();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Stop failed: "))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("No such container"))) << missing.toStdString();
}

TEST(DockerEngine, TheRealClientWithTheEngineGoneSaysDockerIsNotRunning)
{
    if (!DockerClient().executable())
        GTEST_SKIP() << "no docker client installed (scripts/setup installs docker.io)";
    QTemporaryDir nowhere;
    RealClient real("unix://" + nowhere.filePath(QStringLiteral("docker.sock")).toUtf8());
    EXPECT_EQ(real.client.readList(),
              (DockerListing{DockerListing::Kind::notRunning, {},
                             QStringLiteral("Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed.")}));
}
