#include "Features/Docker/DockerContainerLook.h"

#include <QStringList>

#include <algorithm>

namespace Features::Docker::DockerContainerLook {

bool isRunning(const DockerContainer& container)
{
    return container.state == u"running";
}

int runningCount(const QList<DockerContainer>& containers)
{
    return int(std::count_if(containers.begin(), containers.end(), isRunning));
}

QString detail(const DockerContainer& container)
{
    QStringList parts;
    if (!container.ports.isEmpty())
        parts.append(u':' + container.ports);
    if (isRunning(container)) {
        if (container.memory && !container.memory->isEmpty())
            parts.append(*container.memory);
    } else {
        parts.append(container.status);
    }
    if (container.project)
        parts.append(*container.project);
    parts.append(container.image);
    return parts.join(QStringLiteral(" · "));
}

} // namespace Features::Docker::DockerContainerLook
