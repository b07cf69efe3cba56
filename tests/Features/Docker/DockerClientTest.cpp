#include "Features/Docker/DockerClient.h"

#include "StubDocker.h"

#include <gtest/gtest.h>

using Features::Docker::DockerClient;
using Features::Docker::DockerContainer;
using Features::Docker::DockerListing;
using DockerCommand = DockerClient::Command;

TEST(DockerClient, ListsWithStatsAndSaysWhyItCannot)
{
    StubDocker docker;
    docker.write(R"(ps) echo '{"ID":"0123456789abcdef","Names":"web","State":"running","Ports":"0.0.0.0:8080->80/tcp"}'
        echo '{"ID":"fedcba987654","Names":"db","State":"exited"}' ;;
    stats) echo '{"ID":"0123456789ab","MemUsage":"20MiB / 2GiB","CPUPerc":"0.5%"}' ;;)");
    DockerListing listing = docker.client().readList();
    ASSERT_EQ(listing.kind, DockerListing::Kind::containers);
    ASSERT_EQ(listing.containers.size(), 2);
    docker.client().readStats(listing.containers);
    EXPECT_EQ(listing.containers[0].ports, QStringLiteral("8080"));
    EXPECT_EQ(listing.containers[0].memory, QStringLiteral("20MiB"));
    EXPECT_EQ(listing.containers[1].memory, std::nullopt);
    EXPECT_EQ(docker.called(), QStringLiteral("ps -a --format {{json .}}\nstats --no-stream --format {{json .}}\n"));
    EXPECT_TRUE(docker.client().environment().value(QStringLiteral("PATH")).startsWith(docker.folder.filePath(QStringLiteral("absent")) + u':' + docker.folder.path() + u':'));

    docker.write("ps) echo 'Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the docker daemon running?' >&2; exit 1 ;;");
    EXPECT_EQ(docker.client().readList(),
              (DockerListing{DockerListing::Kind::notRunning, {},
                             QStringLiteral("Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed.")}));
    EXPECT_EQ(DockerClient(QStringList()).readList(), DockerListing{});
}

TEST(DockerClient, RunsActionsAndReadsLogsByArgv)
{
    StubDocker docker;
    docker.write("stop) exit 0 ;;\n    restart) echo 'Error response from daemon: No such container: --rm' >&2; exit 1 ;;\n"
                 "    logs) echo 'listening on :3000'; echo 'warning: slow' >&2 ;;");
    EXPECT_TRUE(docker.client().execute(DockerCommand::stop, QStringLiteral("abc")));
    EXPECT_EQ(docker.client().execute(DockerCommand::restart, QStringLiteral("--rm")).error(),
              QStringLiteral("Restart failed: Error response from daemon: No such container: --rm"));
    EXPECT_EQ(docker.client().readLog(QStringLiteral("abc")), QStringLiteral("listening on :3000\n\nwarning: slow\n"));
    EXPECT_EQ(docker.called(), QStringLiteral("stop -- abc\nrestart -- --rm\nlogs --tail 200 -- abc\n"));

    docker.write("logs) exit 0 ;;");
    EXPECT_EQ(docker.client().readLog(QStringLiteral("abc")), QStringLiteral("(no output)"));
    EXPECT_EQ(DockerClient(QStringList()).execute(DockerCommand::start, QStringLiteral("abc")).error(),
              QStringLiteral("Docker is not installed."));
    EXPECT_EQ(DockerClient(QStringList()).readLog(QStringLiteral("abc")), QStringLiteral("Docker is not installed."));
}
