#include "Features/Docker/DockerOutput.h"

#include <gtest/gtest.h>

using Features::Docker::DockerContainer;
using Features::Docker::DockerOutput;

TEST(DockerOutput, ListsReadableLinesRunningFirstThenByName)
{
    const QByteArray listing =
        R"({"ID":"bbb","Names":"b","Image":"redis:7","State":"Running","Status":"Up 2 hours","Ports":"0.0.0.0:6379->6379/tcp, :::6379->6379/tcp, 8000/tcp","Labels":"com.docker.compose.project=shop,com.docker.compose.service=cache"})"
        "\nnot json\n"
        R"({"ID":"","Names":"empty id"})"
        "\n"
        R"({"ID":"aaa","Names":"a","State":"exited","Status":"Exited 0","Labels":"com.docker.compose.project="})"
        "\n\n"
        R"({"ID":"ccc","Names":"c","State":"running","Ports":7,"Labels":"x=1,,com.docker.compose.project=web"})"
        "\n"
        R"({"ID":"ddd","State":"running"})"
        "\n[1,2]\n";
    const QList<DockerContainer> expected = {
        {"bbb", "b", "redis:7", "running", "Up 2 hours", "6379", QStringLiteral("shop"), std::nullopt, std::nullopt},
        {"ccc", "c", "", "running", "", "", QStringLiteral("web"), std::nullopt, std::nullopt},
        {"ddd", "ddd", "", "running", "", "", std::nullopt, std::nullopt, std::nullopt},
        {"aaa", "a", "", "exited", "Exited 0", "", std::nullopt, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(DockerOutput::containers(listing), expected);
    EXPECT_TRUE(DockerOutput::containers("").isEmpty());
}

TEST(DockerOutput, CompactsPublishedHostPortsOnce)
{
    const struct {
        const char* column;
        const char* expected;
    } cases[] = {
        {"0.0.0.0:8080->80/tcp, [::]:8080->80/tcp, 443/tcp", "8080"},
        {"127.0.0.1:5432->5432/tcp,\t0.0.0.0:9000-9001->9000-9001/tcp", "5432, 9000-9001"},
        {"80/tcp, 443/tcp", ""},
        {"->80/tcp, :->81/tcp, ,,", ""},
        {"", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(DockerOutput::compactPorts(QString::fromLatin1(entry.column)), QString::fromLatin1(entry.expected))
            << entry.column;
}

TEST(DockerOutput, FillsUsageByTheShortIdAndExplainsFailures)
{
    QList<DockerContainer> containers = {{"0123456789abcdef0123", "web"}, {"ffffffffffff", "idle"}};
    const auto usage = DockerOutput::stats(
        R"({"ID":"0123456789ab","MemUsage":"12.5MiB / 1.9GiB","CPUPerc":"0.15%"})"
        "\n"
        R"({"ID":"0123456789abXYZ","MemUsage":"14MiB","CPUPerc":"1.00%"})"
        "\nbroken\n");
    DockerOutput::applyStats(containers, usage);
    EXPECT_EQ(containers[0].memory, QStringLiteral("14MiB")) << "a later line with the same key wins";
    EXPECT_EQ(containers[0].cpu, QStringLiteral("1.00%"));
    EXPECT_EQ(containers[1].memory, std::nullopt);

    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the docker daemon running?",
         "Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed."},
        {"Cannot connect to the Docker daemon at tcp://127.0.0.1:2375", "Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed."},
        {"error during connect: Is the docker daemon running?", "Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed."},
        {"permission denied while trying to connect to the Docker daemon socket at unix:///var/run/docker.sock",
         "Docker refused the request: permission denied on its socket."},
        {"Got Permission Denied on /var/run/docker.sock", "Docker refused the request: permission denied on its socket."},
        {"\nError: No such container: web\nmore", "Error: No such container: web"},
        {"", "Docker did not answer."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(DockerOutput::explain(QString::fromLatin1(entry.text)), QString::fromLatin1(entry.expected))
            << entry.text;
}
