#include "Features/Docker/DockerContainerLook.h"

#include <gtest/gtest.h>

using Features::Docker::DockerContainer;
namespace Look = Features::Docker::DockerContainerLook;

TEST(DockerContainerLook, DetailJoinsPortsUsageProjectAndImageInOrder)
{
    DockerContainer web{.id = QStringLiteral("a1"), .name = QStringLiteral("web"), .image = QStringLiteral("nginx:1"),
                        .state = QStringLiteral("running"), .status = QStringLiteral("Up 2 hours"),
                        .ports = QStringLiteral("8080, 8443"), .project = QStringLiteral("shop"),
                        .memory = QStringLiteral("12.5MiB")};
    EXPECT_TRUE(Look::isRunning(web));
    EXPECT_EQ(Look::detail(web), QStringLiteral(":8080, 8443 · 12.5MiB · shop · nginx:1"));

    DockerContainer exited = web;
    exited.state = QStringLiteral("exited");
    exited.status = QStringLiteral("Exited (0) 3 days ago");
    exited.ports.clear();
    exited.project.reset();
    EXPECT_FALSE(Look::isRunning(exited));
    EXPECT_EQ(Look::detail(exited), QStringLiteral("Exited (0) 3 days ago · nginx:1"));

    DockerContainer quiet = web;
    quiet.memory = QString();
    quiet.project.reset();
    EXPECT_EQ(Look::detail(quiet), QStringLiteral(":8080, 8443 · nginx:1"));
    quiet.state = QStringLiteral("Running"); // only the exact word counts
    EXPECT_FALSE(Look::isRunning(quiet));
}
