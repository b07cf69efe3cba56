#pragma once

#include "Features/Docker/DockerContainer.h"

#include <QList>
#include <QString>

namespace Features::Docker {

// How one container reads in the panel's Containers section.
namespace DockerContainerLook {

bool isRunning(const DockerContainer& container);
// Its ports, memory while running or status while not, compose project and
// image, joined by " · ".
QString detail(const DockerContainer& container);
int runningCount(const QList<DockerContainer>& containers);

} // namespace DockerContainerLook

} // namespace Features::Docker
